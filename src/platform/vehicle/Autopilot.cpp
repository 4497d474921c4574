#include "platform/vehicle/Autopilot.h"

#include "platform/core/Clock.h"
#include "platform/core/SceneObject.h"
#include "platform/vehicle/CarController.h"

namespace engine {
namespace {

constexpr float kStuckSpeed = 0.5f;  // m/s
constexpr float kStuckTime = 2.0f;
constexpr float kReverseTime = 1.2f;

}  // namespace

void Autopilot::setRoute(std::vector<glm::vec3> route, RouteFollower::Tuning tuning) {
    follower_ = RouteFollower(std::move(route), tuning);
    stuckFor_ = 0.0f;
    reverseFor_ = 0.0f;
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
    const DriveInputs in = follower_.decide(pose.position(), pose.rotation(), car->forwardSpeed());

    // A car pinned against a hurdle backs off for a moment, then tries again.
    if (reverseFor_ > 0.0f) {
        reverseFor_ -= dt;
        car->setThrottle(-0.6f);
        car->setBrake(0.0f);
        car->setSteer(-in.steer);
        return;
    }
    const bool wantsSpeed = in.throttle > 0.3f;
    stuckFor_ = wantsSpeed && std::abs(car->forwardSpeed()) < kStuckSpeed ? stuckFor_ + dt : 0.0f;
    if (stuckFor_ > kStuckTime) {
        stuckFor_ = 0.0f;
        reverseFor_ = kReverseTime;
    }
    car->setThrottle(in.throttle);
    car->setBrake(in.brake);
    car->setSteer(in.steer);
}

}  // namespace engine
