// The complete and fail panels, progress and cash, the result and pause buttons, settings and
// respawn at the last checkpoint.
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "garageflow/play/FinalSceneFixture.h"
#include "platform/physics/RigidBody.h"
#include "platform/ui/UiQuery.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/FollowCamera.h"

namespace {

using testing_support::FinalSceneFixture;

// Ends levels by calling the manager directly and works the panels by tapping buttons found
// through their bindings, then checks panels, preferences, time scale and volume. Results, pause
// and settings all freeze time and mute the sound, and each way out has to undo that, so both
// values are read after nearly each step. Preferences last through repeated open() calls within a
// test, so the table-driven tests reset or measure them per case.
class GamePlayManagerResultsTest : public FinalSceneFixture {
protected:
    // Finds a button by the text of the call bound to it, such as "respawnCar(respawnButton)".
    engine::Button& button(const std::string& binding) {
        engine::Button* b = engine::findButton(*runtime, binding);
        EXPECT_NE(b, nullptr) << binding;
        return *b;
    }
};

TEST_F(GamePlayManagerResultsTest, CompleteIsHandledOnceAndPaysCash) {
    // A known starting balance, so the reward can be worked out as the difference.
    prefs.setInt(game::keys::TotalEarning, 1000);
    open(1, 3);
    gm().LevelComplete();
    EXPECT_TRUE(gm().LevelCompletePanel->activeSelf());
    EXPECT_TRUE(gm().gamecompletenormal->activeSelf());
    EXPECT_FALSE(gm().gamecompletedemo->activeSelf());
    EXPECT_FLOAT_EQ(timeScale(), 0.000001f);
    EXPECT_FLOAT_EQ(volumeLevel(), 0.0f);
    // The reward varies from 400 to 499, so the test keeps the amount actually paid and compares
    // the label and the later total with it.
    const int paid = prefs.getInt(game::keys::TotalEarning) - 1000;
    EXPECT_GE(paid, 400);
    EXPECT_LE(paid, 499);
    EXPECT_EQ(gm().rewardText->text, "+" + std::to_string(paid));
    EXPECT_EQ(prefs.getInt(game::keys::LevelsCompletedMode1), 3);

    // A second call must not pay again.
    gm().LevelComplete();
    EXPECT_EQ(prefs.getInt(game::keys::TotalEarning), 1000 + paid);
    // The total's label is checked a frame later, unlike the reward's, which is read at once.
    frames(1);
    EXPECT_EQ(gm().totalcoinsonlevelwin->text, std::to_string(1000 + paid));
}

TEST_F(GamePlayManagerResultsTest, CashNearTheIntLimitStopsThere) {
    constexpr int kMax = std::numeric_limits<int>::max();
    // From kMax - 400 even the smallest reward lands exactly on the limit, and larger ones would
    // pass it. The other two values would overflow a plain int sum with any reward.
    for (const int cash : {kMax - 400, kMax - 1, kMax}) {
        SCOPED_TRACE(cash);
        prefs.setInt(game::keys::TotalEarning, cash);
        open(1, 3);
        gm().LevelComplete();
        EXPECT_EQ(prefs.getInt(game::keys::TotalEarning), kMax);
        // Reaching the cash limit must not stop the progress from being recorded.
        EXPECT_EQ(prefs.getInt(game::keys::LevelsCompletedMode1), 3);
        frames(1);
        EXPECT_EQ(gm().totalcoinsonlevelwin->text, std::to_string(kMax));
    }
}

TEST_F(GamePlayManagerResultsTest, ProgressRisesOnlyOnOpenLevels) {
    const struct {
        const char* what;
        int mode;
        int level;
        // Progress stored for the case's own mode before the win.
        int storedBefore;
        // Goes into tamperary_level; 1 marks a one-time level, which has no next button and
        // records no progress.
        int oneTime;
        int storedAfter;
        // The Unlockmode2 value expected after the win: 1 only for level 100 of mode 1 and level
        // 10 of mode 2.
        int unlocked;
    } cases[] = {
        {"first win", 1, 1, 0, 0, 1, 0},
        {"a replay never lowers", 1, 2, 50, 0, 50, 0},
        {"a one-time level records nothing", 1, 99, 40, 1, 40, 0},
        {"the last mode-1 level unlocks", 1, 100, 99, 0, 100, 1},
        {"mode 2 counts apart", 2, 9, 3, 0, 9, 0},
        {"the last mode-2 level unlocks", 2, 10, 9, 0, 10, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto key =
            c.mode == 1 ? game::keys::LevelsCompletedMode1 : game::keys::LevelsCompletedMode2;
        // Both counters are cleared first and the case's own one is set after, since `key` is one
        // of the two and would otherwise be wiped.
        prefs.setInt(game::keys::LevelsCompletedMode1, 0);
        prefs.setInt(game::keys::LevelsCompletedMode2, 0);
        prefs.setInt(key, c.storedBefore);
        prefs.setInt(game::keys::tamperary_level, c.oneTime);
        prefs.setInt(game::keys::Unlockmode2, 0);
        // Cash builds up from case to case, so each win is measured from the balance just before
        // it.
        const int cash = prefs.getInt(game::keys::TotalEarning);
        open(c.mode, c.level);
        EXPECT_EQ(gm().nextbtn->activeSelf(), c.oneTime == 0);
        gm().LevelComplete();
        // Progress keeps the higher number: winning level 2 with 50 stored leaves 50, and winning
        // level 9 with 3 stored gives 9.
        EXPECT_EQ(prefs.getInt(key), c.storedAfter);
        EXPECT_EQ(prefs.getInt(game::keys::Unlockmode2), c.unlocked);
        EXPECT_GE(prefs.getInt(game::keys::TotalEarning), cash + 400);
    }
}

TEST_F(GamePlayManagerResultsTest, GuidedLevelShowsItsOwnCompletePanel) {
    open(1, 1, true);
    gm().LevelComplete();
    EXPECT_TRUE(gm().gamecompletedemo->activeSelf());
    EXPECT_FALSE(gm().gamecompletenormal->activeSelf());
    // The guided level is opened as level 1 of mode 1 but must not count as a win of it, though it
    // still pays.
    EXPECT_EQ(prefs.getInt(game::keys::LevelsCompletedMode1), 0);
    EXPECT_GE(prefs.getInt(game::keys::TotalEarning), 400);
}

TEST_F(GamePlayManagerResultsTest, FailIsHandledOnce) {
    open(1, 1);
    gm().levelFailed();
    EXPECT_TRUE(gm().levelFailPanel->activeSelf());
    EXPECT_TRUE(Manager::isLevelFailed);
    // Hidden by hand, so a second failure that was handled again would show itself by reopening
    // the panel.
    gm().levelFailPanel->setActive(false);
    gm().levelFailed();
    EXPECT_FALSE(gm().levelFailPanel->activeSelf());
}

TEST_F(GamePlayManagerResultsTest, NextGoesOnOrHome) {
    const struct {
        const char* what;
        int mode;
        int level;
        bool demo;
        const char* scene;
        // The selected level after the tap: one higher when the mode goes on, unchanged when the
        // game goes home.
        int levelAfter;
    } cases[] = {
        {"mode 1 goes on", 1, 3, false, "FinalScene", 4},
        {"mode 1 ends at 100", 1, 100, false, "MainMenu", 100},
        {"mode 2 goes on", 2, 9, false, "FinalScene", 10},
        {"mode 2 ends at 10", 2, 10, false, "MainMenu", 10},
        {"the guided level goes home", 1, 1, true, "MainMenu", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        open(c.mode, c.level, c.demo);
        // Leaves time nearly stopped and the sound muted, which is what makes the two checks after
        // the tap meaningful.
        gm().LevelComplete();
        tap("Next()");
        frames(1);
        EXPECT_EQ(runtime->activeSceneName(), c.scene);
        // Each mode has its own selection static, so the check reads the one that open() wrote.
        EXPECT_EQ(c.mode == 1 ? Selection::mode1lvlno : Selection::newmode1lvlvalues, c.levelAfter);
        // The time scale belongs to the runtime's clock and outlives the scene, so without a reset
        // the next scene would start frozen.
        EXPECT_FLOAT_EQ(timeScale(), 1.0f);
        EXPECT_FLOAT_EQ(volumeLevel(), 1.0f);
        // For the guided level this shows the flag going from 0 to 1, so it is not opened again;
        // the other cases start at 1.
        EXPECT_EQ(prefs.getInt(game::keys::gameDemoCheck), 1);
    }
}

TEST_F(GamePlayManagerResultsTest, RestartReplaysAndHomeLeaves) {
    open(1, 7);
    gm().levelFailed();
    tap("Restart()");
    frames(2);
    EXPECT_EQ(runtime->activeSceneName(), "FinalScene");
    // The level number survives the reload, while the failed flag does not.
    EXPECT_EQ(gm().currentLevel, 7);
    EXPECT_FALSE(Manager::isLevelFailed);
    EXPECT_FLOAT_EQ(timeScale(), 1.0f);

    // Pausing first freezes time, so leaving for the menu has to restore it.
    tap("Pause()");
    tap("mainMenu()");
    frames(1);
    EXPECT_EQ(runtime->activeSceneName(), "MainMenu");
    EXPECT_FLOAT_EQ(timeScale(), 1.0f);
}

TEST_F(GamePlayManagerResultsTest, PauseAndSettingsFreezeAndMute) {
    open(1, 1);
    tap("Pause()");
    EXPECT_TRUE(gm().levelPausePanel->activeSelf());
    EXPECT_FLOAT_EQ(timeScale(), 0.000001f);
    EXPECT_FLOAT_EQ(volumeLevel(), 0.0f);
    tap("Resume()");
    EXPECT_FALSE(gm().levelPausePanel->activeSelf());
    EXPECT_FLOAT_EQ(timeScale(), 1.0f);
    EXPECT_FLOAT_EQ(volumeLevel(), 1.0f);

    tap("settingONoff(\"settingson\")");
    EXPECT_TRUE(scene().find("settingspanel"));
    // Settings freeze at 0.0001 and pause at 0.000001, so the value tells which of the two is in
    // force.
    EXPECT_FLOAT_EQ(timeScale(), 0.0001f);
    EXPECT_FLOAT_EQ(volumeLevel(), 0.0f);
    tap("settingONoff(\"settingsoff\")");
    EXPECT_FALSE(scene().find("settingspanel"));
    EXPECT_FLOAT_EQ(timeScale(), 1.0f);
    EXPECT_FLOAT_EQ(volumeLevel(), 1.0f);
}

TEST_F(GamePlayManagerResultsTest, SettingsFromThePauseCloseBackOntoTheStillPausedLevel) {
    open(1, 1);
    tap("Pause()");
    // Opens the settings on top of a pause, a different button from the one used during play.
    tap("settingsfrompause");
    EXPECT_TRUE(scene().find("settingspanel"));
    tap("settingONoff(\"settingsoff\")");
    EXPECT_FALSE(scene().find("settingspanel"));
    EXPECT_TRUE(gm().levelPausePanel->activeSelf());
    // Back to the pause's own scale: closing the settings must neither start time nor leave their
    // 0.0001 behind.
    EXPECT_FLOAT_EQ(timeScale(), 0.000001f);
    EXPECT_FLOAT_EQ(volumeLevel(), 0.0f);
    tap("Resume()");
    EXPECT_FLOAT_EQ(timeScale(), 1.0f);
    EXPECT_FLOAT_EQ(volumeLevel(), 1.0f);
}

TEST_F(GamePlayManagerResultsTest, SettingsToggleAndStore) {
    open(1, 1);
    auto* engineCar = car().get<engine::CarController>();
    // The store holds 1 for off and 0 for on, so a preference that was never written means sound
    // on.
    gm().Soundbtnclick();  // on -> off
    EXPECT_EQ(prefs.getInt(game::keys::Sound), 1);
    EXPECT_FALSE(gm().soundtick->activeSelf());
    // Muting sets the car's engine volume limit to zero at once, and switching back restores 0.85.
    EXPECT_FLOAT_EQ(engineCar->maxEngineSoundVolume, 0.0f);
    gm().Soundbtnclick();  // off -> on
    EXPECT_EQ(prefs.getInt(game::keys::Sound), 0);
    EXPECT_TRUE(gm().soundtick->activeSelf());
    EXPECT_FLOAT_EQ(engineCar->maxEngineSoundVolume, 0.85f);

    gm().Musicbtnclick();
    EXPECT_EQ(prefs.getInt(game::keys::Music), 1);
    // Music is silenced by switching the source's object off, not by its volume.
    EXPECT_FALSE(gm().musicAudioSource->object().activeSelf());
    gm().Musicbtnclick();
    EXPECT_EQ(prefs.getInt(game::keys::Music), 0);

    // Moving a slider saves it, without touching the source's volume.
    const float before = gm().musicAudioSource->volume;
    gm().musicslider->setValue(0.3f);
    EXPECT_FLOAT_EQ(prefs.getFloat(game::keys::musicset), 0.3f);
    // Moving the slider also sets a companion value to 1, stored as a float.
    EXPECT_FLOAT_EQ(prefs.getFloat(game::keys::musicsetstart), 1.0f);
    EXPECT_FLOAT_EQ(gm().musicAudioSource->volume, before);
    gm().soundslider->setValue(0.6f);
    EXPECT_FLOAT_EQ(prefs.getFloat(game::keys::soundset), 0.6f);
    EXPECT_FLOAT_EQ(prefs.getFloat(game::keys::soundsetstart), 1.0f);

    // Tracks 0..2; the arrows stop at the ends.
    for (int i = 0; i < 4; ++i)
        gm().musiclistright();
    // Four presses on three tracks, one or more past the end, so the index must stop at 2 and not
    // wrap to 0.
    EXPECT_EQ(gm().musicindex, 2);
    EXPECT_EQ(prefs.getInt(game::keys::setaudioindex), 2);
    // The source takes the new track's clip along with the index.
    EXPECT_EQ(gm().musicAudioSource->clip, gm().musicAudioSourcelist[2]);
    for (int i = 0; i < 4; ++i)
        gm().musiclistleft();
    EXPECT_EQ(gm().musicindex, 0);

    gm().controlsChangeInMM("steeringctr");
    EXPECT_EQ(prefs.getInt(game::keys::carcontrols), 1);
    // The choice takes effect at once in the shared settings as well as in the store.
    EXPECT_EQ(engine::ControllerSettings::Instance().mobileInputMode(),
              engine::MobileInputMode::SteeringWheel);
    // A word that names no control scheme leaves the stored choice as it was.
    gm().controlsChangeInMM("sideways");
    EXPECT_EQ(prefs.getInt(game::keys::carcontrols), 1);
    gm().controlsSideChangeInMM("rightcontrl");
    EXPECT_EQ(prefs.getInt(game::keys::sidecontrol), 1);
    gm().controlsSideChangeInMM("leftcontrl");
    EXPECT_EQ(prefs.getInt(game::keys::sidecontrol), 0);
}

TEST_F(GamePlayManagerResultsTest, RespawnNeedsACheckpoint) {
    open(1, 1);
    engine::Button& respawn = button("respawnCar(respawnButton)");
    const glm::vec3 before = car().transform().position();
    tap("respawnCar(respawnButton)");
    frames(1);
    // With no checkpoint reached, the tap must not start the button's cooldown.
    EXPECT_TRUE(respawn.interactable);
    // Half a metre leaves room for the car settling on its wheels during the frame.
    EXPECT_LT(glm::length(car().transform().position() - before), 0.5f);
    EXPECT_FALSE(car().get<engine::RigidBody>()->isKinematic());
}

TEST_F(GamePlayManagerResultsTest, RespawnPutsTheCarOnTheLastCheckpoint) {
    open(1, 1);
    enter("save1");
    // Two checkpoints in turn, so the respawn has to use the later one and not the first.
    enter("save2");
    engine::SceneObject& point = *gm().levelRefSave->transform().find("save2/save2child");
    ASSERT_EQ(Manager::checkpointTransform.get(), &point);

    engine::Button& respawn = button("respawnCar(respawnButton)");
    tap("respawnCar(respawnButton)");
    auto* body = car().get<engine::RigidBody>();
    // Checked before any frame runs: the move happens within the tap.
    EXPECT_LT(glm::length(car().transform().position() - point.transform().position()), 1e-3f);
    // Kinematic means physics does not move the body, so the car stays on the point until the hold
    // ends.
    EXPECT_TRUE(body->isKinematic());
    EXPECT_FALSE(respawn.interactable);
    // The camera is on its spot behind the car at once, not inside it.
    const auto* follow = gm()._camera->get<engine::FollowCamera>();
    ASSERT_NE(follow, nullptr);
    EXPECT_LT(glm::length(gm()._camera->transform().position() - follow->desiredPosition()), 1e-3f);
    EXPECT_GT(glm::length(gm()._camera->transform().position() - car().transform().position()),
              2.0f);

    // The hold is still on at 0.45 s and over by 0.55 s, while the button stays locked for longer
    // and is usable again by 2.05 s.
    runFor(0.45);
    EXPECT_TRUE(body->isKinematic());
    runFor(0.1);
    EXPECT_FALSE(body->isKinematic());
    EXPECT_FALSE(respawn.interactable);
    runFor(1.5);
    EXPECT_TRUE(respawn.interactable);
}

TEST_F(GamePlayManagerResultsTest, GuidedRespawnClearsTheHintsAndRunsTime) {
    open(1, 1, true);
    enter("save1");
    gm().demosettingssubpanels[1]->setActive(true);
    // Sets up by hand the state a guidance hint leaves: its panel open and time almost stopped.
    runtime->clock().setTimeScale(0.0001f);
    gm().respawnCar(gm().respawnButton);
    EXPECT_FALSE(gm().demosettingssubpanels[1]->activeSelf());
    EXPECT_FLOAT_EQ(timeScale(), 1.0f);
    EXPECT_TRUE(logged("quillo checked..."));
}

TEST_F(GamePlayManagerResultsTest, GuidanceAsksForTheBrakeThenLetsGo) {
    open(1, 1, true);
    gm().racepressdemo();
    // The brake hint must come between 4.9 s and 5.1 s after the press.
    runFor(4.9);
    EXPECT_FALSE(gm().demosettingssubpanels[1]->activeSelf());
    runFor(0.2);
    EXPECT_TRUE(gm().demosettingssubpanels[1]->activeSelf());
    // The two hint panels take turns: the brake one is open while the first is closed.
    EXPECT_FALSE(gm().demosettingssubpanels[0]->activeSelf());
    EXPECT_FLOAT_EQ(timeScale(), 0.0001f);
    // The value 2 is stored once the hint has been shown.
    EXPECT_EQ(prefs.getInt(game::keys::racefirsttimepress), 2);
    // Only once: a second press finds the hint dismissed.
    gm().brakepressdemo();
    EXPECT_FALSE(gm().demosettingssubpanels[1]->activeSelf());
    EXPECT_FLOAT_EQ(timeScale(), 1.0f);
    gm().racepressdemo();
    // Waits past the same five seconds again, so a repeated hint would have had time to open and
    // freeze the clock.
    runFor(5.1);
    EXPECT_FALSE(gm().demosettingssubpanels[1]->activeSelf());
    EXPECT_FLOAT_EQ(timeScale(), 1.0f);
}

}  // namespace
