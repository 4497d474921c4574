// The driving settings reach the car in the real gameplay scene: switched on the pause panel by
// taps, they hold from the moment the level resumes.
#include <string>

#include <gtest/gtest.h>

#include "content/ContentFixture.h"
#include "gameplay/GameManager.h"
#include "menu/MenuManager.h"
#include "platform/input/InputState.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiQuery.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/ControllerSettings.h"
#include "store/Keys.h"
#include "store/Progress.h"

namespace {

using game::GameManager;

class DrivingSettingsSceneTest : public testing_support::ContentFixture {
protected:
    DrivingSettingsSceneTest() : ContentFixture(testing_support::gamePlayScenes()) {
        engine::ControllerSettings::Instance().reset();
        GameManager::winbool = GameManager::failbool = false;
        prefs.setInt(game::keys::SteeringChosen, 1);
    }
    ~DrivingSettingsSceneTest() override { engine::ControllerSettings::Instance().reset(); }

    // Career level 2: no intro, the car is there at once.
    void startLevel() {
        game::MenuManager::singleModeIntValue = game::mode::Career;
        prefs.setInt(game::currentLevelKey(game::mode::Career), 1);
        ASSERT_TRUE(runtime->loadSceneNow("GamePlay"));
        frames(2);
        ASSERT_NE(GameManager::instance, nullptr);
        runFor(1.0);  // settled on its wheels
    }
    void press(const std::string& target) {
        tap(target);
        frames(1);
    }
    // Pause, DRIVING, the rows given, back, resume: the way a player changes them mid-level.
    void changeOnThePausePanel(std::initializer_list<const char*> rows) {
        press("allGamePlayButtonsClicks(\"pausebtn\")");
        press("openDriving()");
        for (const char* row : rows)
            press(row);
        press("closeDriving()");
        press("allGamePlayButtonsClicks(\"resumebtn\")");
    }
    glm::vec3 carPosition() { return GameManager::instance->playerCarfff->transform().position(); }
    std::string bindingAt(glm::vec2 point) {
        const engine::Button* b = engine::buttonAt(*runtime, point);
        return b ? b->binding : "";
    }
};

TEST_F(DrivingSettingsSceneTest, WithAutoAccelerateTheCarDrivesOffWithNoKeyHeld) {
    for (const bool autoAccelerate : {false, true}) {
        SCOPED_TRACE(autoAccelerate);
        prefs.setInt(game::keys::AutoAccelerate, 0);
        startLevel();
        if (autoAccelerate) changeOnThePausePanel({"toggleAutoAccelerate()"});
        EXPECT_EQ(prefs.getInt(game::keys::AutoAccelerate), autoAccelerate ? 1 : 0);
        const glm::vec3 from = carPosition();
        runFor(3.0);
        const float moved = glm::length(carPosition() - from);
        if (autoAccelerate) {
            EXPECT_GT(moved, 10.0f);
            // The brake still stops it.
            engine::InputState::of(*runtime).setKeyHeld(engine::Key::Down, true);
            runFor(0.1);
            EXPECT_LT(GameManager::instance->carController->throttle(), 0.0f);
            engine::InputState::of(*runtime).setKeyHeld(engine::Key::Down, false);
        } else {
            EXPECT_LT(moved, 1.0f);
        }
        runtime->loadSceneNow("Empty");
    }
}

// A finger in the bottom-left corner finds the gas once the layout is left-handed, and the
// steering arrows sit on the right, "<" still left of ">".
TEST_F(DrivingSettingsSceneTest, LeftHandedPutsThePedalsAndNitroOnTheLeft) {
    struct Place {
        glm::vec2 point;
        const char* rightHanded;
        const char* leftHanded;
    };
    const Place places[] = {
        {{140, 130}, "press(leftbtn)", "press(gasbtn)"},
        {{380, 130}, "press(rightbtn)", "press(brakebtn)"},
        {{160, 330}, "", "NosDown()"},
        {{1540, 130}, "press(brakebtn)", "press(leftbtn)"},
        {{1780, 130}, "press(gasbtn)", "press(rightbtn)"},
        {{1760, 330}, "NosDown()", ""},
    };
    startLevel();
    for (const Place& p : places)
        EXPECT_EQ(bindingAt(p.point), p.rightHanded) << p.point.x << ", " << p.point.y;
    changeOnThePausePanel({"toggleLeftHanded()"});
    EXPECT_EQ(prefs.getInt(game::keys::LeftHanded), 1);
    for (const Place& p : places)
        EXPECT_EQ(bindingAt(p.point), p.leftHanded) << p.point.x << ", " << p.point.y;
}

TEST_F(DrivingSettingsSceneTest, SensitivityScalesTheSteeringOfTheDrive) {
    startLevel();
    changeOnThePausePanel({"steerSensitivityStep(-1)", "steerSensitivityStep(-1)"});
    EXPECT_FLOAT_EQ(prefs.getFloat(game::keys::SteerSensitivity), 0.5f);
    engine::InputState::of(*runtime).setKeyHeld(engine::Key::Right, true);
    runFor(1.0);
    EXPECT_FLOAT_EQ(GameManager::instance->carController->steer(), 0.5f);
}

}  // namespace
