// A won level of the real gameplay scene pays its reward when the win is handled, with the
// progress, so a game stopped during the closing cut scene keeps both; the win panel shows the
// same figures later, and a balance near the int limit stops there.
#include <cstdint>
#include <limits>
#include <string>

#include "gameplay/GameManagerFixture.h"
#include "scenes/GamePlayScene.h"
#include "store/Keys.h"

namespace gameplay_test {
namespace {

namespace keys = game::keys;
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

engine::SceneRegistry gamePlayScenes() {
    engine::SceneRegistry scenes = sceneNames();
    scenes.add("GamePlay", game::buildGamePlayScene);
    return scenes;
}

class WinRewardTest : public GameManagerFixture {
protected:
    WinRewardTest() : GameManagerFixture(gamePlayScenes()) {}

    // The third career level, won: the car's finish rule raises the win signal.
    GameManager& win(int cash) {
        game::MenuManager::singleModeIntValue = game::mode::Career;
        prefs.setInt(keys::CurrentLvl, 2);
        prefs.setInt(keys::LevelComplete, 2);
        prefs.setInt(keys::TotalCash, cash);
        EXPECT_TRUE(runtime->loadSceneNow("GamePlay"));
        frames(1);
        GameManager* gm = GameManager::instance;
        EXPECT_NE(gm, nullptr);
        GameManager::winbool = true;
        frames(1);
        return *gm;
    }
};

TEST_F(WinRewardTest, AGameStoppedDuringTheCutSceneKeepsTheProgressAndTheReward) {
    const int reward = win(1000).lvlscore;
    EXPECT_GE(reward, 400);
    EXPECT_LE(reward, 499);
    // The player leaves (or the game ends) before the win panel: the scene is torn down.
    runFor(1.0);
    ASSERT_TRUE(runtime->loadSceneNow("MainMenu"));
    frames(2);
    EXPECT_EQ(prefs.getInt(keys::LevelComplete), 3);
    EXPECT_EQ(prefs.getInt(keys::TotalCash), 1000 + reward);
}

TEST_F(WinRewardTest, ThePanelShowsThePaidRewardAndBalanceAndPaysNoMore) {
    struct Row {
        int cash;
        bool saturates;
    };
    for (const Row r : {Row{1000, false}, Row{0, false}, Row{kMax - 100, true}, Row{kMax, true}}) {
        SCOPED_TRACE(r.cash);
        GameManager& gm = win(r.cash);
        const int reward = gm.lvlscore;
        const int paid = r.saturates ? kMax : r.cash + reward;
        EXPECT_EQ(prefs.getInt(keys::TotalCash), paid);
        runFor(5.1);
        ASSERT_TRUE(gm.gamePlayPanels[4]->activeSelf());
        EXPECT_EQ(prefs.getInt(keys::TotalCash), paid) << "paid once";
        EXPECT_EQ(gm.levelscorewintext->text, std::to_string(reward));
        EXPECT_EQ(gm.totalscorewintext->text, std::to_string(paid));

        // The watched video's doubling pays the doubled part on top, and stops at the limit too.
        gm.doublerewardFun();
        const std::int64_t doubled = std::int64_t{paid} + 2 * reward;
        EXPECT_EQ(prefs.getInt(keys::TotalCash), doubled > kMax ? kMax : doubled);
        EXPECT_EQ(gm.totalscorewintext->text, std::to_string(prefs.getInt(keys::TotalCash)));
    }
}

}  // namespace
}  // namespace gameplay_test
