// Family keys, mode keys and progress that only grows.
#include <gtest/gtest.h>

#include "platform/prefs/MemoryPreferenceStore.h"
#include "store/Keys.h"
#include "store/Progress.h"

namespace {

// These tests pin the exact key strings and the rules for values kept under them. Family functions
// build a key from a prefix and one or two numbers, while a mode number selects a pair of level
// keys, one for the current level and one for completed progress. raiseProgress then moves the
// completed count forward under such a key. An unused store supplies the zero and empty defaults
// that first-run code starts from.
TEST(KeysTest, FamiliesAppendPlainDecimalNumbers) {
    struct Case {
        std::string key;
        const char* expected;
    };
    // Numbers are not padded, and with two of them the car's comes before "Color" and the colour's
    // last: (2, 11) gives "Purchasedcar2Color11". Letter case is part of the key, so the small c
    // there and the capital in "PurchasedCar" must both stay.
    const Case cases[] = {
        {game::keys::PurchasedCar(0), "PurchasedCar0"},
        {game::keys::PurchasedCar(9), "PurchasedCar9"},
        {game::keys::PurchasedcarColor(2, 11), "Purchasedcar2Color11"},
        {game::keys::PurchasedcarColor(10, 0), "Purchasedcar10Color0"},
        {game::keys::selectedColorCar(10), "selectedColorCar10"},
        {game::keys::totalcolors(3), "totalcolors3"},
        {game::keys::SelectedColor(0), "SelectedColor0"},
        {game::keys::WhatIsUse(1), "WhatIsUse1"},
        {game::keys::selectedSpoilerCar(4), "selectedSpoilerCar4"},
        {game::keys::selectedWheelCar(4), "selectedWheelCar4"},
        {game::keys::selectedExhastCar(4), "selectedExhastCar4"},
        {game::keys::selectedNPlateCar(4), "selectedNPlateCar4"},
        {game::keys::selectedCamoCar(4), "selectedCamoCar4"},
        {game::keys::selectedWindowCar(4), "selectedWindowCar4"},
        {game::keys::selectedColorFulVenyleCar(4), "selectedColorFulVenyleCar4"},
        {game::keys::Vehicle(14), "Vehicle14"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.key, c.expected);
}

TEST(KeysTest, EachModeHasItsOwnLevelKeys) {
    struct Case {
        int mode;
        const char* current;
        const char* complete;
    };
    // Modes without levels, and the unknown number 7, give empty keys instead of borrowing another
    // mode's.
    const Case cases[] = {
        {game::mode::None, "", ""},
        {game::mode::Free, "", ""},
        {game::mode::Career, "CurrentLvl", "LevelComplete"},
        {game::mode::Challenge, "CurrentLvlTimer", "LevelCompleteTimer"},
        {game::mode::BusStunt, "CurrentLvlBusStunt", "LevelCompleteBusStunt"},
        {game::mode::Parking, "CurrentLvlParking", "LevelCompleteParking"},
        {game::mode::AiRace, "CurrentLvlMultiPlayer", "LevelCompleteMultiPlayer"},
        {7, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        EXPECT_EQ(game::currentLevelKey(c.mode), c.current);
        EXPECT_EQ(game::levelCompleteKey(c.mode), c.complete);
    }
}

TEST(KeysTest, ProgressOnlyGrowsWithAFirstWin) {
    engine::MemoryPreferenceStore prefs;
    prefs.setInt(game::keys::LevelComplete, 7);
    // Winning level n offers n + 1 as the new progress, and the result is true only if that is
    // more than what is stored. With 7 stored, level 3 offers 4 and level 6 offers 7, so neither
    // counts; level 7 offers 8 and does.
    EXPECT_FALSE(game::raiseProgress(prefs, game::keys::LevelComplete, 3));
    EXPECT_EQ(prefs.getInt(game::keys::LevelComplete), 7);
    EXPECT_FALSE(game::raiseProgress(prefs, game::keys::LevelComplete, 6));
    EXPECT_TRUE(game::raiseProgress(prefs, game::keys::LevelComplete, 7));
    EXPECT_EQ(prefs.getInt(game::keys::LevelComplete), 8);
    // An empty key, as levelCompleteKey gives for a mode without levels, is turned down.
    EXPECT_FALSE(game::raiseProgress(prefs, "", 3));
}

TEST(KeysTest, AFreshStoreReadsTheFirstRunDefaults) {
    const engine::MemoryPreferenceStore prefs;
    EXPECT_EQ(prefs.getInt(game::keys::TotalCash), 0);
    EXPECT_EQ(prefs.getInt(game::keys::SelectedCar), 0);
    EXPECT_EQ(prefs.getInt(game::keys::sound), 0);
    EXPECT_EQ(prefs.getInt(game::keys::carcontrols), 0);
    EXPECT_EQ(prefs.getInt(game::keys::env), 0);
    EXPECT_EQ(prefs.getString(game::keys::Name), "");
    for (int m = game::mode::Career; m <= game::mode::AiRace; ++m) {
        EXPECT_EQ(prefs.getInt(game::currentLevelKey(m)), 0);
    }
}

}  // namespace
