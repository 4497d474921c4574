// Small pieces of camera arithmetic shared by the showroom cameras: turning around a point,
// easing a heading the short way round, and the follow-behind placement.
#pragma once

#include <glm/glm.hpp>

namespace engine {
class Transform;
}

namespace game {

float clamp01(float value);

// Low bound first, then high, so limits a scene gives the wrong way round still give a value.
float clampRange(float value, float low, float high);

// The shortest signed turn from `current` to `wanted`, in (-180, 180] degrees.
float shortestAngle(float current, float wanted);

// Turns `subject` about the world vertical through `pivot`: position and facing together.
void rotateAround(engine::Transform& subject, const glm::vec3& pivot, float degrees);

struct FollowSettings {
    float distance = 10.0f;
    float height = 5.0f;
    float rotationDamping = 0.0f;
    float heightDamping = 0.0f;
};

// Places `camera` behind `pivot` at the eased heading and height, then aims it at the pivot.
void followStep(engine::Transform& camera, const engine::Transform& pivot,
                const FollowSettings& settings, float deltaTime);

}  // namespace game
