/*
 * Maps a flow's mode and level number to the path that finds medal times and the stem that names
 * store keys. Both lookups check the numbers first and return nothing for a level that is not
 * timed. Changing how a stem is built would cut players off from records already stored.
 */
#include "medals/TimedLevel.h"

#include "gameplay/AssetPaths.h"
#include "garageflow/LevelSelection.h"
#include "store/Progress.h"

namespace game {
namespace {

// Indexed by mode - 1, so mode 2 reads entry 1.
constexpr int kGarageModeLevels[] = {garageflow::LevelSelection::kMode1Levels,
                                     garageflow::LevelSelection::kMode2Levels};

// The flow prefix keeps records apart where both flows have the same mode and level numbers.
std::string stemOf(std::string_view flow, int mode, int levelNumber) {
    return std::string(flow) + "Mode" + std::to_string(mode) + "Level" +
           std::to_string(levelNumber);
}

}  // namespace

std::optional<TimedLevel> mainFlowTimedLevel(int gameMode, int levelNumber) {
    switch (gameMode) {
        case mode::Career:
        case mode::Challenge:
        case mode::BusStunt:
        case mode::Parking:
            break;
        default:
            return std::nullopt;
    }
    if (levelNumber < 1 || levelNumber > shippedLevelCount(gameMode)) return std::nullopt;
    const auto path = levelAssetPath(gameMode, levelNumber);
    if (!path) return std::nullopt;
    return TimedLevel{*path, stemOf("", gameMode, levelNumber)};
}

std::optional<TimedLevel> garageFlowTimedLevel(int mode, int levelNumber) {
    // Must come before the next line, which would otherwise index outside the array.
    if (mode < 1 || mode > 2) return std::nullopt;
    if (levelNumber < 1 || levelNumber > kGarageModeLevels[mode - 1]) return std::nullopt;
    return TimedLevel{
        "Garage Levels/Mode" + std::to_string(mode) + "/Level" + std::to_string(levelNumber),
        stemOf("Garage", mode, levelNumber)};
}

}  // namespace game
