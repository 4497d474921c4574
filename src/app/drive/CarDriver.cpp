#include "app/drive/CarDriver.h"

#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"
#include "platform/vehicle/Autopilot.h"
#include "platform/vehicle/CarController.h"

namespace app::drive {
namespace {

// Disabled first: a destroyed component runs until the end of the frame.
template <class T>
void removeAll(engine::SceneObject& car) {
    for (T* c : car.getAll<T>()) {
        c->setEnabled(false);
        car.destroy(*c);
    }
}

}  // namespace

void HeldInputs::apply() {
    if (auto* controller = object().get<engine::CarController>()) {
        controller->setThrottle(throttle);
        controller->setBrake(0.0f);
        controller->setSteer(steer);
    }
}

std::optional<std::string> CarDriver::autopilot(engine::Runtime& runtime) {
    if (!cars_->hasPlayer(runtime)) return "no player's car in this scene";
    if (!cars_->route(runtime)) return "this level has no route to drive";
    give(Order::Autopilot, runtime);
    return std::nullopt;
}

std::optional<std::string> CarDriver::hold(engine::Runtime& runtime, float throttle, float steer) {
    if (!cars_->hasPlayer(runtime)) return "no player's car in this scene";
    throttle_ = throttle;
    steer_ = steer;
    give(Order::Hold, runtime);
    return std::nullopt;
}

void CarDriver::off(engine::Runtime& runtime) {
    give(Order::Off, runtime);
}

void CarDriver::give(Order order, engine::Runtime& runtime) {
    order_ = order;
    driven_ = nullptr;
    if (engine::SceneObject* car = cars_->car(runtime)) {
        driven_ = car;
        handOver(*car, runtime);
    }
}

void CarDriver::follow(engine::Runtime& runtime) {
    // A new car comes with no driver of ours, so `off` has nothing to take back from it.
    if (order_ == Order::None || order_ == Order::Off) return;
    engine::SceneObject* car = cars_->car(runtime);
    if (!car || car == driven_.get() || !cars_->ready(runtime)) return;
    driven_ = car;
    handOver(*car, runtime);
}

void CarDriver::handOver(engine::SceneObject& car, engine::Runtime& runtime) {
    removeAll<engine::Autopilot>(car);
    removeAll<HeldInputs>(car);
    switch (order_) {
        case Order::None:
            break;
        case Order::Off:
            if (auto* controller = car.get<engine::CarController>()) {
                controller->setThrottle(0.0f);
                controller->setBrake(0.0f);
                controller->setSteer(0.0f);
            }
            break;
        case Order::Autopilot:
            // The route of the level the car is on now: the next level has its own.
            if (auto route = cars_->route(runtime))
                car.add<engine::Autopilot>().setRoute(std::move(route->points), route->tuning);
            break;
        case Order::Hold: {
            auto& held = car.add<HeldInputs>();
            held.throttle = throttle_;
            held.steer = steer_;
            held.apply();  // at once: a new component misses the physics steps of its first frame
            break;
        }
    }
}

}  // namespace app::drive
