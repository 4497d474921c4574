// Game modes and the progress keys that belong to each.
#pragma once

#include <string_view>

namespace engine {
class PreferenceStore;
}

namespace game {

// The values of MenuManager::singleModeIntValue.
namespace mode {
inline constexpr int None = 0;
inline constexpr int Free = 1;
inline constexpr int Career = 2;
inline constexpr int Challenge = 3;
inline constexpr int BusStunt = 4;
inline constexpr int Parking = 5;
inline constexpr int AiRace = 6;
}  // namespace mode

// The key of the zero-based level to play next in `gameMode`; empty for modes without levels.
std::string_view currentLevelKey(int gameMode);
// The key counting completed levels of `gameMode`; empty for modes without levels.
std::string_view levelCompleteKey(int gameMode);

// A win on `playedIndex` makes the count at least playedIndex + 1; it never goes down.
// Returns true when the count grew (a first win of that level).
bool raiseProgress(engine::PreferenceStore& prefs, std::string_view key, int playedIndex);

}  // namespace game
