// The first scene of the main flow: the title, the loading bar and the one ad service, which
// gathers consent and hands over to the menu.
#pragma once

#include "platform/core/Scene.h"

namespace game {

void buildSplashScene(engine::Scene& scene);

}  // namespace game
