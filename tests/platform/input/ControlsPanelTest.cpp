// The gameplay scene's driving controls: the set shown follows "carcontrols", and fingers on
// them drive the player's car through the UI.
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "content/ContentFixture.h"
#include "gameplay/AssetPaths.h"
#include "gameplay/GameManager.h"
#include "menu/MenuManager.h"
#include "platform/core/SceneObject.h"
#include "platform/input/InputState.h"
#include "platform/input/TouchControls.h"
#include "platform/ui/UiEvents.h"
#include "platform/ui/UiRect.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/ControllerSettings.h"
#include "platform/vehicle/MobileCarInput.h"
#include "scenes/GamePlayScene.h"
#include "store/Keys.h"
#include "store/Progress.h"

namespace {

// These tests play the real gameplay scene and put fingers on its on-screen controls, then read
// the result from the player's car. startDriving stores the control choice, loads the scene, waits
// for the controls to appear and caches the car, so each test must call it before touching
// anything. Positions for the fingers come from the controls' own rectangles on the canvas. The
// controller settings are one shared instance, so they are reset both before and after each test.
class ControlsPanelTest : public testing_support::ContentFixture {
protected:
    ControlsPanelTest() : ContentFixture(testing_support::gamePlayScenes()) {
        engine::ControllerSettings::Instance().reset();
    }
    ~ControlsPanelTest() override { engine::ControllerSettings::Instance().reset(); }

    // A career level, run until the objective banner has made way for the controls.
    void startDriving(int carcontrols) {
        // The choice, the mode and the level are all written before the load, so that the scene
        // starts with them.
        prefs.setInt(game::keys::carcontrols, carcontrols);
        game::MenuManager::singleModeIntValue = game::mode::Career;
        // The second level: the first opens with the helicopter intro.
        prefs.setInt(game::currentLevelKey(game::mode::Career), 1);
        ASSERT_TRUE(runtime->loadSceneNow("GamePlay"));
        // Waits at most 1200 frames, 20 seconds at 60 a second, and stops as soon as the panel
        // shows. The check after the loop tells a timeout from success.
        for (int i = 0; i < 20 * 60 && !shown("controlbuttonspanel"); ++i)
            frames(1);
        ASSERT_TRUE(shown("controlbuttonspanel"));
        ASSERT_NE(game::GameManager::instance, nullptr);
        car = game::GameManager::instance->carController.get();
        ASSERT_NE(car, nullptr);
        ASSERT_NE(car->object().get<engine::MobileCarInput>(), nullptr);
    }
    // The search includes hidden objects and the hierarchy then decides. A missing object counts
    // as not shown, so a misspelt name passes wherever false is expected.
    bool shown(const char* name) {
        engine::SceneObject* o = runtime->find(name, true);
        return o && o->activeInHierarchy();
    }
    // Finds only controls that are shown. A missing one records a failure and yields (-1, -1), so
    // the test goes on without following a null pointer.
    glm::vec2 centreOf(const char* name) {
        engine::SceneObject* o = runtime->find(name);
        EXPECT_NE(o, nullptr) << name;
        return o ? engine::rectOnCanvas(*o).center() : glm::vec2(-1.0f);
    }
    engine::UiEvents& ui() { return engine::UiEvents::of(*runtime); }

    engine::CarController* car = nullptr;
};

TEST_F(ControlsPanelTest, TheSetShownFollowsTheSteeringChoice) {
    struct Case {
        int carcontrols;
        bool buttons, wheel, tilt;
    };
    const Case cases[] = {
        {0, true, false, false},
        {1, false, true, false},
        {2, false, false, true},
        {3, false, false, true},  // any other value keeps the mode the last choice set
    };
    // The order matters: the settings are not reset between rounds, so the last case, 3, shows
    // tilt only because the case before it chose tilt.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.carcontrols);
        startDriving(c.carcontrols);
        EXPECT_EQ(shown("steerbuttons"), c.buttons);
        EXPECT_EQ(shown("steeringwheel"), c.wheel);
        EXPECT_EQ(shown("tiltsteer"), c.tilt);
        for (const char* always : {"gasbtn", "brakebtn", "handbrakebtn", "nitro"})
            EXPECT_TRUE(shown(always)) << always;
    }
    // Changed while driving, from the pause panel's choice.
    game::GameManager::instance->Set_controls(1);
    frames(2);
    EXPECT_FALSE(shown("steerbuttons"));
    // The loop ended in tilt mode, where the buttons were hidden already, so the wheel appearing
    // is what proves the switch.
    EXPECT_TRUE(shown("steeringwheel"));
}

