// The level win and loss event names, by mode.
#include <gtest/gtest.h>

#include "ads/AnalyticsEvents.h"

namespace {

// The two names differ in their prefix as well as their ending: mode 2, level 7 gives
// lvl_stunt_7_fail but level_stunt_7_win. Each row spells out both names in full, so merging the
// prefixes would fail here.
TEST(AnalyticsEventsTest, EveryModeNamesItsWinsAndLosses) {
    struct Case {
        int mode;
        int level;
        const char* fail;
        const char* win;
    };
    const Case cases[] = {
        {2, 1, "lvl_stunt_1_fail", "level_stunt_1_win"},
        {2, 7, "lvl_stunt_7_fail", "level_stunt_7_win"},
        {2, 20, "lvl_stunt_20_fail", "level_stunt_20_win"},
        {3, 3, "lvl_challenge_3_fail", "level_challenge_3_win"},
        {3, 19, "lvl_challenge_19_fail", "level_challenge_19_win"},
        {4, 1, "lvl_bus_1_fail", "level_bus_1_win"},
        {4, 20, "lvl_bus_20_fail", "level_bus_20_win"},
        {5, 7, "lvl_parking_7_fail", "level_parking_7_win"},
        {5, 10, "lvl_parking_10_fail", "level_parking_10_win"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("mode " + std::to_string(c.mode) + " level " + std::to_string(c.level));
        // An empty result compares unequal to any text, so a mode that sends nothing fails here
        // too.
        EXPECT_EQ(game::levelFailEvent(c.mode, c.level), c.fail);
        EXPECT_EQ(game::levelWinEvent(c.mode, c.level), c.win);
    }
}

TEST(AnalyticsEventsTest, FreeModeRaceAndUnknownModesSendNothing) {
    // Modes 1 and 6 border the named range 2 to 5. The level stays at 7, which modes 2 and 5 do
    // name, so the mode alone empties the result.
    for (const int mode : {1, 6, 0, 7, -2}) {
        SCOPED_TRACE("mode " + std::to_string(mode));
        EXPECT_EQ(game::levelFailEvent(mode, 7), std::nullopt);
        EXPECT_EQ(game::levelWinEvent(mode, 7), std::nullopt);
    }
}

}  // namespace
