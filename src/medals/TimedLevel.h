// The levels whose runs are timed for medals: the main flow's career, challenge, bus and parking
// levels and the garage flow's two modes. A level is named by its asset path in the medal table
// and by a stem in the store's keys.
#pragma once

#include <optional>
#include <string>

namespace game {

struct TimedLevel {
    std::string path;  // "All Levels/New/Level5"
    std::string stem;  // "Mode2Level5"; the garage flow's "GarageMode1Level5"
};

// Nothing for free roam, the races (the rivals decide those) and numbers out of range.
std::optional<TimedLevel> mainFlowTimedLevel(int gameMode, int levelNumber);
// The garage flow's modes 1 (100 levels) and 2 (10); nothing for the guided first level.
std::optional<TimedLevel> garageFlowTimedLevel(int mode, int levelNumber);

}  // namespace game
