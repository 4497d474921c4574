// The statics that carry state across scene loads, and the instances that end with their scene.
#include <gtest/gtest.h>

#include "gameplay/GameManager.h"
#include "gameplay/PlayerCar.h"
#include "menu/MenuManager.h"
#include "store/Progress.h"
#include "support/RuntimeFixture.h"

namespace {

engine::SceneRegistry flowScenes() {
    engine::SceneRegistry scenes;
    scenes.add("MainMenu",
               [](engine::Scene& s) { s.create("MenuManager").add<game::MenuManager>(); });
    scenes.add("GamePlay", [](engine::Scene& s) {
        s.create("GameManager").add<game::GameManager>();
        s.create("PlayerCar").add<game::PlayerCar>();
    });
    return scenes;
}

class SharedStaticsTest : public testing_support::RuntimeFixture {
protected:
    SharedStaticsTest() : RuntimeFixture(flowScenes()) {}
};

TEST_F(SharedStaticsTest, StaticsSurviveLoadsAndInstancesEndWithTheirScene) {
    ASSERT_TRUE(runtime->loadSceneNow("MainMenu"));
    EXPECT_NE(game::MenuManager::instance, nullptr);
    game::MenuManager::singleModeIntValue = game::mode::BusStunt;
    game::MenuManager::modeselectionInt = 1;

    runtime->loadScene("GamePlay");
    frames(2);
    EXPECT_EQ(game::MenuManager::instance, nullptr);
    EXPECT_EQ(game::MenuManager::singleModeIntValue, game::mode::BusStunt);
    EXPECT_EQ(game::MenuManager::modeselectionInt, 1);
    ASSERT_NE(game::PlayerCar::instance, nullptr);
    EXPECT_EQ(game::PlayerCar::counterCheck, 100);
    EXPECT_NE(game::GameManager::instance, nullptr);
    game::PlayerCar::counterCheck = 99;
    game::GameManager::cash_double = true;  // nothing but a new manager resets it

    runtime->loadScene("MainMenu");
    frames(1);
    EXPECT_EQ(game::PlayerCar::instance, nullptr);
    EXPECT_EQ(game::GameManager::instance, nullptr);
    EXPECT_EQ(game::PlayerCar::counterCheck, 99);
    EXPECT_TRUE(game::GameManager::cash_double);
    // A fresh menu manager starts with no mode and no mode group chosen.
    EXPECT_EQ(game::MenuManager::singleModeIntValue, game::mode::None);
    EXPECT_EQ(game::MenuManager::modeselectionInt, 0);
}

}  // namespace
