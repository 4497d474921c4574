// The rule shared by every level grid: which buttons a progress count opens and which open
// button carries the selected mark. Used by the menu manager's grids and the level picker.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace game::levelgrid {

// One grid's keys and how many of its buttons the grid code looks after.
struct GridKeys {
    std::string_view progressKey;
    std::string_view currentLevelKey;
    int handled;
};

inline constexpr GridKeys career{"LevelComplete", "CurrentLvl", 20};
inline constexpr GridKeys challenge{"LevelCompleteTimer", "CurrentLvlTimer", 19};
inline constexpr GridKeys busStunt{"LevelCompleteBusStunt", "CurrentLvlBusStunt", 20};
inline constexpr GridKeys parking{"LevelCompleteParking", "CurrentLvlParking", 20};
// The races against computer cars: ten, opened by races won.
inline constexpr GridKeys race{"LevelCompleteMultiPlayer", "CurrentLvlMultiPlayer", 10};

// Children of a level button, by position.
inline constexpr int kSelectedMark = 0;
inline constexpr int kUnlockedFace = 1;
inline constexpr int kLockBadge = 2;

// Buttons 0 .. count-1 are open: progress n opens n + 1 levels, a negative progress none.
int openCount(int progress, int handled);
bool isOpen(int index, int progress, int handled);

// Whether button `index` shows its mark after selecting `selected`; nothing for a closed button,
// whose mark the grid leaves alone.
std::optional<bool> markShown(int index, int selected, int progress, int handled);

// The level the menu preselects at start: the next one to play, kept inside the grid once every
// level is complete (the gameplay side has no level past the last).
int preselectIndex(int progress, int handled);

using Grid = std::vector<engine::Ref<engine::SceneObject>>;

// Shows the unlocked face and hides the lock badge of every open button.
void openLevels(const Grid& grid, int progress, int handled);
// Moves the selected mark among the open buttons.
void markSelected(const Grid& grid, int selected, int progress, int handled);

}  // namespace game::levelgrid
