/*
 * Maps a game mode to its level path, vehicle path and level count through three separate
 * switches, so a new mode has to be considered in each. Numbers are not checked against
 * shippedLevelCount, so a returned path does not prove that the asset exists. A mode without a
 * case gives nullopt, or a count of 0.
 */
#include "gameplay/AssetPaths.h"

#include <cstdint>

#include "store/Progress.h"

namespace game {

// The number goes in without padding: Career level 7 gives "All Levels/New/Level7".
std::optional<std::string> levelAssetPath(int gameMode, int levelNumber) {
    const std::string n = std::to_string(levelNumber);
    switch (gameMode) {
        case mode::Free:
            return "All Levels/free mode lvl";
        case mode::Career:
            return "All Levels/New/Level" + n;
        case mode::Challenge:
            return "All Levels/Challenge/Level" + n;
        case mode::BusStunt:
            return "All Levels/Bus/Level" + n;
        case mode::Parking:
            return "All Levels/Parking/Level" + n;
        case mode::AiRace:
            return "All Levels/Race/Level" + n;
        default:
            return std::nullopt;
    }
}

// The index counts from 0 and the file names from 1, so index 0 in Career gives "All Player
// Cars/Car1final". Free mode falls to the default and gets nullopt.
std::optional<std::string> vehicleAssetPath(int gameMode, int carIndex) {
    // Widened: a stored index at the int limit must not overflow on its way to a file name.
    const std::string car = std::to_string(std::int64_t{carIndex} + 1) + "final";
    switch (gameMode) {
        case mode::Career:
        case mode::Challenge:
        case mode::AiRace:
            return "All Player Cars/Car" + car;
        case mode::BusStunt:
            return "All Player Cars/bus";
        case mode::Parking:
            return "All Parking Cars/Car" + car;
        default:
            return std::nullopt;
    }
}

int shippedLevelCount(int gameMode) {
    switch (gameMode) {
        case mode::Free:
            return 1;
        case mode::Career:
        case mode::BusStunt:
        case mode::Parking:
            return 20;
        case mode::Challenge:
            return 19;
        case mode::AiRace:
            return 10;
        default:
            return 0;
    }
}

}  // namespace game
