/*
 * Does the pose arithmetic for the orbit cameras: turning about the vertical, following a pivot,
 * and the pose that following settles on. followStep() eases heading and height separately, then
 * rebuilds the position at the set horizontal distance, so the camera swings round the pivot
 * instead of cutting across. restingPose() uses the same geometry without the easing.
 */
#include "cameras/OrbitMath.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "platform/core/Transform.h"

namespace game {

float clamp01(float value) {
    return std::clamp(value, 0.0f, 1.0f);
}

float clampRange(float value, float low, float high) {
    if (value < low) return low;
    if (value > high) return high;
    return value;
}

// The result lies above -180 and up to 180. From 350 to 10, fmod gives -340 and adding 360 gives
// 20, the short way round.
float shortestAngle(float current, float wanted) {
    float d = std::fmod(wanted - current, 360.0f);
    if (d < 0.0f) d += 360.0f;
    if (d > 180.0f) d -= 360.0f;
    return d;
}

void rotateAround(engine::Transform& subject, const glm::vec3& pivot, float degrees) {
    const glm::quat turn = glm::angleAxis(glm::radians(degrees), glm::vec3{0.0f, 1.0f, 0.0f});
    // Multiplying the turn from the left keeps it about the world's vertical, however the subject
    // is tilted.
    subject.setPositionAndRotation(pivot + turn * (subject.position() - pivot),
                                   turn * subject.rotation());
}

void followStep(engine::Transform& camera, const engine::Transform& pivot,
                const FollowSettings& settings, float deltaTime) {
    const glm::vec3 pivotPosition = pivot.position();
    const float wantedHeading = pivot.eulerAngles().y;
    const float wantedHeight = pivotPosition.y + settings.height;

    const float currentHeading = camera.eulerAngles().y;
    const float currentHeight = camera.position().y;

    // The share is capped at 1, so a long frame can't overshoot; a damping of 0 keeps the current
    // heading.
    const float heading = currentHeading + shortestAngle(currentHeading, wantedHeading) *
                                               clamp01(settings.rotationDamping * deltaTime);
    const float height = currentHeight + (wantedHeight - currentHeight) *
                                             clamp01(settings.heightDamping * deltaTime);

    const glm::vec3 back = engine::quatFromEuler({0.0f, heading, 0.0f}) * glm::vec3{0, 0, 1};
    glm::vec3 position = pivotPosition - back * settings.distance;
    position.y = height;
    camera.setPosition(position);
    camera.lookAt(pivotPosition);
}

// Needs a distance other than zero: otherwise the view direction is parallel to the up vector or
// has no length.
CameraPose restingPose(const engine::Transform& pivot, const FollowSettings& settings) {
    const glm::vec3 pivotPosition = pivot.position();
    const float heading = pivot.eulerAngles().y;
    const glm::vec3 back = engine::quatFromEuler({0.0f, heading, 0.0f}) * glm::vec3{0, 0, 1};
    glm::vec3 position = pivotPosition - back * settings.distance;
    position.y = pivotPosition.y + settings.height;
    const glm::vec3 forward = pivotPosition - position;
    return {position, glm::quatLookAtLH(glm::normalize(forward), glm::vec3{0, 1, 0})};
}

}  // namespace game
