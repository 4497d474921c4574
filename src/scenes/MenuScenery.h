// The world behind the menu: a showroom platform high on a skyway at dusk, with track running
// off into the distance, so the menu and the garage sit in the game's own setting.
#pragma once

#include "platform/core/Scene.h"

namespace game {

// Builds the scenery around the origin, where the garage's turntable stands, and gives the
// scene its sky.
void buildMenuScenery(engine::Scene& scene);

}  // namespace game
