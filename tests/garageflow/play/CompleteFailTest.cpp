// What the car's track volumes do, in the order their rules are tried, and the slow-motion
// camera's approach and return.
#include <string>

#include <gtest/gtest.h>

#include "garageflow/UiAnimation.h"
#include "garageflow/play/FinalSceneFixture.h"
#include "platform/physics/RigidBody.h"
#include "platform/vehicle/FollowCamera.h"

namespace {

using game::garageflow::CompleteFail;
using testing_support::FinalSceneFixture;

// Delivers trigger contacts to the car by hand and checks what the rules do through log lines,
// panels, the time scale and the static camera flags. A contact may start a delayed result or a
// camera flight, which runFor then carries on in real seconds while game time may run far slower.
// The flags are static and so shared between runs, which is why a test that reopens the level also
// checks that they start clear.
class CompleteFailTest : public FinalSceneFixture {
protected:
    engine::FollowCamera& follow() { return *gm()._camera->get<engine::FollowCamera>(); }
};

TEST_F(CompleteFailTest, CrashFailsTheLevelAfterALookAtTheFall) {
    open(1, 1);
    enter("crash");
    EXPECT_TRUE(logged("when crash triggered..."));
    EXPECT_FALSE(gm().respawnButton->object().activeSelf());
    EXPECT_FALSE(follow().hasTarget());
    // Looks at 1.4 s and again at 1.6 s, so the panel has to appear between the two.
    runFor(1.4);
    EXPECT_FALSE(gm().levelFailPanel->activeSelf());
    runFor(0.2);
    EXPECT_TRUE(gm().levelFailPanel->activeSelf());
    EXPECT_TRUE(Manager::isLevelFailed);

    // Once failed, another crash volume does nothing.
    captured->clear();
    enter("crash");
    EXPECT_FALSE(logged("when crash triggered..."));
}

TEST_F(CompleteFailTest, FinishFreezesAndShowsTheCompletePanelInRealTime) {
    open(1, 1);
    enter("finish");
    EXPECT_TRUE(logged("when finish triggered..."));
    EXPECT_FLOAT_EQ(timeScale(), 0.000001f);
    EXPECT_TRUE(gm().levelRefSave->transform().find("finish/finishchild")->activeSelf());
    // At this time scale a 0.6 s wait counted in game time would take 600,000 real seconds, so the
    // panel's delay must run on real time. It ends between 0.55 s and 0.65 s.
    runFor(0.55);
    EXPECT_FALSE(gm().LevelCompletePanel->activeSelf());
    runFor(0.1);
    EXPECT_TRUE(gm().LevelCompletePanel->activeSelf());
    EXPECT_TRUE(Manager::isLevelComplete);
    captured->clear();
    enter("finish");
    EXPECT_FALSE(logged("when finish triggered..."));
}

TEST_F(CompleteFailTest, ACrashAfterTheFinishStillFailsAndAFinishAfterAFailStillCompletes) {
    open(1, 1);
    // Called directly, so the level is complete without the finish volume having been touched.
    gm().LevelComplete();
    enter("crash");
    EXPECT_TRUE(logged("when crash triggered..."));

    open(1, 1);
    // The opposite order on a fresh run: the failed state must not block the finish.
    gm().levelFailed();
    enter("finish");
    EXPECT_TRUE(logged("when finish triggered..."));
    runFor(0.7);
    EXPECT_TRUE(gm().LevelCompletePanel->activeSelf());
}

TEST_F(CompleteFailTest, ACheckpointCountsOnce) {
    open(1, 1);
    enter("save1");
    EXPECT_TRUE(logged("CHECKPOINT"));
    // The respawn point is the volume's child, which has its own position, and not the volume
    // itself.
    EXPECT_EQ(Manager::checkpointTransform.get(),
              gm().levelRefSave->transform().find("save1/save1child"));
    EXPECT_FALSE(volume("save1").object().activeSelf());
    EXPECT_TRUE(car().get<engine::AudioSource>()->isPlaying());
    EXPECT_TRUE(gm().cameraFlash->activeSelf());
    EXPECT_EQ(gm().cameraFlash->get<game::garageflow::UiAnimation>()->lastState(), "Flash");
    runFor(0.25);
    EXPECT_FALSE(gm().cameraFlash->activeSelf());

    // The volume hides, but even a contact delivered again does not count.
    captured->clear();
    // Shown again by hand, so that hiding cannot be what stops the second count.
    volume("save1").object().setActive(true);
    enter("save1");
    EXPECT_FALSE(logged("CHECKPOINT"));
}

TEST_F(CompleteFailTest, SlowMotionZoneFliesTheCameraOutAndBack) {
    open(1, 1);
    car().get<engine::RigidBody>()->setKinematic(true);  // holds still for the camera to reach
    enter("slow");
    EXPECT_TRUE(CompleteFail::lerpBoolf);
    EXPECT_FLOAT_EQ(timeScale(), 0.35f);
    EXPECT_FALSE(volume("slow").enabled());
    // The follow camera is checked after a frame has run, not straight after the contact.
    frames(1);
    EXPECT_FALSE(follow().enabled());

    // The approach lasts 1.8 s of game time: about 5.1 s of real time at 0.35.
    runFor(5.0);
    // 5.0 s at 0.35 is 1.75 s of game time, just short of 1.8; the next 0.3 s brings it to about
    // 1.86.
    EXPECT_TRUE(CompleteFail::lerpBoolf);
    const glm::vec3 out = rules().cameraPos->transform().position();
    // Near its end the approach must be within a metre of the cameraPos object.
    EXPECT_LT(glm::length(gm()._camera->transform().position() - out), 1.0f);
    runFor(0.3);
    EXPECT_FALSE(CompleteFail::lerpBoolf);
    // The return hands the camera back and restores normal time.
    runFor(0.6);
    EXPECT_FALSE(CompleteFail::resetlerpBoolf);
    EXPECT_TRUE(follow().enabled());
    EXPECT_FLOAT_EQ(timeScale(), 1.0f);
}

TEST_F(CompleteFailTest, FinishZoneSlowsHarder) {
    open(1, 1);
    enter("slowfinish");
    EXPECT_TRUE(CompleteFail::lerpBoolfinish);
    EXPECT_FALSE(CompleteFail::lerpBoolf);
    EXPECT_FLOAT_EQ(timeScale(), 0.25f);
    EXPECT_FALSE(volume("slowfinish").enabled());
    // At 0.25 the same 1.8 s of game time takes 7.2 s: 7.0 s gives 1.75 and 7.4 s gives 1.85.
    runFor(7.0);
    EXPECT_TRUE(CompleteFail::lerpBoolfinish);
    runFor(0.4);
    EXPECT_FALSE(CompleteFail::lerpBoolfinish);
    // The end of the approach starts the return by raising this flag.
    EXPECT_TRUE(CompleteFail::resetlerpBoolf);
}

TEST_F(CompleteFailTest, CameraCodesEndOnlyWhatRuns) {
    open(1, 1);
    // With no approach running there is nothing to end, so no return may start.
    rules().enableCamCode();
    EXPECT_FALSE(CompleteFail::resetlerpBoolf);
    // With both approaches marked as running, one call ends the plain one and leaves the finish
    // one.
    CompleteFail::lerpBoolf = CompleteFail::lerpBoolfinish = true;
    rules().enableCamCode();
    EXPECT_FALSE(CompleteFail::lerpBoolf);
    EXPECT_TRUE(CompleteFail::lerpBoolfinish);
    EXPECT_TRUE(CompleteFail::resetlerpBoolf);
    // A pending end of a return also ends a new approach at once.
    CompleteFail::lerpBoolf = true;
    rules().enableCamCodef();
    EXPECT_FALSE(CompleteFail::lerpBoolf);
    EXPECT_FALSE(CompleteFail::resetlerpBoolf);
    // The flags start clear with each run.
    open(1, 1);
    EXPECT_FALSE(CompleteFail::lerpBoolfinish);
}

TEST_F(CompleteFailTest, HintZoneSwitchesTheHintedButtonOff) {
    // The guided level, where the hinted button starts out animated.
    open(1, 1, true);
    engine::Button& hinted = *gm().gamePlayButton;
    EXPECT_TRUE(hinted.object().get<game::garageflow::UiAnimation>()->enabled());
    enter("hint");
    EXPECT_FALSE(gm().gamePlayText->object().activeSelf());
    EXPECT_FALSE(hinted.object().get<game::garageflow::UiAnimation>()->enabled());
    EXPECT_FALSE(hinted.interactable);
}

}  // namespace
