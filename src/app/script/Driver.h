// Who drives the player's car during a play script: the autopilot, fixed inputs, or nobody.
// The order stands: a car that spawns or is replaced later is handed the same driver.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/vehicle/RouteFollower.h"

namespace engine {
class Runtime;
class SceneObject;
}  // namespace engine

namespace app::script {

struct AutopilotRoute {
    std::vector<glm::vec3> points;
    engine::RouteFollower::Tuning tuning;
};

// Where the player's car and its route are; the gameplay scene's by default, a test's own scene
// otherwise.
class CarSource {
public:
    virtual ~CarSource() = default;
    // The scene has a player's car, or will have one once its level starts.
    virtual bool hasPlayer(engine::Runtime& runtime) const = 0;
    virtual engine::SceneObject* car(engine::Runtime& runtime) const = 0;
    virtual std::optional<AutopilotRoute> route(engine::Runtime& runtime) const = 0;
};

// GameManager::instance's car and the route of the level the menu chose.
std::unique_ptr<CarSource> gameplayCars();

// Holds fixed inputs on the car's controller, set again at every physics step.
class HeldInputs : public engine::Component {
public:
    float throttle = 0.0f;
    float steer = 0.0f;

    void apply();
    void fixedUpdate() override { apply(); }
};

class Driver {
public:
    explicit Driver(std::unique_ptr<CarSource> cars) : cars_(std::move(cars)) {}

    // Each returns why the order cannot be given, or nothing.
    std::optional<std::string> autopilot(engine::Runtime& runtime);
    std::optional<std::string> hold(engine::Runtime& runtime, float throttle, float steer);
    void off(engine::Runtime& runtime);

    // After every frame: a car that appeared since is handed the standing order.
    void follow(engine::Runtime& runtime);

private:
    // None until the script says: a car the script never drove keeps whoever drives it.
    enum class Order { None, Off, Autopilot, Hold };

    void give(Order order, engine::Runtime& runtime);
    void handOver(engine::SceneObject& car);

    std::unique_ptr<CarSource> cars_;
    Order order_ = Order::None;
    AutopilotRoute route_;
    float throttle_ = 0.0f;
    float steer_ = 0.0f;
    engine::Ref<engine::SceneObject> driven_;
};

}  // namespace app::script
