// Which lock images the stored progress takes away, in both levelled modes.
#include <ostream>
#include <string>

#include "garageflow/levels/LevelSelectionFixture.h"
#include "store/Keys.h"

namespace level_selection_test {
namespace {

// Stores a completed count, opens a mode's panel and checks which lock images are gone. The
// parameterized suite compares every lock of one mode with the expected number, while the single
// tests cover when locks are touched at all and when the hint on mode 1 goes. Progress is stored
// before the screen opens, and the mode's panel must be open before its locks change.
struct LockCase {
    int mode;
    int completed;
    int expectedOpen;  // lock images 0 .. expectedOpen - 1 are gone, the rest still shown
};

void PrintTo(const LockCase& c, std::ostream* out) {
    *out << "mode " << c.mode << ", " << c.completed << " done";
}

class LocksTest : public LevelSelectionFixture, public ::testing::WithParamInterface<LockCase> {};

TEST_P(LocksTest, ProgressTakesAwayTheLocksOfTheLevelsItOpens) {
    const LockCase c = GetParam();
    const bool first = c.mode == 1;
    prefs.setInt(first ? game::keys::LevelsCompletedMode1 : game::keys::LevelsCompletedMode2,
                 c.completed);
    open();
    first ? openModeOne() : openModeTwo();
    const int count = first ? LevelSelection::kMode1Levels : LevelSelection::kMode2Levels;
    const std::string field = first ? "Mode1LockLevels[" : "Mode2LockLevels[";
    for (int i = 0; i < count; ++i) {
        // Images count from 0 and levels from 1. With 37 done, expectedOpen is 38: image 37, the
        // lock of level 38, is gone and image 38 is still shown.
        EXPECT_EQ(shown(field + std::to_string(i) + "]"), i >= c.expectedOpen)
            << "lock of level " << i + 1;
    }
}

// A count past the end opens just the levels there are, so 5000 gives 100, and a negative count
// opens not even level 1.
INSTANTIATE_TEST_SUITE_P(Progress, LocksTest,
                         ::testing::Values(LockCase{1, 0, 1}, LockCase{1, 37, 38},
                                           LockCase{1, 99, 100}, LockCase{1, 100, 100},
                                           LockCase{1, 5000, 100}, LockCase{1, -3, 0},
                                           LockCase{2, 0, 1}, LockCase{2, 4, 5},
                                           LockCase{2, 10, 10}),
                         [](const auto& info) {
                             const LockCase& c = info.param;
                             // A minus sign is not allowed in a test name, so -3 becomes Minus3.
                             return "Mode" + std::to_string(c.mode) + "Done" +
                                    (c.completed < 0 ? "Minus" : "") +
                                    std::to_string(c.completed < 0 ? -c.completed : c.completed);
                         });

class LockRulesTest : public LevelSelectionFixture {};

// Locks are taken away only for the panel that is open, and only ever taken away.
TEST_F(LockRulesTest, OnlyTheOpenModesLocksChangeAndNoneComesBack) {
    prefs.setInt(game::keys::LevelsCompletedMode1, 4);
    prefs.setInt(game::keys::LevelsCompletedMode2, 6);
    LevelSelection& screen = open();
    EXPECT_TRUE(shown("Mode1LockLevels[0]")) << "no panel is open on arrival";
    openModeOne();
    EXPECT_FALSE(shown("Mode1LockLevels[4]"));
    // Six levels are done in mode 2, so this lock would be gone had its panel been handled too.
    EXPECT_TRUE(shown("Mode2LockLevels[0]")) << "mode 2's panel is still closed";

    // With 0 done, lock 4 would be shown on a fresh screen. Running the rule again must not
    // restore it.
    prefs.setInt(game::keys::LevelsCompletedMode1, 0);
    screen.lockingUnlockingLevels();
    EXPECT_FALSE(shown("Mode1LockLevels[4]"));
}

TEST_F(LockRulesTest, TheHintOnModeOneGoesOnceEveryLevelIsDoneAndModeTwoIsOpen) {
    struct Case {
        int completed;
        int unlocked;
        bool hintStays;
    };
    // Both conditions are needed: the second case lacks only the mode 2 flag, the third only the
    // last level.
    for (const Case c : {Case{100, 1, false}, Case{100, 0, true}, Case{99, 1, true}}) {
        prefs.setInt(game::keys::LevelsCompletedMode1, c.completed);
        prefs.setInt(game::keys::Unlockmode2, c.unlocked);
        open();
        EXPECT_TRUE(shown("unlockbtnfirstmode"));
        openModeOne();
        frames(1);
        EXPECT_EQ(shown("unlockbtnfirstmode"), c.hintStays)
            << c.completed << " done, mode 2 flag " << c.unlocked;
    }
}

}  // namespace
}  // namespace level_selection_test
