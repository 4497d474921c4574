/*
 * Turns a route into throttle, brake and steering at each physics step. The hurdle watch first
 * advises a line offset and a speed limit, and the follower turns these and the car's pose into
 * inputs. A car that asks for speed but hardly moves for two seconds reverses with opposite
 * steering before following again. Until setRoute supplies a non-empty route, a step leaves the
 * controls alone.
 */
#include "platform/vehicle/Autopilot.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Clock.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/vehicle/CarController.h"

namespace engine {
namespace {

constexpr float kStuckSpeed = 0.5f;  // m/s
constexpr float kStuckTime = 2.0f;
constexpr float kReverseTime = 1.2f;

}  // namespace

void Autopilot::setRoute(std::vector<glm::vec3> route, RouteFollower::Tuning tuning) {
    // The watch takes the route first, because the next line moves it away.
    watch_.setRoute(route);
    follower_ = RouteFollower(std::move(route), tuning);
    line_ = tuning.lineOffset;
    size_ = measure();
    stuckFor_ = 0.0f;
    reverseFor_ = 0.0f;
}

HurdleWatch::CarSize Autopilot::measure() const {
    HurdleWatch::CarSize size;
    for (const BoxCollider* box : object().getAll<BoxCollider>()) {
        if (box->isTrigger) continue;
        const glm::vec3 s = box->size * glm::abs(object().transform().lossyScale());
        size = {s.z, s.x, box->center.y + s.y * 0.5f};
        break;
    }
    return size;
}

void Autopilot::release() {
    if (CarController* car = object().get<CarController>()) {
        car->setThrottle(0.0f);
        car->setBrake(0.0f);
        car->setSteer(0.0f);
    }
}

void Autopilot::fixedUpdate() {
    CarController* car = object().get<CarController>();
    if (!car || follower_.route().empty()) return;
    const float dt = time().fixedDeltaTime();
    const Transform& pose = object().transform();
    const float speed = car->forwardSpeed();
    // Learns only from steps after near-full throttle, easing 5% towards each sample: 3.0 with a
    // gain of 5.0 becomes 3.1.
    if (lastThrottle_ > 0.9f && speed > 1.0f && speed < 12.0f) {
        const float gained = (speed - lastSpeed_) / dt;
        acceleration_ = std::clamp(acceleration_ + 0.05f * (gained - acceleration_), 1.0f, 8.0f);
    }
    lastSpeed_ = speed;
    HurdleWatch::Advice advice;
    advice.lineOffset = line_;
    if (watching_) {
        advice = watch_.update(object().scene(), pose.position(), follower_.segment(), line_, speed,
                               follower_.tuning().cruiseSpeed, acceleration_, size_, time().time());
    }
    follower_.setLineOffset(advice.lineOffset);
    const DriveInputs in =
        follower_.decide(pose.position(), pose.rotation(), speed, advice.speedLimit);

    // A car pinned against a hurdle backs off for a moment, then tries again.
    if (reverseFor_ > 0.0f) {
        reverseFor_ -= dt;
        // Zero keeps the reversing steps out of the acceleration estimate.
        lastThrottle_ = 0.0f;
        car->setThrottle(-0.6f);
        car->setBrake(0.0f);
        car->setSteer(-in.steer);
        return;
    }
    const bool wantsSpeed = in.throttle > 0.3f;
    // One step of moving or of not asking for speed resets the count.
    stuckFor_ = wantsSpeed && std::abs(car->forwardSpeed()) < kStuckSpeed ? stuckFor_ + dt : 0.0f;
    if (stuckFor_ > kStuckTime) {
        stuckFor_ = 0.0f;
        reverseFor_ = kReverseTime;
    }
    car->setThrottle(in.throttle);
    car->setBrake(in.brake);
    car->setSteer(in.steer);
    lastThrottle_ = in.throttle;
}

}  // namespace engine
