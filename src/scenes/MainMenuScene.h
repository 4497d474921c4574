// The menu scene "MainMenu": menu, privacy, profile, settings and exit panels, the garage, the
// mode, environment and level panels, the loading panels, and the menu's cameras.
#pragma once

#include "platform/core/Scene.h"

namespace game {

void buildMainMenuScene(engine::Scene& scene);

}  // namespace game
