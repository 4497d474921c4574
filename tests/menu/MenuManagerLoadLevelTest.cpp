// Starting a level from a level panel or the multiplayer panel, and backing out of a level panel.

#include <string>

#include "menu/MenuManager.h"
#include "menu/MenuManagerFixture.h"
#include "platform/prefs/PreferenceStore.h"
#include "store/Keys.h"
#include "store/Progress.h"

namespace menu_manager_test {
namespace {

// The name and avatar are stored before the menu starts, and the tests below count on both: the
// multiplayer name plate must later read "Rin" and show "avatar2". Start also resets the level
// selections, so a test that needs a particular selection or progress has to write it after this
// set-up.
class MenuManagerLoadLevel : public MenuManagerFixture {
protected:
    void SetUp() override {
        prefs.setString(game::keys::Name, "Rin");
        prefs.setInt(game::keys::Avatar, 2);  // the header shows it from the start
        startMenu();
    }

    // The garage set and the camera rig are put away with every start, whichever branch ran;
    // they stay in the scene so that a step back from the loading panel finds them.
    void expectGarageAndRigGone() {
        // A frame runs before the look, so the checks describe the scene as it stands after the
        // press has been processed. The three references are asserted first because a missing
        // object must fail the test here, not pass as merely hidden.
        frames(1);
        ASSERT_TRUE(menu->store_assets);
        ASSERT_TRUE(menu->cameraSystemObj);
        ASSERT_TRUE(menu->cameraCenterPointObj);
        EXPECT_FALSE(shown(menu->store_assets));
        EXPECT_FALSE(shown(menu->cameraSystemObj));
        EXPECT_FALSE(shown(menu->cameraCenterPointObj));
    }
};

// Pairs a mode value with the panel that belongs to it. The panel is a pointer to member because
// the table is built before any menu exists; the test applies it to the fixture's own menu.
struct LevelPanelCase {
    int mode;
    Object MenuManager::*panel;
};

class MenuManagerLoadLevelPanels : public MenuManagerLoadLevel,
                                   public ::testing::WithParamInterface<LevelPanelCase> {};

TEST_P(MenuManagerLoadLevelPanels, HidesTheModesLevelPanelAndShowsLoading) {
    const LevelPanelCase& c = GetParam();
    // The mode is written straight to the static, after set-up has started the menu, because
    // creating a manager sets this value back to 0.
    MenuManager::singleModeIntValue = c.mode;
    (menu->*c.panel)->setActive(true);
    menu->Load_level();
    EXPECT_FALSE(shown(menu->*c.panel));
    EXPECT_TRUE(shown(menu->loading));
    EXPECT_FALSE(shown(menu->loadingMultiPlayer));
    // A single player start must leave the chosen mode as it was, unlike the multiplayer start,
    // which overwrites it with AiRace.
    EXPECT_EQ(MenuManager::singleModeIntValue, c.mode);
    expectGarageAndRigGone();
}

INSTANTIATE_TEST_SUITE_P(
    MenuManagerLoadLevel, MenuManagerLoadLevelPanels,
    ::testing::Values(LevelPanelCase{2, &MenuManager::level_selection},
                      LevelPanelCase{3, &MenuManager::level_selection_timer},
                      LevelPanelCase{4, &MenuManager::level_selection_busstunt},
                      LevelPanelCase{5, &MenuManager::level_selection_parking}));

// No mode is chosen here, so the open multiplayer panel alone decides the branch. The name plate
// is filled from the stored Name and Avatar keys: avatar 2 becomes the sprite "avatar2".
TEST_F(MenuManagerLoadLevel, MultiplayerStartRecordsTheRaceAndFillsTheNamePlate) {
    menu->multiplayer_level_selection->setActive(true);
    menu->Load_level();
    EXPECT_EQ(MenuManager::singleModeIntValue, game::mode::AiRace);
    EXPECT_EQ(profile->PlayerAvatarOnMP->sprite, "avatar2");
    EXPECT_EQ(profile->PlayerNameOnMP->text, "Rin");
    EXPECT_FALSE(shown(menu->multiplayer_level_selection));
    EXPECT_TRUE(shown(menu->loadingMultiPlayer));
    EXPECT_FALSE(shown(menu->loading));
    expectGarageAndRigGone();
}

TEST_F(MenuManagerLoadLevel, LeftoverSinglePlayerModeBeatsTheMultiplayerPanel) {
    // Mode 3 normally starts from the timer panel, which stays closed here. The mode value is
    // looked at before the multiplayer panel, so the single player loading panel opens.
    menu->single_player_all_modes_btns(3);
    menu->multiplayer_level_selection->setActive(true);
    menu->Load_level();
    EXPECT_EQ(MenuManager::singleModeIntValue, 3);
    EXPECT_TRUE(shown(menu->loading));
    // The single player branch puts away only its own mode's panel, so the multiplayer one is
    // still showing.
    EXPECT_TRUE(shown(menu->multiplayer_level_selection));
    EXPECT_FALSE(shown(menu->loadingMultiPlayer));
    // The empty name shows that the multiplayer branch was not entered at all, since that branch
    // would have written "Rin".
    EXPECT_EQ(profile->PlayerNameOnMP->text, "");
    expectGarageAndRigGone();
}

TEST_F(MenuManagerLoadLevel, FreeModeOnTheMultiplayerPanelStillTakesTheMultiplayerBranch) {
    // Mode 1 has no level panel to start from, so it does not count as a single player start here
    // and the open multiplayer panel wins. The value 1 is then replaced by AiRace.
    MenuManager::singleModeIntValue = 1;
    menu->multiplayer_level_selection->setActive(true);
    menu->Load_level();
    EXPECT_EQ(MenuManager::singleModeIntValue, game::mode::AiRace);
    EXPECT_TRUE(shown(menu->loadingMultiPlayer));
}

// Races open one after another, as levels do; a key left past the races won starts nothing.
TEST_F(MenuManagerLoadLevel, ALockedRaceDoesNotStart) {
    struct Case {
        int won;
        int race;
        bool starts;
    };
    // The race is a zero-based index, so it may start when it is not above the number of races
    // won. With 3 won, index 3 is the fourth race and starts, while index 4 is refused.
    for (const Case c : {Case{0, 0, true}, Case{0, 1, false}, Case{3, 3, true}, Case{3, 4, false},
                         Case{9, 9, true}, Case{9, 10, false}}) {
        SCOPED_TRACE("won " + std::to_string(c.won) + ", race index " + std::to_string(c.race));
        // All cases share one menu, so what an earlier start left behind is undone first.
        // Otherwise the AiRace value and the open loading panel of one case would carry over into
        // the next.
        MenuManager::singleModeIntValue = game::mode::None;
        menu->loadingMultiPlayer->setActive(false);
        // Each case gets its own message panel, so a message raised by an earlier refusal cannot
        // be taken for a new one.
        menu->racelockedmsg = panel("racelockedmsg");
        menu->multiplayer_level_selection->setActive(true);
        // Both keys are written after the menu has started, so the press has to read them afresh.
        // A selection written earlier would have been replaced by the one start derives from
        // progress.
        prefs.setInt(game::keys::LevelCompleteMultiPlayer, c.won);
        prefs.setInt(game::keys::CurrentLvlMultiPlayer, c.race);
        menu->Load_level();
        EXPECT_EQ(shown(menu->loadingMultiPlayer), c.starts);
        // A refused race leaves the player where they were: the panel stays open, the message
        // appears and the mode is not recorded.
        EXPECT_EQ(shown(menu->multiplayer_level_selection), !c.starts);
        EXPECT_EQ(shown(menu->racelockedmsg), !c.starts);
        EXPECT_EQ(MenuManager::singleModeIntValue,
                  c.starts ? game::mode::AiRace : game::mode::None);
    }
}

// With no mode chosen and no multiplayer panel open, no loading panel may appear, yet the garage
// and camera rig are still put away.
TEST_F(MenuManagerLoadLevel, NeitherBranchShowsNothingButStillClearsTheGarage) {
    menu->Load_level();
    EXPECT_EQ(MenuManager::singleModeIntValue, 0);
    EXPECT_FALSE(shown(menu->loading));
    EXPECT_FALSE(shown(menu->loadingMultiPlayer));
    expectGarageAndRigGone();
    menu->Load_level();  // a second press finds them gone and does nothing
    frames(1);
}

TEST_F(MenuManagerLoadLevel, MultiplayerStartWithoutProfileStillLoads) {
    // The menu's reference is cleared and the profile object itself destroyed, so there is no name
    // plate to fill. The race must still be recorded and its loading panel shown.
    menu->profile = nullptr;
    profile->object().destroy();
    frames(1);
    menu->multiplayer_level_selection->setActive(true);
    menu->Load_level();
    EXPECT_EQ(MenuManager::singleModeIntValue, game::mode::AiRace);
    EXPECT_TRUE(shown(menu->loadingMultiPlayer));
}

// Names the one panel opened before the step back, and for each of the four level panels whether
// it should still be showing afterwards.
struct BackCase {
    Object MenuManager::*open;
    bool careerShown, timerShown, busShown, parkingShown;
};

class MenuManagerLevelsBack : public MenuManagerFixture,
                              public ::testing::WithParamInterface<BackCase> {};

TEST_P(MenuManagerLevelsBack, ShowsModesAndHidesCareerElseChallenge) {
    const BackCase& c = GetParam();
    startMenu();
    (menu->*c.open)->setActive(true);
    menu->levels_back();
    EXPECT_TRUE(shown(menu->single_player_modes_panel));
    // All four panels are compared in every row, so a step back that opened a different panel
    // would fail as well as one that closed too little.
    EXPECT_EQ(shown(menu->level_selection), c.careerShown);
    EXPECT_EQ(shown(menu->level_selection_timer), c.timerShown);
    EXPECT_EQ(shown(menu->level_selection_busstunt), c.busShown);
    EXPECT_EQ(shown(menu->level_selection_parking), c.parkingShown);
}

INSTANTIATE_TEST_SUITE_P(
    MenuManagerLoadLevel, MenuManagerLevelsBack,
    ::testing::Values(BackCase{&MenuManager::level_selection, false, false, false, false},
                      BackCase{&MenuManager::level_selection_timer, false, false, false, false},
                      // Parking and bus stunt close through their own wiring.
                      BackCase{&MenuManager::level_selection_busstunt, false, false, true, false},
                      BackCase{&MenuManager::level_selection_parking, false, false, false, true}));

// The career panel is tested first and the timer panel only if career is not showing, so one step
// back closes at most one of them.
TEST_F(MenuManagerLoadLevel, BackWithCareerAndChallengeBothShownClosesOnlyCareer) {
    menu->level_selection->setActive(true);
    menu->level_selection_timer->setActive(true);
    menu->levels_back();
    EXPECT_FALSE(shown(menu->level_selection));
    EXPECT_TRUE(shown(menu->level_selection_timer));
}

}  // namespace
}  // namespace menu_manager_test
