// Names of the level win and loss events the gameplay manager sends, by game mode.
#pragma once

#include <optional>
#include <string>

namespace game {

// The event for losing level `levelNumber` (1-based) in `mode`, e.g. "lvl_stunt_7_fail";
// free mode (1), the race against AI cars (6) and unknown modes report nothing.
std::optional<std::string> levelFailEvent(int mode, int levelNumber);

// The event for completing a level for the first time, e.g. "level_challenge_3_win". When to
// send it (only when the mode's progress key grew) is the caller's rule.
std::optional<std::string> levelWinEvent(int mode, int levelNumber);

}  // namespace game
