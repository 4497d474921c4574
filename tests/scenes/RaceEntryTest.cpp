// The race against computer cars as a player reaches it on the real menu scene: the multiplayer
// panel's race grid, its locks, the loading panel with the player against a rival, and the hand-
// over to the gameplay scene in the race mode.
#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "menu/LevelGrid.h"
#include "menu/MenuManager.h"
#include "menu/ProfileScript.h"
#include "platform/core/SceneObject.h"
#include "platform/input/InputState.h"
#include "platform/ui/Image.h"
#include "platform/ui/Tap.h"
#include "platform/ui/Text.h"
#include "scenes/MainMenuScene.h"
#include "store/Keys.h"
#include "store/Progress.h"
#include "support/RuntimeFixture.h"

namespace {

using game::MenuManager;
namespace grid = game::levelgrid;

// The real menu, and a stand-in gameplay scene: the walk ends at the hand-over.
engine::SceneRegistry menuAndGamePlay() {
    engine::SceneRegistry scenes;
    scenes.add("MainMenu", game::buildMainMenuScene);
    scenes.add("GamePlay", [](engine::Scene&) {});
    return scenes;
}

class RaceEntryTest : public testing_support::RuntimeFixture {
protected:
    RaceEntryTest() : RuntimeFixture(menuAndGamePlay()) {
        game::ProfileScript::instance = nullptr;
        prefs.setInt(game::keys::ProfileSetUp, 1);
        prefs.setInt(game::keys::SteeringChosen, 1);
        prefs.setString(game::keys::Name, "Rin");
        prefs.setInt(game::keys::Avatar, 2);
    }

    void openMenu() {
        ASSERT_TRUE(runtime->loadSceneNow("MainMenu"));
        frames(2);
        menu = MenuManager::instance;
        ASSERT_NE(menu, nullptr);
    }

    // A finger's tap, and the frame that handles it.
    void press(const std::string& target) {
        tap(target);
        frames(1);
    }

    // From the main menu through the garage to the multiplayer panel, as a player goes.
    void toRaces() {
        press("playGame()");
        press("after_car_selection()");
        press("multi_player_mode_selection()");
        press("showSinglePlayerPanel()");
        ASSERT_TRUE(menu->multiplayer_level_selection->activeSelf());
    }

    // The back key pressed and let go.
    void backKey() {
        holdKey(engine::Key::Escape, 0.1);
        frames(1);
    }

    bool raceOpen(int index) const {
        const engine::SceneObject& card = *menu->levelsMultiPlayer.at(index);
        return card.transform().child(grid::kUnlockedFace)->activeSelf() &&
               !card.transform().child(grid::kLockBadge)->activeSelf();
    }
    bool raceMarked(int index) const {
        return menu->levelsMultiPlayer.at(index)
            ->transform()
            .child(grid::kSelectedMark)
            ->activeSelf();
    }
    static std::string race(int index) {
        return "select_level_multiplayer(" + std::to_string(index) + ")";
    }

