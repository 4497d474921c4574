// The gameplay scene holds every reference the gameplay manager needs, named and bound as
// scripts and players find them.
#include <string>

#include <gtest/gtest.h>

#include "content/ContentFixture.h"
#include "gameplay/AssetPaths.h"
#include "gameplay/GameManager.h"
#include "gameplay/PlayerCar.h"
#include "menu/MenuManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiQuery.h"
#include "platform/vehicle/ControllerSettings.h"
#include "scenes/GamePlayScene.h"
#include "store/Keys.h"
#include "store/Progress.h"

namespace {

class GamePlaySceneTest : public testing_support::ContentFixture {
protected:
    GamePlaySceneTest() : ContentFixture(testing_support::gamePlayScenes()) {
        engine::ControllerSettings::Instance().reset();
        game::GameManager::winbool = game::GameManager::failbool = false;
    }
    void start(int mode, int levelIndex) {
        game::MenuManager::singleModeIntValue = mode;
        prefs.setInt(game::currentLevelKey(mode), levelIndex);
        ASSERT_TRUE(runtime->loadSceneNow("GamePlay"));
        frames(2);
        ASSERT_NE(game::GameManager::instance, nullptr);
    }
};

TEST_F(GamePlaySceneTest, EveryReferenceOfTheManagerIsFilled) {
    start(game::mode::Career, 0);
    const game::GameManager& gm = *game::GameManager::instance;
    EXPECT_EQ(gm.gamePlayPanels.size(), 6u);
    EXPECT_EQ(gm.allsounds.size(), 12u);
    EXPECT_EQ(gm.skyboxes.size(), 4u);
    EXPECT_GE(gm.musicTracks.size(), 5u);
    EXPECT_EQ(gm.checkpointsaves.size(), 20u);
    EXPECT_EQ(gm.challengepos.size(), 19u);
    EXPECT_EQ(gm.buspo.size(), 20u);
    EXPECT_EQ(gm.parkingpos.size(), 20u);
    for (const auto* refs :
         {&gm.gamePlayPanels, &gm.allsounds, &gm.checkpointsaves, &gm.endcutcnes}) {
        for (const auto& r : *refs)
            EXPECT_TRUE(r);
    }
    for (const bool filled : {bool(gm.mainCamera),
                              bool(gm.carDragPanel),
                              bool(gm.levelnumbertxt),
                              bool(gm.showLives),
                              bool(gm.totalscorewintext),
                              bool(gm.levelscorewintext),
                              bool(gm.currentlvlnowin),
                              bool(gm.totalscorefailtext),
                              bool(gm.currentlvlnofail),
                              bool(gm.afterrewardtxt),
                              bool(gm.video_not_available),
                              bool(gm.showtxtunlockmode),
                              bool(gm.showclassicUnlockPopUp),
                              bool(gm.respawnpanel),
                              bool(gm.checkpointsave),
                              bool(gm.controlbuttonspanel),
                              bool(gm.winbarpanel),
                              bool(gm.losebarpanel),
                              bool(gm.objectivebarpanel),
                              bool(gm.cameraflash),
                              bool(gm.checkpointtextshow),
                              bool(gm.crackshammer),
                              bool(gm.smokehammer),
                              bool(gm.fireworkfinish),
                              bool(gm.timerObjForFreeRoam),
                              bool(gm.skipbtn),
                              bool(gm.nosParticle),
                              bool(gm.button_select),
                              bool(gm.steering_select),
                              bool(gm.tilt_select),
                              bool(gm.freemodelvlgui),
                              bool(gm.freemodelifegui),
                              bool(gm.freemodeheli),
                              bool(gm.gameplayenvobjshide2),
                              bool(gm.audioSource)}) {
        EXPECT_TRUE(filled);
    }
    // Elements of array fields are named field[i].
    EXPECT_NE(scene().find("gamePlayPanels[4]", true), nullptr);
    EXPECT_NE(scene().find("checkpointsaves[19]", true), nullptr);
    EXPECT_NE(scene().find("allsounds[11]", true), nullptr);
}

TEST_F(GamePlaySceneTest, SpawnPointsAreTheLevelsOwnStartPoses) {
    start(game::mode::Career, 0);
    const game::GameManager& gm = *game::GameManager::instance;
    const struct {
        int mode;
        const std::vector<game::GameManager::Object>* points;
    } groups[] = {{game::mode::Career, &gm.checkpointsaves},
                  {game::mode::Challenge, &gm.challengepos},
                  {game::mode::BusStunt, &gm.buspo},
                  {game::mode::Parking, &gm.parkingpos}};
    for (const auto& g : groups) {
        for (std::size_t i = 0; i < g.points->size(); ++i) {
            const auto level = load(*game::levelAssetPath(g.mode, static_cast<int>(i) + 1));
            ASSERT_TRUE(level && level->startPose());
            const glm::vec3 d =
                (*g.points)[i]->transform().position() - level->startPose()->position;
            EXPECT_LT(glm::length(d), 1e-3f) << g.mode << " " << i;
        }
    }
}

TEST_F(GamePlaySceneTest, ButtonsAreBoundToTheManagersHandlers) {
    start(game::mode::Career, 0);
    const char* bindings[] = {"allGamePlayButtonsClicks(\"pausebtn\")",
                              "allGamePlayButtonsClicks(\"resumebtn\")",
                              "allGamePlayButtonsClicks(\"retartbtn\")",
                              "allGamePlayButtonsClicks(\"homebtn\")",
                              "allGamePlayButtonsClicks(\"nextbtn\")",
                              "allGamePlayButtonsClicks(\"respawnbtn\")",
                              "allGamePlayButtonsClicks(\"respawnpanelclick\")",
                              "allGamePlayButtonsClicks(\"skipOnStartbtn\")",
                              "cashDouble()",
                              "level_skip()",
                              "NosDown()",
                              "sound_on()",
                              "sound_off()",
                              "Set_controls(0)",
                              "Set_controls(1)",
                              "Set_controls(2)",
                              "PlayNextTrack()",
                              "Stopradio()",
                              "showClassicModePopUp()"};
    for (const char* binding : bindings) {
        bool found = false;
        for (const auto& o : scene().objects()) {
            if (const auto* b = o->get<engine::Button>(); b && b->binding == binding) found = true;
        }
        EXPECT_TRUE(found) << binding;
    }
    // The pause button works from the driving panel once the level runs.
    engine::Button* pause = engine::findButton(*runtime, "allGamePlayButtonsClicks(\"pausebtn\")");
    ASSERT_NE(pause, nullptr);
    EXPECT_TRUE(pause->click());
    EXPECT_TRUE(game::GameManager::instance->gamePlayPanels[3]->activeSelf());
    EXPECT_FLOAT_EQ(runtime->clock().timeScale(), 0.000001f);
}

TEST_F(GamePlaySceneTest, TheCareerCarStartsAtItsSpawnPointWithTheFollowCameraOnIt) {
    start(game::mode::Career, 3);
    const game::GameManager& gm = *game::GameManager::instance;
    ASSERT_TRUE(gm.playerCarfff);
    EXPECT_EQ(gm.playerCarfff->name(), "Car1final");
    EXPECT_NE(game::PlayerCar::instance, nullptr);
    EXPECT_LT(glm::length(gm.playerCarfff->transform().position() -
                          gm.checkpointsaves[3]->transform().position()),
              1.0f);
    EXPECT_EQ(gm.levelnumbertxt->text, "4");
}

}  // namespace
