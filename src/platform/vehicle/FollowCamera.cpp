#include "platform/vehicle/FollowCamera.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Clock.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/Camera.h"
#include "platform/vehicle/CarController.h"

namespace engine {
namespace {

constexpr float kMsToKmh = 3.6f;
// The camera must see this point above the car, and stands this far in front of anything solid
// that would hide it; never closer to it than kClosest.
constexpr float kPivotShare = 0.5f;  // of the camera's height
constexpr float kWallMargin = 0.4f;
constexpr float kClosest = 1.2f;
constexpr float kCatchUpSpeed = 100.0f;         // km/h at which the glide runs twice as fast
constexpr float kShakeTime = 0.45f;             // seconds
constexpr float kShakeFrequency = 17.0f;        // wobbles per second
constexpr float kLandingShakePerSpeed = 0.03f;  // metres per m/s into the ground
constexpr float kLandingShakeMax = 0.35f;

bool partOf(const SceneObject& o, const SceneObject& whole) {
    for (const SceneObject* p = &o; p; p = p->transform().parent())
        if (p == &whole) return true;
    return false;
}

// The share of the remaining way covered in dt: the same path whatever the frame rate.
float closeIn(float rate, float dt) {
    return 1.0f - std::exp(-std::max(rate, 0.0f) * dt);
}

}  // namespace

void FollowCamera::setTarget(SceneObject* target) {
    target_ = target;
    seenLandings_ = -1;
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

glm::vec3 FollowCamera::pivot() const {
    return target_->transform().position() + glm::vec3(0.0f, height * kPivotShare, 0.0f);
}

glm::vec3 FollowCamera::clearOfScenery(const glm::vec3& spot) const {
    PhysicsWorld* world = scene().findSystem<PhysicsWorld>();
    if (!world || !target_) return spot;
    const glm::vec3 from = pivot();
    const glm::vec3 line = spot - from;
    const float length = glm::length(line);
    if (length < kClosest) return spot;
    const glm::vec3 dir = line / length;
    // The car's own body may lie on the line: look past it.
    float start = 0.0f;
    for (int tries = 0; tries < 4; ++tries) {
        const auto hit = world->raycast(from + dir * start, dir, length - start);
        if (!hit) return spot;
        const float at = start + hit->distance;
        if (hit->collider && partOf(hit->collider->object(), *target_)) {
            start = at + 0.05f;
            continue;
        }
        return from + dir * std::max(at - kWallMargin, kClosest);
    }
    return spot;
}

void FollowCamera::snapToTarget() {
    if (!target_) return;
    lastHeading_ = heading();
    lastOffset_ = glm::vec3(0.0f);
    object().transform().setPositionAndRotation(clearOfScenery(desiredPosition()),
                                                desiredRotation());
}

void FollowCamera::shake(float strength) {
    if (strength <= 0.0f) return;
    const float now = shaking() ? shakeStrength_ * (shakeLeft_ / kShakeTime) : 0.0f;
    if (strength < now) return;
    shakeStrength_ = strength;
    shakeLeft_ = kShakeTime;
    shakeTime_ = 0.0f;
}

glm::vec3 FollowCamera::shakeOffset() const {
    if (!shaking()) return glm::vec3(0.0f);
    const float size = shakeStrength_ * (shakeLeft_ / kShakeTime);
    const float phase = 2.0f * 3.14159265f * kShakeFrequency * shakeTime_;
    const Transform& t = object().transform();
    return (t.right() * std::sin(phase) + t.up() * std::sin(phase * 1.3f + 1.0f)) * size;
}

void FollowCamera::playShake(float dt) {
    shakeTime_ += dt;
    shakeLeft_ = std::max(0.0f, shakeLeft_ - dt);
    lastOffset_ = shakeOffset();
    Transform& t = object().transform();
    t.setPosition(t.position() + lastOffset_);
}

void FollowCamera::watchLandings() {
    const CarController* car = target_ ? target_->get<CarController>() : nullptr;
    if (!car) return;
    if (seenLandings_ >= 0 && car->landings() > seenLandings_ &&
        car->lastLandingSpeed() >= kHardLandingSpeed) {
        shake(std::min(kLandingShakeMax, car->lastLandingSpeed() * kLandingShakePerSpeed));
    }
    seenLandings_ = car->landings();
}

void FollowCamera::applyFieldOfView() {
    if (!view) {
        view = object().get<Camera>();
        if (!view) view = object().getInChildren<Camera>(true);
    }
    if (view) view->fieldOfView = fieldOfView_;
}

void FollowCamera::onDisable() {
    // Whoever moves the camera next starts from where it really stands.
    object().transform().setPosition(object().transform().position() - lastOffset_);
    lastOffset_ = glm::vec3(0.0f);
    shakeLeft_ = 0.0f;
}

void FollowCamera::lateUpdate() {
    const float low = std::min(minimumFOV, maximumFOV);
    const float high = std::max(minimumFOV, maximumFOV);
    const float dt = time().deltaTime();
    if (!target_) {
        // Left where it stands (a crash, a fall), but a shake still plays out.
        Transform& t = object().transform();
        t.setPosition(t.position() - lastOffset_);
        playShake(dt);
        fieldOfView_ = std::clamp(fieldOfView_, low, high);
        return;
    }
    lastHeading_ = heading();
    Transform& t = object().transform();
    const glm::vec3 resting = t.position() - lastOffset_;
    // A fast car would leave a steady glide far behind: the camera closes in quicker with speed.
    const float rate = positionRate * (1.0f + targetSpeed() / kCatchUpSpeed);
    const glm::vec3 glided = glm::mix(resting, desiredPosition(), closeIn(rate, dt));
    // The glide may cut behind a wall or under the deck: the car must stay in sight.
    t.setPosition(clearOfScenery(glided));
    t.setRotation(glm::slerp(t.rotation(), desiredRotation(), closeIn(rotationRate, dt)));

    watchLandings();
    playShake(dt);

    const float share = std::clamp(targetSpeed() / std::max(fullFOVSpeed, 1.0f), 0.0f, 1.0f);
    const float boost = boosting_ ? std::max(boostFOV, 0.0f) : 0.0f;
    const float wanted = low + (high - low) * share + boost;
    fieldOfView_ += (wanted - fieldOfView_) * closeIn(fovRate, dt);
    fieldOfView_ = std::clamp(fieldOfView_, low, high + boost);
    applyFieldOfView();
}

}  // namespace engine