    MenuManager* menu = nullptr;
};

TEST_F(RaceEntryTest, ThePlayerPicksARaceMeetsARivalAndTheRaceStarts) {
    openMenu();
    toRaces();
    ASSERT_EQ(menu->levelsMultiPlayer.size(), 10u);
    EXPECT_TRUE(raceOpen(0));
    EXPECT_FALSE(raceOpen(1));

    press(race(0));
    EXPECT_EQ(prefs.getInt(game::keys::CurrentLvlMultiPlayer), 0);
    EXPECT_TRUE(raceMarked(0));
    press("Load_level()");

    ASSERT_TRUE(menu->loadingMultiPlayer->activeSelf());
    EXPECT_FALSE(menu->multiplayer_level_selection->activeSelf());
    EXPECT_EQ(MenuManager::singleModeIntValue, game::mode::AiRace);
    const game::ProfileScript& plate = *menu->profile;
    EXPECT_EQ(menu->multiplayerRaceTitle->text, "RACE 1");
    EXPECT_EQ(plate.PlayerNameOnMP->text, "Rin");
    EXPECT_EQ(plate.PlayerAvatarOnMP->sprite, "avatar2");
    // A rival from the list, wearing another face than the player's.
    EXPECT_NE(std::find(plate.AINames.begin(), plate.AINames.end(), plate.AINameOnMP->text),
              plate.AINames.end())
        << plate.AINameOnMP->text;
    EXPECT_FALSE(plate.AIAvatarOnMP->sprite.empty());
    EXPECT_NE(plate.AIAvatarOnMP->sprite, "avatar2");

    // The bar fills in about two seconds and hands over to the race.
    runFor(1.5);
    EXPECT_EQ(runtime->activeSceneName(), "MainMenu");
    runFor(1.0);
    EXPECT_EQ(runtime->activeSceneName(), "GamePlay");
    EXPECT_EQ(MenuManager::singleModeIntValue, game::mode::AiRace);
    EXPECT_EQ(prefs.getInt(game::keys::CurrentLvlMultiPlayer), 0);
}

TEST_F(RaceEntryTest, RacesOpenOneAfterAnotherAndALockedOneCannotStart) {
    prefs.setInt(game::keys::LevelCompleteMultiPlayer, 3);
    openMenu();
    toRaces();
    // Three races won: races 1 to 4 open, the fourth chosen for the player.
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(raceOpen(i), i <= 3) << "race " << i + 1;
    EXPECT_TRUE(raceMarked(3));
    EXPECT_EQ(prefs.getInt(game::keys::CurrentLvlMultiPlayer), 3);

    press(race(1));
    EXPECT_EQ(prefs.getInt(game::keys::CurrentLvlMultiPlayer), 1);
    EXPECT_TRUE(raceMarked(1));
    EXPECT_FALSE(raceMarked(3));

    // Race 5 is locked: the tap lands and only says so.
    press(race(4));
    EXPECT_TRUE(menu->racelockedmsg->activeSelf());
    EXPECT_EQ(prefs.getInt(game::keys::CurrentLvlMultiPlayer), 1);
    runFor(MenuManager::kLevelLockedMsgDelay + 0.2);
    EXPECT_FALSE(menu->racelockedmsg->activeSelf());

    // A key left pointing past the races won starts nothing either.
    prefs.setInt(game::keys::CurrentLvlMultiPlayer, 6);
    press("Load_level()");
    EXPECT_TRUE(menu->racelockedmsg->activeSelf());
    EXPECT_FALSE(menu->loadingMultiPlayer->activeSelf());
    EXPECT_TRUE(menu->multiplayer_level_selection->activeSelf());
    runFor(3.0);
    EXPECT_EQ(runtime->activeSceneName(), "MainMenu");

    press(race(2));
    press("Load_level()");
    EXPECT_TRUE(menu->loadingMultiPlayer->activeSelf());
    EXPECT_EQ(menu->multiplayerRaceTitle->text, "RACE 3");
}

// A mode looked at earlier, left by going back, does not turn the race into that mode's level.
TEST_F(RaceEntryTest, AModeLookedAtBeforeBackingOutGivesWayToTheRace) {
    prefs.setInt(game::keys::LevelComplete, 4);  // the challenge mode is open
    openMenu();
    press("playGame()");
    press("after_car_selection()");
    press("single_player_mode_selection()");
    press("showSinglePlayerPanel()");
    press("single_player_all_modes_btns(3)");
    ASSERT_EQ(MenuManager::singleModeIntValue, game::mode::Challenge);
    press("modes_back()");
    press("store_back()");
    ASSERT_TRUE(menu->menu->activeSelf());

    toRaces();
    press("Load_level()");
    EXPECT_TRUE(menu->loadingMultiPlayer->activeSelf());
    EXPECT_FALSE(menu->loading->activeSelf());
    EXPECT_EQ(MenuManager::singleModeIntValue, game::mode::AiRace);
}

// Back from the loading panel and from the race grid, by button and by the back key.
TEST_F(RaceEntryTest, EveryRaceScreenHasAWayBack) {
    openMenu();
    toRaces();
    press("Load_level()");
    ASSERT_TRUE(menu->loadingMultiPlayer->activeSelf());
    backKey();
    EXPECT_FALSE(menu->loadingMultiPlayer->activeSelf());
    EXPECT_TRUE(menu->multiplayer_level_selection->activeSelf());
    EXPECT_EQ(MenuManager::singleModeIntValue, game::mode::None);

    backKey();
    EXPECT_FALSE(menu->multiplayer_level_selection->activeSelf());
    EXPECT_TRUE(menu->single_player_modes_panel->activeSelf());

    press("showSinglePlayerPanel()");
    press("Load_level()");
    press("loading_back()");
    EXPECT_TRUE(menu->multiplayer_level_selection->activeSelf());
    press("multiplayer_back()");
    EXPECT_TRUE(menu->single_player_modes_panel->activeSelf());

    // Going back does not spoil the next start: the bar runs again and hands over in race mode.
    press("showSinglePlayerPanel()");
    press("Load_level()");
    runFor(2.5);
    EXPECT_EQ(runtime->activeSceneName(), "GamePlay");
    EXPECT_EQ(MenuManager::singleModeIntValue, game::mode::AiRace);
}

}  // namespace
