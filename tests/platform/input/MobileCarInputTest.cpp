// The player's car component: keys and pad drive the car in every mode, the autopilot and fixed
// inputs are left alone, and the nitro hold goes down and up once per press.
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "platform/input/InputState.h"
#include "platform/vehicle/Autopilot.h"
#include "platform/vehicle/CarScene.h"
#include "platform/vehicle/MobileCarInput.h"

namespace {

using engine::Key;
using engine::MobileInputMode;

// Sets the same inputs at every physics step, as a play script holding the car does.
class FixedInputs : public engine::Component {
public:
    float throttle = 0.3f;
    float steer = -0.2f;
    void fixedUpdate() override {
        auto* car = object().get<engine::CarController>();
        car->setThrottle(throttle);
        car->setSteer(steer);
    }
};

class MobileCarInputTest : public vehicle_test::CarFixture {
protected:
    MobileCarInputTest() {
        vehicle_test::ground(scene(), 3);
        controller = &vehicle_test::car(scene(), {0, 1, 0}, engine::HandlingPreset::Racing);
    }
    engine::InputState& input() { return engine::InputState::of(*runtime); }
    engine::SceneObject& car() { return controller->object(); }
    engine::MobileCarInput& addInput() {
        auto& in = car().add<engine::MobileCarInput>();
        in.onNitroDown = [this] { nitroCalls.push_back(true); };
        in.onNitroUp = [this] { nitroCalls.push_back(false); };
        return in;
    }

