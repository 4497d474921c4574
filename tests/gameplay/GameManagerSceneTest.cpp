// A career level run through the whole gameplay scene: start, pause, failure and restart by
// the scene's own buttons.
#include "gameplay/GameManagerFixture.h"
#include "platform/ui/Tap.h"
#include "scenes/GamePlayScene.h"
#include "store/Keys.h"

namespace gameplay_test {
namespace {

engine::SceneRegistry gamePlayScenes() {
    engine::SceneRegistry scenes = sceneNames();
    scenes.add("GamePlay", game::buildGamePlayScene);
    return scenes;
}

class GameManagerSceneTest : public GameManagerFixture {
protected:
    GameManagerSceneTest() : GameManagerFixture(gamePlayScenes()) {}

    // Taps the button bound to allGamePlayButtonsClicks(name) at its centre, as a finger
    // would; the tap must reach it.
    void press(const std::string& name) {
        const auto why = engine::tapButton(*runtime, "allGamePlayButtonsClicks(\"" + name + "\")");
        ASSERT_FALSE(why.has_value()) << name << ": " << *why;
        frames(1);
    }
};

TEST_F(GameManagerSceneTest, CareerLevelRunsThroughTheScenesButtons) {
    game::MenuManager::singleModeIntValue = game::mode::Career;
    prefs.setInt(game::keys::CurrentLvl, 2);
    ASSERT_TRUE(runtime->loadSceneNow("GamePlay"));
    frames(1);

    GameManager* gm = GameManager::instance;
    ASSERT_NE(gm, nullptr);
    ASSERT_TRUE(gm->playerCarfff);
    EXPECT_TRUE(gm->carController);
    EXPECT_EQ(gm->levelnumbertxt->text, "3");
    EXPECT_EQ(adRequests("ShowAdmobSmallBanner"), 1);

    press("pausebtn");
    EXPECT_FLOAT_EQ(timeScale(), 0.000001f);
    EXPECT_TRUE(gm->gamePlayPanels[3]->activeSelf());
    press("resumebtn");
    EXPECT_FLOAT_EQ(timeScale(), 1.0f);

    gm->failbooldelay();
    frames(1);
    EXPECT_TRUE(gm->gamePlayPanels[5]->activeSelf());
    EXPECT_EQ(analytics->count("lvl_stunt_3_fail"), 1);

    press("retartbtn");
    frames(2);
    EXPECT_EQ(runtime->activeSceneName(), "GamePlay");
    ASSERT_NE(GameManager::instance, nullptr);
    EXPECT_TRUE(GameManager::instance->playerCarfff) << "the restarted level has its car";
    EXPECT_FALSE(GameManager::failbool);
}

}  // namespace
}  // namespace gameplay_test
