// The garage flow's gameplay scene "FinalScene": a level with weather, results and the guided first
// level.
#pragma once

#include "platform/core/Scene.h"

namespace game::garageflow {

void buildFinalScene(engine::Scene& scene);

}  // namespace game::garageflow