TEST_F(ControlsPanelTest, TwoFingersOnGasAndLeftDriveTheCar) {
    startDriving(0);
    // The first argument tells the fingers apart. Each must be lifted under the number it was
    // pressed with, as finger 1 stays on the gas while finger 2 moves from steering to the brake.
    ui().pointerDown(1, centreOf("gasbtn"));
    ui().pointerDown(2, centreOf("leftbtn"));
    runFor(1.0);
    EXPECT_FLOAT_EQ(car->throttle(), 1.0f);
    // Full lock from the hands; the car gets less of it as it picks up speed.
    EXPECT_FLOAT_EQ(car->object().get<engine::MobileCarInput>()->lastCommand().steer, -1.0f);
    EXPECT_LT(car->steer(), -0.2f);

    ui().pointerUp(2, centreOf("leftbtn"));
    ui().pointerDown(2, centreOf("brakebtn"));
    runFor(1.0);
    EXPECT_EQ(car->steer(), 0.0f);
    EXPECT_EQ(car->throttle(), 0.0f) << "gas and brake together";
    ui().pointerUp(1, centreOf("gasbtn"));
    runFor(0.2);
    // With the gas finger gone only the brake is left, so the throttle goes from 0 to -1.
    EXPECT_FLOAT_EQ(car->throttle(), -1.0f);
    ui().pointerUp(2, centreOf("brakebtn"));
    runFor(0.2);
    EXPECT_EQ(car->throttle(), 0.0f);
}

TEST_F(ControlsPanelTest, TheDriftButtonHoldsTheHandbrakeInEveryMode) {
    for (int carcontrols : {0, 1, 2}) {
        SCOPED_TRACE(carcontrols);
        // Loads the scene again and fetches its car, so the pointer from the round before is not
        // reused.
        startDriving(carcontrols);
        ui().pointerDown(1, centreOf("handbrakebtn"));
        runFor(0.2);
        EXPECT_TRUE(car->handbrake());
        ui().pointerUp(1, centreOf("handbrakebtn"));
        runFor(0.2);
        EXPECT_FALSE(car->handbrake());
    }
}

TEST_F(ControlsPanelTest, TheWheelTurnsWithTheFingerAndSpringsBack) {
    startDriving(1);
    const glm::vec2 wheel = centreOf("wheel");
    ui().pointerDown(1, wheel);
    ui().pointerMove(1, wheel + glm::vec2(50.0f, 0.0f));
    ui().pointerMove(1, wheel + glm::vec2(100.0f, 0.0f));  // 150 degrees: a third of the lock
    runFor(1.0);
    // At 150 degrees, a third of the lock, steer is about 0.333. No pedal is held, so there is no
    // speed to reduce the steering.
    EXPECT_NEAR(car->steer(),
                100.0f * engine::SteeringWheel::kDegreesPerPixel / engine::SteeringWheel::kMaxAngle,
                1e-4f);
    // Turned clockwise on screen, and the mark on its rim moved round to the lower right.
    const engine::SceneObject* image = runtime->find("wheel");
    // Clockwise is negative, so the angle may read as -150 or 210. Adding 150 gives 0 or 360, and
    // std::remainder folds both to 0.
    EXPECT_NEAR(std::remainder(image->transform().localEulerAngles().z + 150.0f, 360.0f), 0.0f,
                0.1f);
    const glm::vec2 knob = runtime->find("wheelknob")->get<engine::UiRect>()->position;
    // From the top, 150 degrees clockwise gives x the sign of sin 150, positive, and y the sign of
    // cos 150, negative.
    EXPECT_GT(knob.x, 0.0f);
    EXPECT_LT(knob.y, 0.0f);

    ui().pointerUp(1, wheel + glm::vec2(100.0f, 0.0f));
    runFor(1.0);
    EXPECT_EQ(car->steer(), 0.0f);
    EXPECT_NEAR(std::remainder(image->transform().localEulerAngles().z, 360.0f), 0.0f, 0.1f);
}

TEST_F(ControlsPanelTest, TiltModeShowsTheLeanAndSteersWithIt) {
    startDriving(2);
    // Gravity of 9.81 is split over two axes as if the device leant 15 degrees left, about (9.48,
    // -2.54). That is half the tilt range, hence a steer of -0.5.
    engine::InputState::of(*runtime).accelerometer = glm::vec3(
        9.81f * std::cos(glm::radians(-15.0f)), 9.81f * std::sin(glm::radians(-15.0f)), 0.0f);
    runFor(0.5);
    EXPECT_NEAR(car->steer(), -0.5f, 1e-3f);
    const auto* marker = runtime->find("tiltmarker")->get<engine::UiRect>();
    // The marker moves in proportion to the steer: -0.5 of 200 is -100.
    EXPECT_NEAR(marker->position.x, -0.5f * 200.0f, 0.1f);
}

}  // namespace
