// Mode group, mode and environment choice: what each records and which panels it moves.

#include <functional>
#include <string>
#include <vector>

#include "menu/MenuManager.h"
#include "menu/MenuManagerFixture.h"
#include "platform/prefs/PreferenceStore.h"
#include "store/Keys.h"

namespace menu_manager_test {
namespace {

using MenuManagerMode = MenuManagerFixture;

// The confirm step opens a panel according to modeselectionInt: 2 leads to the multiplayer panel
// and 1 to the single player modes. The multiplayer group is tried first, so the single player
// panel can be seen to stay closed until its own group is chosen.
TEST_F(MenuManagerMode, ModeGroupRevealsItsConfirmButtonAndOpensItsPanel) {
    startMenu();
    menu->showSinglePlayerPanel();  // no group yet: nothing opens
    EXPECT_FALSE(shown(menu->single_player_modes_panel));
    EXPECT_FALSE(shown(menu->multiplayer_level_selection));

    menu->multi_player_mode_selection();
    EXPECT_EQ(MenuManager::modeselectionInt, 2);
    EXPECT_TRUE(shownButton(menu->modeselection_select_btn));
    menu->showSinglePlayerPanel();
    EXPECT_TRUE(shown(menu->multiplayer_level_selection));
    EXPECT_FALSE(shown(menu->single_player_modes_panel));

    menu->single_player_mode_selection();
    EXPECT_EQ(MenuManager::modeselectionInt, 1);
    menu->showSinglePlayerPanel();
    EXPECT_TRUE(shown(menu->single_player_modes_panel));
}

class MenuManagerModeButtons : public MenuManagerFixture,
                               public ::testing::WithParamInterface<int> {};

// Only 1 to 5 are accepted. Any other index must neither change the mode nor reveal the confirm
// button, and the values on both sides of the range, 0 and 6, are among the cases.
TEST_P(MenuManagerModeButtons, OneToFiveRecordTheModeAndRevealConfirm) {
    const int index = GetParam();
    const bool valid = index >= 1 && index <= 5;
    startMenu();
    // A refused index has to leave this value standing: index 6 still reads 3 afterwards, while
    // index 4 reads 4. For index 3 the two outcomes look alike, and the confirm button tells them
    // apart.
    MenuManager::singleModeIntValue = 3;  // an earlier choice
    menu->single_player_all_modes_btns(index);
    EXPECT_EQ(MenuManager::singleModeIntValue, valid ? index : 3);
    EXPECT_EQ(shownButton(menu->singlePlayer_select_btn), valid);
}

INSTANTIATE_TEST_SUITE_P(MenuManagerMode, MenuManagerModeButtons,
                         ::testing::Values(-1, 0, 1, 2, 3, 4, 5, 6, 7));

// The expected state of three panels after confirming a mode. The first flag is phrased as hidden,
// so the test negates it when it compares.
struct ConfirmCase {
    int mode;
    bool modesPanelHidden;
    bool loadingShown;
    bool environmentShown;
};

class MenuManagerModeConfirm : public MenuManagerFixture,
                               public ::testing::WithParamInterface<ConfirmCase> {};

TEST_P(MenuManagerModeConfirm, OpensTheEnvironmentPanelForAChosenMode) {
    const ConfirmCase& c = GetParam();
    startMenu();
    // The modes panel is opened by hand, so that both hiding it and leaving it open are visible
    // results.
    menu->single_player_modes_panel->setActive(true);
    MenuManager::singleModeIntValue = c.mode;
    menu->showLoadingSinglePlayer_selectbtn();
    EXPECT_EQ(shown(menu->single_player_modes_panel), !c.modesPanelHidden);
    EXPECT_EQ(shown(menu->loading), c.loadingShown);
    EXPECT_EQ(shown(menu->envirmetnselection), c.environmentShown);
}

// Modes 0 and 6 lie just outside the playable range, so confirming them moves nothing. Of the
// modes listed, only mode 1 shows the loading panel, and it does so together with the environment
// panel.
INSTANTIATE_TEST_SUITE_P(MenuManagerMode, MenuManagerModeConfirm,
                         ::testing::Values(ConfirmCase{0, false, false, false},
                                           // Free mode's loading bar runs during the choice.
                                           ConfirmCase{1, true, true, true},
                                           ConfirmCase{2, true, false, true},
                                           ConfirmCase{5, true, false, true},
                                           ConfirmCase{6, false, false, false}));

using Handler = void (MenuManager::*)();

// Joins an environment button with the mode that was active when it was pressed. The handler
// decides the stored env, and the mode decides the target panel.
struct EnvironmentCase {
    Handler handler;
    int env;
    int mode;
    Object MenuManager::*target;  // nullptr: no panel moves
};

class MenuManagerEnvironment : public MenuManagerFixture,
                               public ::testing::WithParamInterface<EnvironmentCase> {};

TEST_P(MenuManagerEnvironment, StoresEnvOpensTheModesPanelAndShowsAnInterstitial) {
    const EnvironmentCase& c = GetParam();
    startMenu();
    // None of the handlers stores 9, so a handler that forgot to write is noticed even when its
    // own value is 0.
    prefs.setInt(game::keys::env, 9);
    menu->single_player_modes_panel->setActive(true);
    menu->envirmetnselection->setActive(true);
    MenuManager::singleModeIntValue = c.mode;
    // Starting the menu already makes ad requests, so the test counts from here and expects
    // exactly one more.
    const std::size_t before = ads->requests().size();

    // The handler is a pointer to member function, which std::invoke calls on the fixture's menu.
    std::invoke(c.handler, *menu);

    EXPECT_EQ(prefs.getInt(game::keys::env), c.env);
    // The modes panel closes exactly when another panel takes its place. Without a target it stays
    // open, so the player is not left with an empty screen.
    EXPECT_EQ(shown(menu->single_player_modes_panel), c.target == nullptr);
    const std::vector<Object MenuManager::*> targets{
        &MenuManager::loading, &MenuManager::level_selection, &MenuManager::level_selection_timer,
        &MenuManager::level_selection_busstunt, &MenuManager::level_selection_parking};
    // Each of the five possible targets is checked, and only the expected one may be showing. A
    // null target equals none of them, so for those rows all five must be hidden.
    for (auto panelField : targets) {
        EXPECT_EQ(shown(menu->*panelField), panelField == c.target);
    }
    EXPECT_TRUE(shown(menu->envirmetnselection));  // left to its own button wiring
    ASSERT_EQ(ads->requests().size(), before + 1);
    EXPECT_EQ(ads->requests().back(), "ShowAdMOBINTERRIAL");
}

// Mountain appears with mode 1 and with mode 5: both store env 0, but the first opens the loading
// panel and the second the parking levels. That shows the panel follows the mode and not the
// environment.
INSTANTIATE_TEST_SUITE_P(
    MenuManagerMode, MenuManagerEnvironment,
    ::testing::Values(
        EnvironmentCase{&MenuManager::selectenviemtmountain, 0, 1, &MenuManager::loading},
        EnvironmentCase{&MenuManager::selectenviemtsnow, 1, 2, &MenuManager::level_selection},
        EnvironmentCase{&MenuManager::selectenviemtdesert, 2, 3,
                        &MenuManager::level_selection_timer},
        EnvironmentCase{&MenuManager::selectenviemtcity, 3, 4,
                        &MenuManager::level_selection_busstunt},
        EnvironmentCase{&MenuManager::selectenviemtmountain, 0, 5,
                        &MenuManager::level_selection_parking},
        // No mode chosen, or the gameplay-only race: env and the ad, but no panel move.
        EnvironmentCase{&MenuManager::selectenviemtdesert, 2, 0, nullptr},
        EnvironmentCase{&MenuManager::selectenviemtcity, 3, 6, nullptr}));

}  // namespace
}  // namespace menu_manager_test
