// The driving read-outs of both front-ends' level screens, built one way: the running time in a
// pill, the route to the finish as a bar with a "FINISH" pill at its end, and the speed in km/h.
#pragma once

#include <glm/glm.hpp>

#include "gameplay/DriveHud.h"
#include "platform/core/SceneObject.h"
#include "scenes/SceneBuilder.h"

namespace game {

struct DriveReadouts {
    DriveHud& hud;
    engine::SceneObject& clock;  // the running time's pill
    engine::SceneObject& route;  // the bar and its "FINISH"
    engine::SceneObject& meter;  // the speed
};

// `clock` and `route` are centres on `top` (anchored at its centre); `meter` is a centre on
// `bottom`, anchored at its bottom centre.
DriveReadouts buildDriveReadouts(UiBuilder& ui, engine::SceneObject& top, glm::vec2 clock,
                                 glm::vec2 route, engine::SceneObject& bottom, glm::vec2 meter);

}  // namespace game
