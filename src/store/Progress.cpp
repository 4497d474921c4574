/*
 * Maps a game mode to its two progress keys and raises a stored count after a win. A mode without
 * levels maps to an empty key, which raiseProgress turns down, so the result of either lookup can
 * be passed on unchecked.
 */
#include "store/Progress.h"

#include "platform/prefs/PreferenceStore.h"
#include "store/Keys.h"

namespace game {

std::string_view currentLevelKey(int gameMode) {
    switch (gameMode) {
        case mode::Career:
            return keys::CurrentLvl;
        case mode::Challenge:
            return keys::CurrentLvlTimer;
        case mode::BusStunt:
            return keys::CurrentLvlBusStunt;
        case mode::Parking:
            return keys::CurrentLvlParking;
        case mode::AiRace:
            return keys::CurrentLvlMultiPlayer;
        default:
            return {};
    }
}

std::string_view levelCompleteKey(int gameMode) {
    switch (gameMode) {
        case mode::Career:
            return keys::LevelComplete;
        case mode::Challenge:
            return keys::LevelCompleteTimer;
        case mode::BusStunt:
            return keys::LevelCompleteBusStunt;
        case mode::Parking:
            return keys::LevelCompleteParking;
        case mode::AiRace:
            return keys::LevelCompleteMultiPlayer;
        default:
            return {};
    }
}

bool raiseProgress(engine::PreferenceStore& prefs, std::string_view key, int playedIndex) {
    if (key.empty() || playedIndex < 0) return false;
    // Winning index 2 makes the count 3. Replaying index 0 then reaches only 1, so nothing is
    // written and the result is false.
    const int reached = playedIndex + 1;
    if (prefs.getInt(key) >= reached) return false;
    prefs.setInt(key, reached);
    return true;
}

}  // namespace game
