// The player's driving aids on the way from the controls to the car: sensitivity scales the
// steering of every input within full lock, auto-accelerate gives full gas unless the player
// brakes, and the autopilot is never touched by either.
#include <cmath>

#include <gtest/gtest.h>

#include "platform/input/InputState.h"
#include "platform/vehicle/Autopilot.h"
#include "platform/vehicle/CarScene.h"
#include "platform/vehicle/MobileCarInput.h"

namespace {

using engine::DriveAssists;
using engine::DriveCommand;
using engine::Key;
using engine::MobileInputMode;

TEST(DriveAssistsTest, SensitivityAndAutoAccelerateShapeOneStepsCommand) {
    struct Case {
        const char* what;
        float throttle;
        float steer;
        DriveAssists assists;
        float expectedThrottle;
        float expectedSteer;
    };
    const Case cases[] = {
        {"as given", 0.4f, -0.6f, {1.0f, false}, 0.4f, -0.6f},
        {"half as far", 1.0f, 0.8f, {0.5f, false}, 1.0f, 0.4f},
        {"further, within full lock", 0.0f, 0.6f, {1.5f, false}, 0.0f, 0.9f},
        {"never past full lock", 0.0f, -0.9f, {1.5f, false}, 0.0f, -1.0f},
        {"a negative factor steers nowhere", 0.0f, 0.5f, {-1.0f, false}, 0.0f, 0.0f},
        {"auto gas with no pedal", 0.0f, 0.0f, {1.0f, true}, 1.0f, 0.0f},
        {"auto gas tops up part gas", 0.3f, 0.2f, {1.0f, true}, 1.0f, 0.2f},
        {"braking still brakes", -1.0f, 0.0f, {1.0f, true}, -1.0f, 0.0f},
        {"a light brake too", -0.2f, 0.5f, {0.5f, true}, -0.2f, 0.25f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DriveCommand command;
        command.throttle = c.throttle;
        command.steer = c.steer;
        command.handbrake = true;
        const DriveCommand shaped = engine::applyAssists(command, c.assists);
        EXPECT_FLOAT_EQ(shaped.throttle, c.expectedThrottle);
        EXPECT_FLOAT_EQ(shaped.steer, c.expectedSteer);
        EXPECT_TRUE(shaped.handbrake);
    }
}

class DriveAssistsCarTest : public vehicle_test::CarFixture {
protected:
    DriveAssistsCarTest() {
        engine::ControllerSettings::Instance().reset();
        vehicle_test::ground(scene(), 3);
        controller = &vehicle_test::car(scene(), {0, 1, 0}, engine::HandlingPreset::Racing);
        controller->object().add<engine::MobileCarInput>();
    }
    ~DriveAssistsCarTest() override { engine::ControllerSettings::Instance().reset(); }
    engine::InputState& input() { return engine::InputState::of(*runtime); }
    void assist(float sensitivity, bool autoAccelerate) {
        engine::ControllerSettings::Instance().setDriveAssists({sensitivity, autoAccelerate});
    }

    engine::CarController* controller = nullptr;
};

// Held steering settles at the sensitivity's share of lock, whichever mode carries it.
TEST_F(DriveAssistsCarTest, SensitivityScalesKeysAndTilt) {
    assist(0.5f, false);
    input().setKeyHeld(Key::Right, true);
    seconds(1.0f);
    EXPECT_FLOAT_EQ(controller->steer(), 0.5f);
    input().setKeyHeld(Key::Right, false);
    seconds(0.5f);  // the wheels back in the middle

    engine::ControllerSettings::Instance().setMobileInputMode(MobileInputMode::Tilt);
    // Leant 15 degrees left: half the tilt's range, so a quarter of lock at half sensitivity.
    input().accelerometer = glm::vec3(9.81f * std::cos(glm::radians(-15.0f)),
                                      9.81f * std::sin(glm::radians(-15.0f)), 0.0f);
    steps(2);
    EXPECT_NEAR(controller->steer(), -0.25f, 1e-3f);
}

TEST_F(DriveAssistsCarTest, AutoAccelerateDrivesOnWithNoKeyAndBrakesOnTheBrakeKey) {
    assist(1.0f, true);
    const glm::vec3 from = controller->object().transform().position();
    seconds(2.0f);
    EXPECT_FLOAT_EQ(controller->throttle(), 1.0f);
    EXPECT_GT(glm::length(controller->object().transform().position() - from), 3.0f)
        << "the car moves off with no key held";
    input().setKeyHeld(Key::Down, true);
    steps(1);
    EXPECT_FLOAT_EQ(controller->throttle(), -1.0f);
    input().setKeyHeld(Key::Down, false);
    // Switched off, letting go leaves the car rolling with no gas.
    assist(1.0f, false);
    steps(2);
    EXPECT_FLOAT_EQ(controller->throttle(), 0.0f);
}

TEST_F(DriveAssistsCarTest, TheAutopilotDrivesWithoutTheAids) {
    assist(0.5f, true);
    controller->object().add<engine::Autopilot>().setRoute(
        {{-20, 0, 20}, {-40, 0, 40}, {-60, 0, 60}});
    input().setKeyHeld(Key::Down, true);
    seconds(0.5f);
    // Left towards the route with the autopilot's gas: neither the player's brake key nor the
    // aids reach the car.
    EXPECT_LT(controller->steer(), 0.0f);
    EXPECT_GT(controller->throttle(), 0.0f);
    EXPECT_LT(controller->throttle(), 1.0f + 1e-6f);
}

}  // namespace
