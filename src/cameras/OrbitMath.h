// Small pieces of camera arithmetic shared by the showroom cameras: turning around a point,
// easing a heading the short way round, and the follow-behind placement.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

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

struct CameraPose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

// Where the follow step comes to rest: behind the pivot's heading, at its wanted height, aimed
// at the pivot. A camera brought there first does not jump when the follow step takes over.
CameraPose restingPose(const engine::Transform& pivot, const FollowSettings& settings);

// Places `camera` behind `pivot` at the eased heading and height, then aims it at the pivot.
void followStep(engine::Transform& camera, const engine::Transform& pivot,
                const FollowSettings& settings, float deltaTime);

}  // namespace game
