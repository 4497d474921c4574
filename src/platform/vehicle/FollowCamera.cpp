#include "platform/vehicle/FollowCamera.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Clock.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/RigidBody.h"

namespace engine {
namespace {

constexpr float kMsToKmh = 3.6f;

// The share of the remaining way covered in dt: the same path whatever the frame rate.
float closeIn(float rate, float dt) {
    return 1.0f - std::exp(-std::max(rate, 0.0f) * dt);
}

}  // namespace

void FollowCamera::setTarget(SceneObject* target) {
    target_ = target;
    if (target) lastHeading_ = heading();
}

glm::vec3 FollowCamera::heading() const {
    const SceneObject* t = target_.get();
    if (!t) return lastHeading_;
    glm::vec3 f = t->transform().forward();
    f.y = 0.0f;
    // Nose straight up or down: keep the last heading rather than spin.
    const float length = glm::length(f);
    return length > 1e-3f ? f / length : lastHeading_;
}

glm::vec3 FollowCamera::desiredPosition() const {
    const SceneObject* t = target_.get();
    if (!t) return object().transform().position();
    return t->transform().position() - heading() * distance + glm::vec3(0.0f, height, 0.0f);
}

glm::quat FollowCamera::desiredRotation() const {
    const glm::vec3 h = heading();
    const float yaw = glm::degrees(std::atan2(h.x, h.z));
    return quatFromEuler({pitchAngle, yaw, 0.0f});
}

float FollowCamera::targetSpeed() const {
    const SceneObject* t = target_.get();
    const RigidBody* body = t ? t->get<RigidBody>() : nullptr;
    return body ? glm::length(body->velocity()) * kMsToKmh : 0.0f;
}

void FollowCamera::snapToTarget() {
    if (!target_) return;
    lastHeading_ = heading();
    object().transform().setPositionAndRotation(desiredPosition(), desiredRotation());
}

void FollowCamera::lateUpdate() {
    const float low = std::min(minimumFOV, maximumFOV);
    const float high = std::max(minimumFOV, maximumFOV);
    if (!target_) {
        fieldOfView_ = std::clamp(fieldOfView_, low, high);
        return;
    }
    const float dt = time().deltaTime();
    lastHeading_ = heading();
    Transform& t = object().transform();
    t.setPosition(glm::mix(t.position(), desiredPosition(), closeIn(positionRate, dt)));
    t.setRotation(glm::slerp(t.rotation(), desiredRotation(), closeIn(rotationRate, dt)));

    const float share = std::clamp(targetSpeed() / std::max(fullFOVSpeed, 1.0f), 0.0f, 1.0f);
    const float wanted = low + (high - low) * share;
    fieldOfView_ += (wanted - fieldOfView_) * closeIn(fovRate, dt);
    fieldOfView_ = std::clamp(fieldOfView_, low, high);
}

}  // namespace engine
