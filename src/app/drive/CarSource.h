// Where the player's car and the route to drive it are: the gameplay scene of either front-end
// by default, a test's own scene otherwise.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "platform/vehicle/RouteFollower.h"

namespace engine {
class Runtime;
class SceneObject;
}  // namespace engine

namespace app::drive {

struct AutopilotRoute {
    std::vector<glm::vec3> points;
    engine::RouteFollower::Tuning tuning;
};

class CarSource {
public:
    virtual ~CarSource() = default;
    // The scene has a player's car, or will have one once its level starts.
    virtual bool hasPlayer(engine::Runtime& runtime) const = 0;
    virtual engine::SceneObject* car(engine::Runtime& runtime) const = 0;
    // The car is the player's to drive now (a countdown or a missing level keeps it back).
    virtual bool ready(engine::Runtime& runtime) const { return car(runtime) != nullptr; }
    virtual std::optional<AutopilotRoute> route(engine::Runtime& runtime) const = 0;
};

// The car and level of whichever front-end's gameplay scene is running.
std::unique_ptr<CarSource> gameplayCars();

// How the autopilot drives a mode's levels: a parking car must arrive slowly and stop in its bay.
engine::RouteFollower::Tuning routeTuning(int gameMode);

}  // namespace app::drive
