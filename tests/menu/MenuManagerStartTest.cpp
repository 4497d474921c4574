// What the menu sets up when it starts: locks, progress fix-ups, grids, unlock flags and ads.

#include <string>
#include <string_view>
#include <vector>

#include "menu/MenuManager.h"
#include "menu/MenuManagerFixture.h"
#include "platform/core/Clock.h"
#include "platform/prefs/PreferenceStore.h"
#include "store/Keys.h"

namespace menu_manager_test {
namespace {

using MenuManagerStart = MenuManagerFixture;

// Statics outlive any one menu, so choices from an earlier visit would leak into the next without
// this reset. It happens on creation, before any frame has run, and the instance pointer moves to
// the newest manager.
TEST_F(MenuManagerStart, CreatingTheManagerResetsTheSharedStatics) {
    MenuManager::singleModeIntValue = 3;
    MenuManager::modeselectionInt = 2;
    auto& again = make("SecondMenu").add<MenuManager>();
    EXPECT_EQ(MenuManager::instance, &again);
    EXPECT_EQ(MenuManager::singleModeIntValue, 0);
    EXPECT_EQ(MenuManager::modeselectionInt, 0);
}

// Names the progress key, the count stored in it, and the overlay to look at, with its expected
// state.
struct LockCase {
    std::string_view progressKey;
    int progress;
    Object MenuManager::*overlay;
    bool overlayShown;
};

class MenuManagerModeLocks : public MenuManagerFixture,
                             public ::testing::WithParamInterface<LockCase> {};

TEST_P(MenuManagerModeLocks, OverlayGoesOnceFourLevelsAreDone) {
    const LockCase& c = GetParam();
    // Progress is written before the start, because that is when the overlays are set.
    prefs.setInt(c.progressKey, c.progress);
    startMenu();
    EXPECT_EQ(shown(menu->*c.overlay), c.overlayShown);
    // Only the overlay of the named mode depends on that mode's progress.
    for (auto other :
         {&MenuManager::MODE2LOCKED, &MenuManager::MODE3LOCKED, &MenuManager::MODE4LOCKED}) {
        // The other progress keys are not written in this test, so their overlays must remain.
        if (other != c.overlay) {
            EXPECT_TRUE(shown(menu->*other));
        }
    }
}

// Each overlay is tried on both sides of its limit, at 3 and at 4 levels done. The modes form a
// chain: career progress opens the first overlay, timer progress the second and bus stunt progress
// the third.
INSTANTIATE_TEST_SUITE_P(
    MenuManagerStart, MenuManagerModeLocks,
    ::testing::Values(
        LockCase{game::keys::LevelComplete, 3, &MenuManager::MODE2LOCKED, true},
        LockCase{game::keys::LevelComplete, 4, &MenuManager::MODE2LOCKED, false},
        LockCase{game::keys::LevelCompleteTimer, 3, &MenuManager::MODE3LOCKED, true},
        LockCase{game::keys::LevelCompleteTimer, 4, &MenuManager::MODE3LOCKED, false},
        LockCase{game::keys::LevelCompleteBusStunt, 3, &MenuManager::MODE4LOCKED, true},
        LockCase{game::keys::LevelCompleteBusStunt, 4, &MenuManager::MODE4LOCKED, false},
        // Parking progress opens no mode overlay.
        LockCase{game::keys::LevelCompleteParking, 9, &MenuManager::MODE2LOCKED, true}));

class MenuManagerMultiPlayerFix : public MenuManagerFixture,
                                  public ::testing::WithParamInterface<std::pair<int, int>> {};

// The correction tests for exactly 10 and is not an upper limit: 10 becomes 9, but 11 stays 11.
// Code that reads this key must therefore still cope with larger counts.
TEST_P(MenuManagerMultiPlayerFix, OnlyTenStepsBackToNine) {
    prefs.setInt(game::keys::LevelCompleteMultiPlayer, GetParam().first);
    startMenu();
    EXPECT_EQ(prefs.getInt(game::keys::LevelCompleteMultiPlayer), GetParam().second);
}

INSTANTIATE_TEST_SUITE_P(MenuManagerStart, MenuManagerMultiPlayerFix,
                         ::testing::Values(std::pair{10, 9}, std::pair{11, 11}, std::pair{9, 9},
                                           std::pair{0, 0}));

// With nothing completed, the count 0 serves as the index of the first level. The 7 put in each
// selection key has to become 0, which shows that start writes the selection and does not keep it.
TEST_F(MenuManagerStart, FirstRunPreselectsLevelOneOfEveryGrid) {
    // Leftover selections from an earlier visit are overwritten by the progress count.
    const std::string_view currentKeys[] = {
        game::keys::CurrentLvl, game::keys::CurrentLvlTimer, game::keys::CurrentLvlParking,
        game::keys::CurrentLvlBusStunt, game::keys::CurrentLvlMultiPlayer};
    for (auto key : currentKeys)
        prefs.setInt(key, 7);
    startMenu();
    for (auto key : currentKeys)
        EXPECT_EQ(prefs.getInt(key), 0) << key;
    for (const auto* grid : {&menu->levels, &menu->levelsTimer, &menu->levelsBusStunt,
                             &menu->levelsParking, &menu->levelsMultiPlayer}) {
        // Index 0 is both open and marked, and index 1 is neither, so exactly the first button can
        // be used in every grid.
        EXPECT_TRUE(open(*grid, 0));
        EXPECT_TRUE(marked(*grid, 0));
        EXPECT_FALSE(open(*grid, 1));
        EXPECT_FALSE(marked(*grid, 1));
    }
}

// The number of levels done is also the zero-based index of the next one: with 11 parking levels
// done, index 11 is open and selected, and index 12 is still closed. Every mode has a different
// count, so a grid that read another mode's key would fail.
TEST_F(MenuManagerStart, EachGridFollowsItsOwnProgress) {
    prefs.setInt(game::keys::LevelComplete, 2);
    prefs.setInt(game::keys::LevelCompleteTimer, 5);
    prefs.setInt(game::keys::LevelCompleteBusStunt, 7);
    prefs.setInt(game::keys::LevelCompleteParking, 11);
    prefs.setInt(game::keys::LevelCompleteMultiPlayer, 3);
    startMenu();
    EXPECT_EQ(prefs.getInt(game::keys::CurrentLvl), 2);
    EXPECT_EQ(prefs.getInt(game::keys::CurrentLvlTimer), 5);
    EXPECT_EQ(prefs.getInt(game::keys::CurrentLvlBusStunt), 7);
    EXPECT_EQ(prefs.getInt(game::keys::CurrentLvlParking), 11);
    EXPECT_TRUE(marked(menu->levelsBusStunt, 7));
    EXPECT_TRUE(open(menu->levelsParking, 11));
    EXPECT_FALSE(open(menu->levelsParking, 12));
    // Three races won: races 1 to 4 open, the fourth next.
    EXPECT_EQ(prefs.getInt(game::keys::CurrentLvlMultiPlayer), 3);
    // Every race button is checked: indexes 0 to 3 are open and only index 3 is marked, so earlier
    // races stay playable without being selected.
    for (int i = 0; i < kRaceButtons; ++i) {
        EXPECT_EQ(open(menu->levelsMultiPlayer, i), i <= 3) << "race index " << i;
        EXPECT_EQ(marked(menu->levelsMultiPlayer, i), i == 3) << "race index " << i;
    }
}

// Once all levels are done the count points past the last button, so the selection is held at the
// last index. A career count of 20 selects 19, a timer count of 19 selects 18, and a race count of
// 11 selects 9.
TEST_F(MenuManagerStart, AFinishedModeKeepsItsLastLevelSelected) {
    prefs.setInt(game::keys::LevelComplete, 20);
    prefs.setInt(game::keys::LevelCompleteTimer, 19);
    prefs.setInt(game::keys::LevelCompleteMultiPlayer, 11);  // past the cap's one value
    startMenu();
    EXPECT_EQ(prefs.getInt(game::keys::CurrentLvl), 19);
    EXPECT_EQ(prefs.getInt(game::keys::CurrentLvlTimer), 18);
    EXPECT_EQ(prefs.getInt(game::keys::CurrentLvlMultiPlayer), 9);
    EXPECT_TRUE(marked(menu->levels, 19));
    EXPECT_TRUE(marked(menu->levelsTimer, 18));
    EXPECT_TRUE(marked(menu->levelsMultiPlayer, 9));
}

// The key is set to 0 on purpose, and start writes 1 over it. Challenge mode depends on its own
// flag, so it stays closed here and its hint remains.
TEST_F(MenuManagerStart, ClassicModeIsUnlockedAtEveryStart) {
    prefs.setInt(game::keys::unlockclassicmode, 0);
    startMenu();
    EXPECT_EQ(prefs.getInt(game::keys::unlockclassicmode), 1);
    EXPECT_TRUE(menu->classicmode_btnfor_unlock->interactable);
    EXPECT_FALSE(menu->challengemode_btnfor_unlock->interactable);
    EXPECT_TRUE(shown(menu->challengingclickbtn));
    EXPECT_TRUE(shown(menu->challengingclickmsg));
}

// The hint and its click area are there only to explain the lock, so both go when the flag opens
// the mode.
TEST_F(MenuManagerStart, ChallengeFlagOpensChallengeModeAndDropsItsHint) {
    prefs.setInt(game::keys::unlockchallengemode, 1);
    startMenu();
    EXPECT_TRUE(menu->challengemode_btnfor_unlock->interactable);
    EXPECT_FALSE(shown(menu->challengingclickbtn));
    EXPECT_FALSE(shown(menu->challengingclickmsg));
}

TEST_F(MenuManagerStart, AcceptButtonOnlyUntilThePolicyIsAccepted) {
    startMenu();
    EXPECT_TRUE(shown(menu->accept_button));
}

TEST_F(MenuManagerStart, AcceptedPolicyHidesTheAcceptButton) {
    // The button is shown beforehand, so that start has to hide it actively.
    menu->accept_button->setActive(true);
    prefs.setInt(game::keys::policyAccepted, 1);
    startMenu();
    EXPECT_FALSE(shown(menu->accept_button));
}

TEST_F(MenuManagerStart, PreloadsAdsThenShowsTheBannerAndRunsAtNormalSpeed) {
    // An almost stopped clock, as a paused game could leave it; start must set the scale back to
    // 1.
    runtime->clock().setTimeScale(0.0001f);
    startMenu();
    // The order matters and the comparison covers the whole list: four loads come first, then the
    // banner, and nothing else may be requested.
    const std::vector<std::string> expected{"LoadADMOBINTERTIAL", "LoadAdRECBANNER",
                                            "LoadAdBannerSmall", "LoadAdAPPOPEN",
                                            "ShowAdmobSmallBanner"};
    EXPECT_EQ(ads->requests(), expected);
    EXPECT_FLOAT_EQ(runtime->clock().timeScale(), 1.0f);
    EXPECT_FALSE(shown(menu->store_assets));
}

// A manager with none of its scene references filled in must still get through its start. The
// unlock key reading 1 at the end proves that start ran to that point and was not cut short.
TEST_F(MenuManagerStart, StartsWithoutAnyAdServiceOrSceneData) {
    ads->object().destroy();
    frames(1);
    // Stops the test if an ad service is still registered, since the rest would then prove nothing
    // about running without one.
    ASSERT_EQ(game::MainAdsManager::Instance, nullptr);
    auto& bare = make("BareMenu").add<MenuManager>();
    frames(2);
    EXPECT_EQ(MenuManager::instance, &bare);
    EXPECT_EQ(prefs.getInt(game::keys::unlockclassicmode), 1);
}

}  // namespace
}  // namespace menu_manager_test
