// The level a front-end's menus would have chosen, written where its gameplay scene reads it,
// for runs that start on a level (--mode and --level).
#pragma once

#include <string_view>

#include "scenes/SceneCatalog.h"

namespace engine {
class PreferenceStore;
}

namespace app {

// The garage flow's guided first level counts as done, and a level past the open range is
// played as a one-time level, as its level selection screen leaves it.
void chooseLevel(game::FrontEnd frontEnd, engine::PreferenceStore& prefs, int mode, int level);

// "GamePlay" or "FinalScene".
std::string_view levelSceneOf(game::FrontEnd frontEnd);

}  // namespace app
