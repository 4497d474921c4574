// The gameplay scene holds every reference the gameplay manager needs, named and bound as
// scripts and players find them.
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "content/ContentFixture.h"
#include "gameplay/AssetPaths.h"
#include "gameplay/GameManager.h"
#include "gameplay/LevelIntroCue.h"
#include "gameplay/PlayerCar.h"
#include "gameplay/level/RespawnCarGamePlay.h"
#include "menu/MenuManager.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/IndexedName.h"
#include "platform/input/InputState.h"
#include "platform/physics/RigidBody.h"
#include "platform/ui/Button.h"
#include "platform/ui/Tap.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiQuery.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/ControllerSettings.h"
#include "platform/vehicle/FollowCamera.h"
#include "scenes/GamePlayScene.h"
#include "store/Keys.h"
#include "store/Progress.h"
#include "support/Skyway.h"

namespace {

class GamePlaySceneTest : public testing_support::ContentFixture {
protected:
    GamePlaySceneTest() : ContentFixture(testing_support::gamePlayScenes()) {
        engine::ControllerSettings::Instance().reset();
        game::GameManager::winbool = game::GameManager::failbool = false;
    }
    // The first level of a mode may open with an intro; tests of the running level start on
    // the second, where the car is there at once.
    void start(int mode, int levelIndex) {
        game::MenuManager::singleModeIntValue = mode;
        prefs.setInt(game::currentLevelKey(mode), levelIndex);
        ASSERT_TRUE(runtime->loadSceneNow("GamePlay"));
        frames(2);
        ASSERT_NE(game::GameManager::instance, nullptr);
    }
};

TEST_F(GamePlaySceneTest, EveryReferenceOfTheManagerIsFilled) {
    start(game::mode::Career, 1);
    const game::GameManager& gm = *game::GameManager::instance;
    EXPECT_EQ(gm.gamePlayPanels.size(), 6u);
    EXPECT_EQ(gm.allsounds.size(), 12u);
    EXPECT_EQ(gm.skyboxes.size(), 4u);
    EXPECT_GE(gm.musicTracks.size(), 5u);
    EXPECT_EQ(gm.checkpointsaves.size(), 20u);
    EXPECT_EQ(gm.challengepos.size(), 19u);
    EXPECT_EQ(gm.buspo.size(), 20u);
    EXPECT_EQ(gm.parkingpos.size(), 20u);
    EXPECT_EQ(gm.racepos.size(), 10u);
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
    start(game::mode::Career, 1);
    const game::GameManager& gm = *game::GameManager::instance;
    const struct {
        int mode;
        const std::vector<game::GameManager::Object>* points;
    } groups[] = {{game::mode::Career, &gm.checkpointsaves},
                  {game::mode::Challenge, &gm.challengepos},
                  {game::mode::BusStunt, &gm.buspo},
                  {game::mode::Parking, &gm.parkingpos},
                  {game::mode::AiRace, &gm.racepos}};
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
    start(game::mode::Career, 1);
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
                              "showClassicModePopUp()",
                              "GamePlayRespawn()"};
    for (const char* binding : bindings) {
        bool found = false;
        for (const auto& o : scene().objects()) {
            if (const auto* b = o->get<engine::Button>(); b && b->binding == binding) found = true;
        }
        EXPECT_TRUE(found) << binding;
    }
    // The pause button works from the driving panel once the level runs, reached by a tap.
    const auto why = engine::tapButton(*runtime, "allGamePlayButtonsClicks(\"pausebtn\")");
    ASSERT_FALSE(why.has_value()) << *why;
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

// ---- played as a player plays it: keys held, buttons tapped where they are ----

namespace play {

using game::GameManager;
using game::PlayerCar;

glm::vec3 forwardOf(const engine::SceneObject& o) {
    const glm::vec3 f = o.transform().rotation() * glm::vec3{0.0f, 0.0f, 1.0f};
    return glm::normalize(glm::vec3{f.x, 0.0f, f.z});
}

class GamePlayPlayTest : public GamePlaySceneTest {
protected:
    engine::InputState& input() { return engine::InputState::of(*runtime); }
    // A tap that must land, then the frame in which the game answers it.
    void tap(const std::string& target) {
        RuntimeFixture::tap(target);
        frames(1);
    }
    // A level that opens with an intro: skipped, as a player who wants to drive at once does.
    void skipTheIntro() {
        if (!scene().findComponent<game::LevelIntroCue>()) return;
        tap("allGamePlayButtonsClicks(\"skipOnStartbtn\")");
        runFor(2.2);
    }
    // As start(): a second level, driven from its first frame.
    void startMode(int mode, int levelIndex) {
        game::MenuManager::singleModeIntValue = mode;
        if (const auto key = game::currentLevelKey(mode); !key.empty())
            prefs.setInt(key, levelIndex);
        ASSERT_TRUE(runtime->loadSceneNow("GamePlay"));
        frames(2);
        ASSERT_NE(GameManager::instance, nullptr);
    }
    GameManager& gm() { return *GameManager::instance; }
    engine::SceneObject& car() { return *gm().playerCarfff; }
    bool shownNow(const GameManager::Object& o) const { return o && o->activeInHierarchy(); }
    engine::FollowCamera& follow() { return *gm().mainCamera->get<engine::FollowCamera>(); }
    // Puts the car well off the deck (the free plaza is 150 m wide), over the fall volume.
    void pushOffTheTrack() {
        auto* body = car().get<engine::RigidBody>();
        body->setKinematic(true);
        car().transform().setPosition(car().transform().position() + glm::vec3{100.0f, 0.0f, 0.0f});
        body->setKinematic(false);
        body->setVelocity(glm::vec3(0.0f));
    }
};

// Every main-flow mode starts a car that the keys drive: Up takes it several metres forward
// along its heading, Left and Right turn it their own way; in a race too, among the rivals.
TEST_F(GamePlayPlayTest, EveryModeDrivesByHand) {
    const struct {
        int mode;
        float metres;  // at least this far in three seconds of Up
    } rows[] = {{game::mode::Free, 8.0f},      {game::mode::Career, 8.0f},
                {game::mode::Challenge, 8.0f}, {game::mode::BusStunt, 5.0f},
                {game::mode::Parking, 4.0f},   {game::mode::AiRace, 8.0f}};
    for (const auto& r : rows) {
        for (const auto& [key, rightward] :
             {std::pair{engine::Key::Left, false}, std::pair{engine::Key::Right, true}}) {
            SCOPED_TRACE(std::to_string(r.mode) + (rightward ? " right" : " left"));
            startMode(r.mode, 1);
            ASSERT_TRUE(gm().playerCarfff);
            runFor(1.0);  // settles on the deck
            const glm::vec3 from = car().transform().position();
            const glm::vec3 heading = forwardOf(car());
            holdKey(engine::Key::Up, 3.0);
            const float along = glm::dot(car().transform().position() - from, heading);
            EXPECT_GT(along, r.metres);

            const glm::vec3 before = forwardOf(car());
            input().setKeyHeld(engine::Key::Up, true);
            holdKey(key, 0.4);  // short of the barriers and the first hurdle
            input().setKeyHeld(engine::Key::Up, false);
            // The eased wheel is still turned as the key comes up: the car goes on swinging.
            runFor(0.3);
            const glm::vec3 after = forwardOf(car());
            // +x is right: a right turn swings the heading from +z towards +x.
            const float turn = glm::cross(before, after).y;
            const float degrees =
                glm::degrees(std::acos(std::clamp(glm::dot(before, after), -1.0f, 1.0f)));
            EXPECT_GT(degrees, 4.0f);
            EXPECT_EQ(turn > 0.0f, rightward);
            runtime->loadSceneNow("Empty");
        }
    }
}

// Free mode: the objective banner shows, then the 180 s clock runs on screen; nitro widens
// the camera as in every other mode.
TEST_F(GamePlayPlayTest, FreeModeShowsItsObjectiveAndClockAndBoosts) {
    startMode(game::mode::Free, 0);
    runFor(1.2);
    EXPECT_TRUE(shownNow(gm().objectivebarpanel));
    EXPECT_EQ(gm().objectiveText->text, GameManager::kFreeRoamObjective);
    EXPECT_FALSE(shownNow(gm().timerObjForFreeRoam));
    runFor(3.0);
    EXPECT_FALSE(shownNow(gm().objectivebarpanel));
    ASSERT_TRUE(shownNow(gm().timerObjForFreeRoam));
    // Shown a moment ago with 180 s: some 178.3 s are left, and the clock rounds up.
    runFor(1.5);
    const auto* clock = gm().timerObjForFreeRoam->transform().find("timeText")->get<engine::Text>();
    EXPECT_EQ(clock->text, "02:59");

    holdKey(engine::Key::Up, 2.0);
    const float narrow = follow().maximumFOV;
    input().setKeyHeld(engine::Key::Up, true);
    holdKey(engine::Key::N, 0.5);
    input().setKeyHeld(engine::Key::Up, false);
    EXPECT_GT(follow().maximumFOV, narrow + 4.0f);
}

// The plaza's tiles reach under their neighbours, so no wheel ray lands on a bare seam, and a
// car driven with one row of wheels along a seam, across the others, stays on the ground.
TEST_F(GamePlayPlayTest, FreeModeSeamsDoNotThrowTheCar) {
    startMode(game::mode::Free, 0);
    ASSERT_TRUE(gm().gameplaylevelobjshide3);
    std::vector<const engine::SceneObject*> tiles;
    for (const engine::SceneObject* o : gm().gameplaylevelobjshide3->transform().children()) {
        if (o->name().rfind("Plaza", 0) == 0) tiles.push_back(o);
    }
    ASSERT_GT(tiles.size(), 4u);
    int seams = 0;
    for (const auto* a : tiles) {
        for (const auto* b : tiles) {
            const glm::vec3 d = b->transform().position() - a->transform().position();
            // b is a's neighbour in +x or +z: their boxes must overlap along that axis.
            for (int axis : {0, 2}) {
                const int other = 2 - axis;
                if (d[axis] < 1.0f || std::abs(d[other]) > 1.0f || d[axis] > 40.0f) continue;
                ++seams;
                const float reach =
                    0.5f * (a->transform().localScale()[axis] + b->transform().localScale()[axis]);
                EXPECT_GT(reach - d[axis], 0.5f) << a->name() << " and " << b->name();
            }
        }
    }
    EXPECT_GT(seams, 10);

    runFor(1.0);
    auto* body = car().get<engine::RigidBody>();
    const float halfTrack = car().get<engine::CarController>()->trackWidth * 0.5f;
    body->setKinematic(true);
    car().transform().setPosition(car().transform().position() +
                                  glm::vec3{15.0f - halfTrack, 0.0f, 0.0f});
    body->setKinematic(false);
    runFor(1.0);
    const float deck = car().transform().position().y;
    float highest = 0.0f;
    input().setKeyHeld(engine::Key::Up, true);
    for (int frame = 0; frame < 360; ++frame) {
        frames(1);
        highest = std::max(highest, car().transform().position().y - deck);
        EXPECT_LT(body->velocity().y, 1.0f) << "at z " << car().transform().position().z;
    }
    input().setKeyHeld(engine::Key::Up, false);
    EXPECT_GT(car().transform().position().z, 75.0f) << "the run crosses the seams at 15, 45, 75";
    EXPECT_LT(highest, 0.3f);
}

// The environment the player picked dresses the level: its own ground and decor stay, the
// other three go; the ridges follow the level band and each career level shows its landmark.
TEST_F(GamePlayPlayTest, TheChosenEnvironmentDressesTheLevel) {
    const char* kinds[] = {"mountain", "snow", "desert", "city"};
    for (int env = 0; env < 4; ++env) {
        SCOPED_TRACE(env);
        prefs.setInt(game::keys::env, env);
        startMode(game::mode::Career, 12);
        engine::SceneObject* decor = scene().find("allOtherLvls", true);
        ASSERT_NE(decor, nullptr);
        EXPECT_TRUE(decor->activeInHierarchy());
        ASSERT_EQ(decor->transform().childCount(), 1) << "the other environments stay";
        engine::SceneObject& kept = *decor->transform().child(0);
        EXPECT_TRUE(kept.activeInHierarchy());
        EXPECT_NE(kept.transform().find(std::string(kinds[env]) + "0"), nullptr);
        EXPECT_NE(kept.transform().find("ground"), nullptr);
        // Level index 12 is in the band of ridge set 1.
        EXPECT_NE(scene().find("Mountain[1]", true), nullptr);
        for (int other : {0, 2, 3})
            EXPECT_EQ(scene().find(engine::indexedName("Mountain", other), true), nullptr);
        for (int level = 0; level < 20; ++level) {
            const auto* landmark = scene().find(engine::indexedName("environmentlvl", level), true);
            ASSERT_NE(landmark, nullptr);
            EXPECT_EQ(landmark->activeSelf(), level == 12);
        }
        runtime->loadSceneNow("Empty");
    }
}

// Giving up from the pause panel ends the level as failed, and the fail panel says so.
TEST_F(GamePlayPlayTest, GivingUpFromThePausePanelFailsTheLevel) {
    startMode(game::mode::Career, 1);
    tap("allGamePlayButtonsClicks(\"pausebtn\")");
    tap("GamePlayRespawn()");
    frames(1);
    EXPECT_TRUE(shownNow(gm().gamePlayPanels[5]));
    EXPECT_EQ(gm().failReasonText->text, game::RespawnCarGamePlay::kGaveUp);
    tap("allGamePlayButtonsClicks(\"retartbtn\")");
    EXPECT_EQ(runtime->clock().timeScale(), 1.0f);
}

// On the last level of the career and challenge rows the fail panel offers no skip, since no
// level comes after it; on the one before, the skip is there.
TEST_F(GamePlayPlayTest, NoSkipIsOfferedOnTheLastLevel) {
    const struct {
        int mode;
        int level;
        bool offered;
    } rows[] = {{game::mode::Career, 18, true},
                {game::mode::Career, 19, false},
                {game::mode::Challenge, 18, false}};
    for (const auto& r : rows) {
        SCOPED_TRACE(std::to_string(r.mode) + " " + std::to_string(r.level));
        startMode(r.mode, r.level);
        tap("allGamePlayButtonsClicks(\"pausebtn\")");
        tap("GamePlayRespawn()");
        frames(1);
        ASSERT_TRUE(shownNow(gm().gamePlayPanels[5]));
        const auto why = engine::tapButton(*runtime, "level_skip()");
        EXPECT_EQ(!why.has_value(), r.offered) << why.value_or("");
        runtime->loadSceneNow("Empty");
    }
}

// A fall on career level 15 after its last checkpoint (after a bend of 60 degrees) respawns the car
// at the checkpoint facing along the route, not the way the start faced.
TEST_F(GamePlayPlayTest, ACheckpointRespawnFacesAlongTheRoute) {
    startMode(game::mode::Career, 14);  // by index: level 15
    skipTheIntro();
    runFor(0.5);
    engine::SceneObject* gate = nullptr;
    for (const auto& o : scene().objects()) {
        if (o->compareTag("SavePoint")) gate = o.get();
    }
    ASSERT_NE(gate, nullptr);
    const glm::vec3 route = forwardOf(*gate);
    ASSERT_LT(std::abs(glm::dot(route, forwardOf(*gm().checkpointsave))), 0.6f);
    // Drive through the gate: put the car just before it, moving along the route.
    auto* body = car().get<engine::RigidBody>();
    body->setKinematic(true);
    car().transform().setPositionAndRotation(
        gate->transform().position() - route * 6.0f + glm::vec3{0.0f, 0.8f, 0.0f},
        gate->transform().rotation());
    body->setKinematic(false);
    holdKey(engine::Key::Up, 2.0);
    ASSERT_FALSE(gate->activeSelf()) << "the checkpoint was not reached";

    // Off the side of the deck (not along it, where more track lies).
    body->setKinematic(true);
    car().transform().setPosition(car().transform().position() +
                                  glm::cross(route, glm::vec3{0, 1, 0}) * 100.0f);
    body->setKinematic(false);
    body->setVelocity(glm::vec3(0.0f));
    runFor(3.0);
    EXPECT_EQ(PlayerCar::counterCheck, PlayerCar::kStartLives - 1);
    const glm::vec3 respawn = gate->transform().child(0)->transform().position();
    EXPECT_LT(glm::distance(car().transform().position(), respawn), 2.0f);
    EXPECT_GT(glm::dot(forwardOf(car()), route), 0.95f);
    // And it drives on along the route rather than off the edge.
    const glm::vec3 from = car().transform().position();
    holdKey(engine::Key::Up, 2.0);
    EXPECT_GT(glm::dot(car().transform().position() - from, route), 5.0f);
    EXPECT_EQ(PlayerCar::counterCheck, PlayerCar::kStartLives - 1);
}

// Driven through the finish gate: the "FINISHED!" banner shows, and goes when the win panel
// comes up, so it never covers the panel's title.
TEST_F(GamePlayPlayTest, TheWinBannerMakesWayForTheWinPanel) {
    startMode(game::mode::Career, 1);
    runFor(0.5);
    engine::SceneObject* finish = scene().find("EndPoint", true);
    ASSERT_NE(finish, nullptr);
    const glm::vec3 route = forwardOf(*finish);
    auto* body = car().get<engine::RigidBody>();
    body->setKinematic(true);
    car().transform().setPositionAndRotation(
        finish->transform().position() - route * 8.0f + glm::vec3{0.0f, 0.8f, 0.0f},
        finish->transform().rotation());
    body->setKinematic(false);
    holdKey(engine::Key::Up, 2.0);
    runFor(1.0);  // the banner shows a second after the gate
    EXPECT_TRUE(shownNow(gm().winbarpanel));
    runFor(8.0);
    ASSERT_TRUE(shownNow(gm().gamePlayPanels[4]));
    EXPECT_FALSE(shownNow(gm().winbarpanel));
}

// A fall that no checkpoint catches (parking, free mode, no lives left) fails the level: the
// fail panel says why, the sound stays on, and restart and home both work.
TEST_F(GamePlayPlayTest, AFallWithNoCheckpointFailsTheLevelAndSaysWhy) {
    const struct {
        int mode;
        int lives;
        std::string_view reason;
        const char* leaveBy;
        const char* scene;
    } rows[] = {
        {game::mode::Parking, PlayerCar::kStartLives, PlayerCar::kFellOff, "retartbtn", "GamePlay"},
        {game::mode::Free, PlayerCar::kStartLives, PlayerCar::kFellOff, "homebtn", "MainMenu"},
        {game::mode::Career, 0, PlayerCar::kNoLivesLeft, "homebtn", "MainMenu"}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.mode);
        startMode(r.mode, 0);
        skipTheIntro();
        runFor(0.5);
        PlayerCar::counterCheck = r.lives;
        pushOffTheTrack();
        runFor(6.0);
        ASSERT_TRUE(shownNow(gm().gamePlayPanels[5]));
        EXPECT_EQ(gm().failReasonText->text, r.reason);
        EXPECT_EQ(gm().losebarText->text, r.reason) << "the banner over the fall says it too";
        EXPECT_FALSE(shownNow(gm().losebarpanel)) << "the banner covers the panel's title";
        EXPECT_FLOAT_EQ(engine::AudioMixer::of(*runtime).volume(), 1.0f);
        tap(std::string("allGamePlayButtonsClicks(\"") + r.leaveBy + "\")");
        EXPECT_EQ(runtime->activeScene().name(), r.scene);
        EXPECT_FLOAT_EQ(runtime->clock().timeScale(), 1.0f);
        EXPECT_FLOAT_EQ(engine::AudioMixer::of(*runtime).volume(), 1.0f);
        runtime->loadSceneNow("Empty");
    }
}

}  // namespace play

// Through the real game: free mode and the AI race, each from its start to the way home.
TEST(GamePlayScriptTest, FreeModeAndTheAiRaceReachTheirWayHome) {
    const struct {
        const char* mode;
        const char* script;
    } runs[] = {{"1", "free_mode.skw"}, {"6", "ai_race.skw"}};
    for (const auto& r : runs) {
        const auto dir = std::filesystem::temp_directory_path() /
                         ("skyway-gameplay-" + std::to_string(::getpid()) + "-" + r.mode);
        const auto run = testing_support::skyway(
            "--headless --data-dir " + dir.string() + " --mode " + r.mode + " --script " +
            SKYWAY_SOURCE_DIR "/tests/scenes/scripts/" + r.script);
        std::filesystem::remove_all(dir);
        EXPECT_EQ(run.status, 0) << run.out;
        EXPECT_EQ(run.out.find("FAIL"), std::string::npos) << run.out;
    }
}

}  // namespace
