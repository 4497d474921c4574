// Who drives the player's car: the autopilot, fixed inputs, or nobody. The one place a driver
// is attached to the car, for --autopilot and for play scripts alike. The order stands: a car
// that spawns or is replaced later is handed the same driver once it is the player's to drive.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/drive/CarSource.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace app::drive {

// Holds fixed inputs on the car's controller, set again at every physics step.
class HeldInputs : public engine::Component {
public:
    float throttle = 0.0f;
    float steer = 0.0f;

    void apply();
    void fixedUpdate() override { apply(); }
};

class CarDriver {
public:
    explicit CarDriver(std::unique_ptr<CarSource> cars = gameplayCars()) : cars_(std::move(cars)) {}

    // Each returns why the order cannot be given, or nothing. A car already there is handed
    // over at once: a script says what happens now.
    std::optional<std::string> autopilot(engine::Runtime& runtime);
    std::optional<std::string> hold(engine::Runtime& runtime, float throttle, float steer);
    void off(engine::Runtime& runtime);
    // The autopilot for every car the player is handed from now on (--autopilot).
    void autopilotFromNowOn() { order_ = Order::Autopilot; }

    // After every frame: a car that became the player's since is handed the standing order.
    void follow(engine::Runtime& runtime);

private:
    // None until told: a car never driven here keeps whoever drives it.
    enum class Order { None, Off, Autopilot, Hold };

    void give(Order order, engine::Runtime& runtime);
    void handOver(engine::SceneObject& car, engine::Runtime& runtime);

    std::unique_ptr<CarSource> cars_;
    Order order_ = Order::None;
    float throttle_ = 0.0f;
    float steer_ = 0.0f;
    engine::Ref<engine::SceneObject> driven_;
};

}  // namespace app::drive
