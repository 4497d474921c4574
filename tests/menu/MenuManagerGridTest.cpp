// The menu manager's four level grids: which levels open and where the selected mark goes.

#include <string_view>

#include "menu/MenuManager.h"
#include "menu/MenuManagerFixture.h"
#include "platform/prefs/PreferenceStore.h"
#include "store/Keys.h"

namespace menu_manager_test {
namespace {

// Progress p opens buttons 0 to p, so openLevels is p + 1: progress 5 opens six buttons, and 19
// opens all twenty.
struct ProgressCase {
    int progress;
    int openLevels;  // buttons 0 .. openLevels-1 are open
};

// MenuManagerFixture already derives from the test base class, so only the parameter interface is
// added; TestWithParam would bring in that base a second time.
class MenuManagerGridProgress : public MenuManagerFixture,
                                public ::testing::WithParamInterface<ProgressCase> {};

TEST_P(MenuManagerGridProgress, CareerStartOpensUpToTheNextLevelAndMarksIt) {
    const ProgressCase& c = GetParam();
    // Stored before startMenu(), because the start reads the progress, opens the grid and copies
    // the value to the current-level key.
    prefs.setInt(game::keys::LevelComplete, c.progress);
    startMenu();
    EXPECT_EQ(prefs.getInt(game::keys::CurrentLvl), c.progress);
    for (int i = 0; i < kGridButtons; ++i) {
        EXPECT_EQ(open(menu->levels, i), i < c.openLevels) << "level index " << i;
        EXPECT_EQ(marked(menu->levels, i), i == c.progress) << "level index " << i;
    }
}

// The values cover a new player, the middle of the grid and the last level, where no locked button
// remains.
INSTANTIATE_TEST_SUITE_P(MenuManagerGrid, MenuManagerGridProgress,
                         ::testing::Values(ProgressCase{0, 1}, ProgressCase{5, 6},
                                           ProgressCase{19, 20}));

using MenuManagerGrid = MenuManagerFixture;

TEST_F(MenuManagerGrid, ChallengeGridHandlesNineteenLevels) {
    // A progress of 25 is past the end of the grid, so the open range is cut to indexes 0 to 18.
    prefs.setInt(game::keys::LevelCompleteTimer, 25);
    menu->lockcheckTimer();
    EXPECT_TRUE(open(menu->levelsTimer, 18));
    EXPECT_FALSE(open(menu->levelsTimer, 19));  // the twentieth button is not the grid's
    menu->select_level_timer(19);
    // The choice is stored even for an index the grid does not handle; only the mark is withheld.
    EXPECT_EQ(prefs.getInt(game::keys::CurrentLvlTimer), 19);
    EXPECT_FALSE(marked(menu->levelsTimer, 19));
}

TEST_F(MenuManagerGrid, NegativeProgressOpensNothing) {
    prefs.setInt(game::keys::LevelCompleteParking, -1);
    menu->lockcheckParking();
    // With -1 even the first level stays closed, whereas progress 0 would open it.
    for (int i = 0; i < kGridButtons; ++i)
        EXPECT_FALSE(open(menu->levelsParking, i));
}

TEST_F(MenuManagerGrid, TappingAnOpenLevelMovesTheMark) {
    prefs.setInt(game::keys::LevelCompleteBusStunt, 5);
    startMenu();
    // An ASSERT, since the mark must really be on level 5 before its move to level 2 can mean
    // anything.
    ASSERT_TRUE(marked(menu->levelsBusStunt, 5));
    menu->select_level_busstunt(2);
    EXPECT_EQ(prefs.getInt(game::keys::CurrentLvlBusStunt), 2);
    for (int i = 0; i <= 5; ++i)
        EXPECT_EQ(marked(menu->levelsBusStunt, i), i == 2);
    // Other grids and keys are untouched.
    EXPECT_EQ(prefs.getInt(game::keys::CurrentLvl), 0);
    // The career grid keeps the mark that its own start put on level 0.
    EXPECT_TRUE(marked(menu->levels, 0));
}

TEST_F(MenuManagerGrid, SelectingAboveTheProgressWritesTheKeyAndLeavesNoMark) {
    prefs.setInt(game::keys::LevelCompleteParking, 5);
    startMenu();
    // Level 9 lies above progress 5: the key takes the 9, the mark leaves level 5, and the closed
    // button gets none.
    menu->select_level_parking(9);
    EXPECT_EQ(prefs.getInt(game::keys::CurrentLvlParking), 9);
    for (int i = 0; i < kGridButtons; ++i)
        EXPECT_FALSE(marked(menu->levelsParking, i)) << i;
    EXPECT_FALSE(open(menu->levelsParking, 9));
}

TEST_F(MenuManagerGrid, ProgressThatGrewSinceStartOpensOnTheNextCheck) {
    startMenu();
    prefs.setInt(game::keys::LevelComplete, 3);
    // The start saw no progress, so this call has to read the preference again to open level 3
    // before it is selected.
    menu->lockcheck();
    EXPECT_TRUE(open(menu->levels, 3));
    menu->select_level(3);
    EXPECT_TRUE(marked(menu->levels, 3));
    EXPECT_FALSE(marked(menu->levels, 0));
}

TEST_F(MenuManagerGrid, ShortOrEmptyGridDoesNothing) {
    // Progress 10 asks for eleven open levels, but one grid now has two buttons and the other
    // none. The calls must stop at the real size, while the timer selection still stores its 4.
    menu->levels.resize(2);
    menu->levelsTimer.clear();
    prefs.setInt(game::keys::LevelComplete, 10);
    prefs.setInt(game::keys::LevelCompleteTimer, 10);
    menu->lockcheck();
    menu->lockcheckTimer();
    menu->select_level(1);
    menu->select_level_timer(4);
    EXPECT_TRUE(open(menu->levels, 1));
    EXPECT_TRUE(marked(menu->levels, 1));
    EXPECT_EQ(prefs.getInt(game::keys::CurrentLvlTimer), 4);
}

}  // namespace
}  // namespace menu_manager_test
