// The gameplay scene "GamePlay": the gameplay manager with every scene reference it and the
// player car use — panels, texts, buttons, sounds, skies, spawn points, cameras and effects.
#pragma once

#include "platform/core/Scene.h"

namespace game {

void buildGamePlayScene(engine::Scene& scene);

}  // namespace game
