// The garage flow's "LevelSelection": modes, level pages, locks and the video offer.
#pragma once

#include "platform/core/Scene.h"

namespace game::garageflow {

void buildLevelSelectionScene(engine::Scene& scene);

}  // namespace game::garageflow
