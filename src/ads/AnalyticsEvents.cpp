/*
 * Builds event names from a prefix, a mode word, the level number and a suffix, and yields nothing
 * for modes without a word.
 */
#include "ads/AnalyticsEvents.h"

#include <string_view>

namespace game {

namespace {

std::optional<std::string_view> modeWord(int mode) {
    switch (mode) {
        case 2:
            return "stunt";
        case 3:
            return "challenge";
        case 4:
            return "bus";
        case 5:
            return "parking";
        default:
            return std::nullopt;
    }
}

// Mode 4, level 12 with "lvl_" and "_fail" gives "lvl_bus_12_fail". The level number is not
// range-checked.
std::optional<std::string> eventName(std::string_view prefix, int mode, int levelNumber,
                                     std::string_view suffix) {
    const auto word = modeWord(mode);
    if (!word) return std::nullopt;
    return std::string(prefix) + std::string(*word) + "_" + std::to_string(levelNumber) +
           std::string(suffix);
}

}  // namespace

std::optional<std::string> levelFailEvent(int mode, int levelNumber) {
    return eventName("lvl_", mode, levelNumber, "_fail");
}

// The prefix is "level_" here but "lvl_" for losses, so the two can't share one constant.
std::optional<std::string> levelWinEvent(int mode, int levelNumber) {
    return eventName("level_", mode, levelNumber, "_win");
}

}  // namespace game
