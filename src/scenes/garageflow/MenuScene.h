// The garage flow's "MainMenu": profile, settings with the first-run walkthrough, links.
#pragma once

#include "platform/core/Scene.h"

namespace game::garageflow {

void buildMenuScene(engine::Scene& scene);

}  // namespace game::garageflow