    engine::CarController* controller = nullptr;
    std::vector<bool> nitroCalls;  // true: down, false: up
};

TEST_F(MobileCarInputTest, KeysAndPadDriveTheCarInEveryMode) {
    addInput();
    for (MobileInputMode mode :
         {MobileInputMode::TouchButtons, MobileInputMode::SteeringWheel, MobileInputMode::Tilt}) {
        SCOPED_TRACE(static_cast<int>(mode));
        engine::ControllerSettings::Instance().setMobileInputMode(mode);
        input().setKeyHeld(Key::W, true);
        input().setKeyHeld(Key::D, true);
        input().setKeyHeld(Key::Space, true);
        seconds(1.0f);
        EXPECT_FLOAT_EQ(controller->throttle(), 1.0f);
        EXPECT_FLOAT_EQ(controller->steer(), 1.0f);
        EXPECT_TRUE(controller->handbrake());

        input().releaseAll();
        input().gamepad.leftTrigger = 0.5f;
        input().gamepad.leftX = -0.75f;
        seconds(1.0f);  // in tilt mode the emulated tilt takes a moment to lean the other way
        EXPECT_FLOAT_EQ(controller->throttle(), -0.5f);
        EXPECT_FLOAT_EQ(controller->steer(), -0.75f);
        EXPECT_FALSE(controller->handbrake());

        input().releaseAll();
        seconds(1.0f);
        EXPECT_EQ(controller->throttle(), 0.0f);
        EXPECT_EQ(controller->steer(), 0.0f);
    }
}

TEST_F(MobileCarInputTest, AKeyTurnsTheWheelsGraduallyNotAtOnce) {
    addInput();
    input().setKeyHeld(Key::Left, true);
    steps(5);  // 0.1 s
    EXPECT_LT(controller->steer(), -0.1f);
    EXPECT_GT(controller->steer(), -0.5f);
    seconds(0.5f);
    EXPECT_FLOAT_EQ(controller->steer(), -1.0f);
}

TEST_F(MobileCarInputTest, TheAutopilotKeepsTheCarWhateverThePlayerPresses) {
    // A route off to the left: the autopilot steers left and asks for speed.
    car().add<engine::Autopilot>().setRoute({{-20, 0, 20}, {-40, 0, 40}, {-60, 0, 60}});
    auto& in = addInput();
    input().setKeyHeld(Key::Right, true);
    input().setKeyHeld(Key::Down, true);
    input().setKeyHeld(Key::N, true);
    seconds(0.5f);
    EXPECT_TRUE(in.autopilotDriving());
    EXPECT_LT(controller->steer(), 0.0f);
    EXPECT_GT(controller->throttle(), 0.0f);
    EXPECT_TRUE(nitroCalls.empty()) << "no nitro from a player who is not driving";

    // Switched off, the autopilot lets go and the player's held keys take the car.
    car().get<engine::Autopilot>()->setEnabled(false);
    seconds(0.5f);
    EXPECT_FALSE(in.autopilotDriving());
    EXPECT_GT(controller->steer(), 0.0f);
    EXPECT_FLOAT_EQ(controller->throttle(), -1.0f);
    EXPECT_EQ(nitroCalls, std::vector<bool>{true});
}

TEST_F(MobileCarInputTest, AnIdlePlayerLeavesFixedInputsAloneInEitherOrder) {
    for (bool inputFirst : {true, false}) {
        SCOPED_TRACE(inputFirst ? "player component added first" : "fixed inputs added first");
        if (inputFirst) addInput();
        auto& held = car().add<FixedInputs>();
        if (!inputFirst) addInput();
        seconds(0.5f);
        EXPECT_FLOAT_EQ(controller->throttle(), 0.3f);
        EXPECT_FLOAT_EQ(controller->steer(), -0.2f);

        held.setEnabled(false);
        // The player takes over, and letting go leaves the controls in the middle once.
        input().setKeyHeld(Key::Up, true);
        seconds(0.2f);
        EXPECT_FLOAT_EQ(controller->throttle(), 1.0f);
        input().releaseAll();
        seconds(0.2f);
        EXPECT_EQ(controller->throttle(), 0.0f);
        EXPECT_EQ(controller->steer(), 0.0f);

        // A script that holds the car again is not fought by the idle player.
        held.throttle = 0.6f;
        held.setEnabled(true);
        seconds(0.2f);
        EXPECT_FLOAT_EQ(controller->throttle(), 0.6f);

        car().destroy(held);
        car().destroy(*car().get<engine::MobileCarInput>());
        frames(1);
        controller->setThrottle(0.0f);
        controller->setSteer(0.0f);
    }
}

TEST_F(MobileCarInputTest, NitroGoesDownOnceAndUpOncePerPress) {
    auto& in = addInput();
    struct Press {
        Key key;
        bool pad;
    };
    for (const Press p : {Press{Key::LeftShift, false}, Press{Key::RightShift, false},
                          Press{Key::N, false}, Press{Key::Count, true}}) {
        nitroCalls.clear();
        if (p.pad) {
            input().gamepad.west = true;
        } else {
            input().setKeyHeld(p.key, true);
        }
        seconds(0.5f);
        EXPECT_EQ(nitroCalls, std::vector<bool>{true});
        input().releaseAll();
        seconds(0.1f);
        EXPECT_EQ(nitroCalls, (std::vector<bool>{true, false}));
    }
    // Let go with the component: a boost must not stay on.
    nitroCalls.clear();
    input().setKeyHeld(Key::N, true);
    steps(1);
    in.setEnabled(false);
    EXPECT_EQ(nitroCalls, (std::vector<bool>{true, false}));
}

TEST_F(MobileCarInputTest, TiltModeSteersFromTheAccelerometer) {
    addInput();
    engine::ControllerSettings::Instance().setMobileInputMode(MobileInputMode::Tilt);
    input().accelerometer = glm::vec3(9.81f * std::cos(glm::radians(-15.0f)),
                                      9.81f * std::sin(glm::radians(-15.0f)), 0.0f);
    steps(10);  // the eased steering catches up with the hands
    EXPECT_NEAR(controller->steer(), -0.5f, 1e-3f);
    // The same device reading does nothing in the other modes.
    engine::ControllerSettings::Instance().setMobileInputMode(MobileInputMode::TouchButtons);
    steps(10);
    EXPECT_EQ(controller->steer(), 0.0f);
}

}  // namespace
