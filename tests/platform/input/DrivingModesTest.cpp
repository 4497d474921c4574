// What each steering mode makes of the player's keys, pad and on-screen controls: the sign and
// size of steer and throttle, handbrake and nitro.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/input/InputState.h"
#include "platform/input/TouchControls.h"
#include "platform/vehicle/MobileCarInput.h"
#include "support/RuntimeFixture.h"

namespace {

using engine::DriveCommand;
using engine::MobileInputMode;
using engine::PlayerControls;

// These tests pin down how raw player inputs become one drive command in each steering mode.
// On-off inputs such as keys and buttons give a target that a ramp approaches step by step, while
// the stick, wheel and tilt carry their own amount and skip the ramp. A table of cases is held
// long enough for the ramp to settle, and separate tests check the ramp's timing. The last group
// checks the stage before that: how key, pad and touch state is read into the control fields.
constexpr MobileInputMode kButtons = MobileInputMode::TouchButtons;
constexpr MobileInputMode kWheel = MobileInputMode::SteeringWheel;
constexpr MobileInputMode kTilt = MobileInputMode::Tilt;
// Length of one physics step in seconds. The ramp figures below are sums of steps of this size.
constexpr float kStep = 0.02f;

// Holds the controls for `seconds` of physics steps, as the car component does.
DriveCommand drive(const PlayerControls& controls, MobileInputMode mode, float seconds) {
    engine::SteerRamp ramp;
    // Adding 0.5 rounds to the nearest count. Otherwise 0.1 / 0.02 could come out just under 5 and
    // be cut to 4. Zero seconds gives no steps at all.
    const int steps = static_cast<int>(seconds / kStep + 0.5f);
    for (int i = 0; i < steps; ++i)
        ramp.step(engine::digitalSteerTarget(controls, mode), kStep);
    // Only the on-off steering comes through the ramp. The controls are passed as well, so the mix
    // can read the gradual inputs directly.
    return engine::mixControls(controls, mode, ramp.value());
}

// Steer and throttle are given as ranges, but each row of the table sets both ends alike, so it
// asks for one exact value. Handbrake and nitro default to false, so a row names them only when it
// tests them.
struct Case {
    std::string name;
    MobileInputMode mode;
    PlayerControls controls;
    float steerMin, steerMax;
    float throttleMin, throttleMax;
    bool handbrake = false;
    bool nitro = false;
};

// Starts from default controls and changes only what the row sets, so each row shows just the
// inputs it is about. The function pointer means the lambdas cannot capture.
PlayerControls with(void (*set)(PlayerControls&)) {
    PlayerControls c;
    set(c);
    return c;
}

const std::vector<Case>& cases() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::vector<Case> table = {
        // On-screen buttons count only in their own mode.
        {"left button, buttons mode", kButtons, with([](PlayerControls& c) { c.touchLeft = true; }),
         -1, -1, 0, 0},
        {"right button, buttons mode", kButtons,
         with([](PlayerControls& c) { c.touchRight = true; }), 1, 1, 0, 0},
        {"both side buttons cancel", kButtons,
         with([](PlayerControls& c) { c.touchLeft = c.touchRight = true; }), 0, 0, 0, 0},
        {"left button, wheel mode", kWheel, with([](PlayerControls& c) { c.touchLeft = true; }), 0,
         0, 0, 0},
        {"left button, tilt mode", kTilt, with([](PlayerControls& c) { c.touchLeft = true; }), 0, 0,
         0, 0},
        // The wheel steers only in wheel mode, by its own amount.
        {"wheel half right", kWheel, with([](PlayerControls& c) { c.wheelSteer = 0.5f; }), 0.5f,
         0.5f, 0, 0},
        {"wheel full left", kWheel, with([](PlayerControls& c) { c.wheelSteer = -1.0f; }), -1, -1,
         0, 0},
        {"wheel, buttons mode", kButtons, with([](PlayerControls& c) { c.wheelSteer = 0.8f; }), 0,
         0, 0, 0},
        // Tilt steers only in tilt mode.
        {"tilt left", kTilt, with([](PlayerControls& c) { c.tilt = -0.7f; }), -0.7f, -0.7f, 0, 0},
        {"tilt, wheel mode", kWheel, with([](PlayerControls& c) { c.tilt = -0.7f; }), 0, 0, 0, 0},
        // Without an accelerometer, keys and stick steer tilt mode through the emulated tilt.
        {"emulated tilt carries the keys", kTilt, with([](PlayerControls& c) {
             // The key alone would ask for -1 and the stick for -0.9. The expected -0.3 shows that
             // the emulated tilt stands in for both, since it already carries them; otherwise the
             // strongest would win.
             c.tiltEmulated = true;
             c.keyLeft = true;
             c.stickX = -0.9f;
             c.tilt = -0.3f;
         }),
         -0.3f, -0.3f, 0, 0},
        {"emulated tilt, wheel mode", kWheel, with([](PlayerControls& c) {
             // Outside tilt mode the tilt value is ignored even when emulated, so the stick steers
             // directly again.
             c.tiltEmulated = true;
             c.tilt = -0.3f;
             c.stickX = 0.5f;
         }),
         0.5f, 0.5f, 0, 0},
        // Keys and the pad drive in every mode.
        {"right key, buttons mode", kButtons, with([](PlayerControls& c) { c.keyRight = true; }), 1,
         1, 0, 0},
        {"right key, wheel mode", kWheel, with([](PlayerControls& c) { c.keyRight = true; }), 1, 1,
         0, 0},
        {"left key, tilt mode", kTilt, with([](PlayerControls& c) { c.keyLeft = true; }), -1, -1, 0,
         0},
        {"stick, wheel mode", kWheel, with([](PlayerControls& c) { c.stickX = -0.6f; }), -0.6f,
         -0.6f, 0, 0},
        {"stick, tilt mode", kTilt, with([](PlayerControls& c) { c.stickX = 0.4f; }), 0.4f, 0.4f, 0,
         0},
        // The strongest steering wins; opposite sources do not add up.
        {"wheel beats a weaker stick the other way", kWheel, with([](PlayerControls& c) {
             // Adding the two would give 0.6. The larger in size wins outright, so the result is
             // 0.9.
             c.wheelSteer = 0.9f;
             c.stickX = -0.3f;
         }),
         0.9f, 0.9f, 0, 0},
        // Pedals.
        {"gas button", kButtons, with([](PlayerControls& c) { c.touchGas = true; }), 0, 0, 1, 1},
        {"brake button, tilt mode", kTilt, with([](PlayerControls& c) { c.touchBrake = true; }), 0,
         0, -1, -1},
        {"gas key, wheel mode", kWheel, with([](PlayerControls& c) { c.keyGas = true; }), 0, 0, 1,
         1},
        {"brake key reverses", kButtons, with([](PlayerControls& c) { c.keyBrake = true; }), 0, 0,
         -1, -1},
        {"right trigger part way", kTilt, with([](PlayerControls& c) { c.gasTrigger = 0.4f; }), 0,
         0, 0.4f, 0.4f},
        {"left trigger part way", kWheel, with([](PlayerControls& c) { c.brakeTrigger = 0.25f; }),
         0, 0, -0.25f, -0.25f},
        {"gas and brake together hold still", kButtons,
         with([](PlayerControls& c) { c.touchGas = c.keyBrake = true; }), 0, 0, 0, 0},
        // Handbrake and nitro.
        {"space", kWheel, with([](PlayerControls& c) { c.keyHandbrake = true; }), 0, 0, 0, 0, true,
         false},
        {"pad south", kTilt, with([](PlayerControls& c) { c.padHandbrake = true; }), 0, 0, 0, 0,
         true, false},
        {"nitro key", kButtons, with([](PlayerControls& c) { c.keyNitro = true; }), 0, 0, 0, 0,
         false, true},
        {"pad west", kWheel, with([](PlayerControls& c) { c.padNitro = true; }), 0, 0, 0, 0, false,
         true},
    };
    return table;
}

TEST(DrivingModes, EachModeMapsItsInputsToSteerAndThrottle) {
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.name);
        // Long enough for any ramp to have finished.
        const DriveCommand command = drive(c.controls, c.mode, 2.0f);
        // The small margins allow for float rounding in the ramp and the mix.
        EXPECT_GE(command.steer, c.steerMin - 1e-5f);
        EXPECT_LE(command.steer, c.steerMax + 1e-5f);
        EXPECT_GE(command.throttle, c.throttleMin - 1e-5f);
        EXPECT_LE(command.throttle, c.throttleMax + 1e-5f);
        EXPECT_EQ(command.handbrake, c.handbrake);
        EXPECT_EQ(command.nitro, c.nitro);
    }
}

TEST(DrivingModes, OnOffSteeringRampsInsteadOfSnappingToFullLock) {
    PlayerControls keyRight;
    keyRight.keyRight = true;
    PlayerControls leftButton;
    leftButton.touchLeft = true;
    // 0.1 s at 2.5 locks per second is a quarter lock; 0.4 s is full lock.
    EXPECT_NEAR(drive(keyRight, kTilt, 0.1f).steer, 0.25f, 1e-4f);
    // Five steps of 0.02 s at 2.5 locks per second add 0.05 each, 0.25 in all. The 0.4 s case
    // takes twenty steps and just reaches 1.
    EXPECT_NEAR(drive(leftButton, kButtons, 0.1f).steer, -0.25f, 1e-4f);
    EXPECT_NEAR(drive(keyRight, kWheel, 0.4f).steer, 1.0f, 1e-4f);
    // The stick is already gradual: it needs no ramp.
    PlayerControls stick;
    stick.stickX = 0.8f;
    // Zero seconds runs no ramp step, so the whole 0.8 must come straight from the stick.
    EXPECT_FLOAT_EQ(drive(stick, kButtons, 0.0f).steer, 0.8f);
}

TEST(SteerRamp, ComesBackToTheMiddleFasterThanItGoesOut) {
    engine::SteerRamp ramp;
    // Fifty steps make one second, well over the 0.4 s needed for full lock, so this also shows
    // that the ramp stops at its target.
    for (int i = 0; i < 50; ++i)
        ramp.step(1.0f, kStep);
    ASSERT_FLOAT_EQ(ramp.value(), 1.0f);
    // A single step of 0.1 s takes off 0.4 and leaves 0.6, which is the starting point for the
    // next step.
    ramp.step(0.0f, 0.1f);
    EXPECT_NEAR(ramp.value(), 1.0f - engine::SteerRamp::kBackRate * 0.1f, 1e-5f);
    // Across the middle: back at the quick rate, then out the other way at the slower one.
    ramp.step(-1.0f, 0.15f);  // 0.6 -> 0.0
    // The 0.15 s was chosen to use up exactly the way back, so the step after it shows the outward
    // rate alone.
    EXPECT_NEAR(ramp.value(), 0.0f, 1e-5f);
    ramp.step(-1.0f, 0.1f);
    EXPECT_NEAR(ramp.value(), -engine::SteerRamp::kOutRate * 0.1f, 1e-5f);
    // It settles exactly in the middle, with no overshoot.
    ramp.step(0.0f, 1.0f);
    // One second at the return rate could cover far more than the quarter lock left. Exact
    // equality holds because the ramp stops at the target and does not step past it.
    EXPECT_EQ(ramp.value(), 0.0f);
}

class ReadControlsTest : public testing_support::RuntimeFixture {
protected:
    engine::InputState& input() { return engine::InputState::of(*runtime); }
};

TEST_F(ReadControlsTest, ArrowsAndWasdAreTheSameAndPadFieldsArrive) {
    struct KeyCase {
        engine::Key key;
        // A pointer to member lets a row name the field its key should set, so one loop can check
        // all the keys.
        bool PlayerControls::*field;
    };
    const KeyCase keys[] = {
        {engine::Key::Up, &PlayerControls::keyGas},
        {engine::Key::W, &PlayerControls::keyGas},
        {engine::Key::Down, &PlayerControls::keyBrake},
        {engine::Key::S, &PlayerControls::keyBrake},
        {engine::Key::Left, &PlayerControls::keyLeft},
        {engine::Key::A, &PlayerControls::keyLeft},
        {engine::Key::Right, &PlayerControls::keyRight},
        {engine::Key::D, &PlayerControls::keyRight},
        {engine::Key::Space, &PlayerControls::keyHandbrake},
        {engine::Key::LeftShift, &PlayerControls::keyNitro},
        {engine::Key::RightShift, &PlayerControls::keyNitro},
        {engine::Key::N, &PlayerControls::keyNitro},
    };
    // The six fields that the keys above can set, used to check that a key sets its own field and
    // no other.
    bool PlayerControls::*all[] = {&PlayerControls::keyGas,       &PlayerControls::keyBrake,
                                   &PlayerControls::keyLeft,      &PlayerControls::keyRight,
                                   &PlayerControls::keyHandbrake, &PlayerControls::keyNitro};
    for (const KeyCase& k : keys) {
        SCOPED_TRACE(static_cast<int>(k.key));
        // Without this the key from the round before would still be held, and its field would read
        // true as well.
        input().releaseAll();
        input().setKeyHeld(k.key, true);
        // Null stands for no on-screen controls, leaving the keys and the pad as the only sources.
        const PlayerControls c = engine::readControls(input(), nullptr);
        // Expects true where the field is the key's own and false for the other five.
        for (auto field : all)
            EXPECT_EQ(c.*field, field == k.field);
    }

    input().releaseAll();
    input().gamepad.leftX = -0.5f;
    // The two triggers get different values, so swapping gas and brake would be noticed.
    input().gamepad.rightTrigger = 0.7f;
    input().gamepad.leftTrigger = 0.2f;
    input().gamepad.south = true;
    input().gamepad.west = true;
    const PlayerControls pad = engine::readControls(input(), nullptr);
    EXPECT_FLOAT_EQ(pad.stickX, -0.5f);
    EXPECT_FLOAT_EQ(pad.gasTrigger, 0.7f);
    EXPECT_FLOAT_EQ(pad.brakeTrigger, 0.2f);
    EXPECT_TRUE(pad.padHandbrake);
    EXPECT_TRUE(pad.padNitro);
}

TEST_F(ReadControlsTest, HiddenTouchControlsHoldNothing) {
    engine::SceneObject& panel = scene().create("controls");
    auto& touch = panel.add<engine::TouchControls>();
    // The component is driven directly, without going through UI pointers, so only its own state
    // and its visibility matter here.
    touch.press(engine::TouchControls::Control::Gas);
    touch.wheel.drag({100.0f, 0.0f});
    const PlayerControls shown = engine::readControls(input(), &touch);
    EXPECT_TRUE(shown.touchGas);
    // Dragging to the right gives a positive steer. Only the sign is checked, since the wheel's
    // scale is tested elsewhere.
    EXPECT_GT(shown.wheelSteer, 0.0f);

    panel.setActive(false);
    // The same component is passed again, so the zeros come from the panel being hidden: neither
    // the pressed gas nor the turned wheel may reach the car.
    const PlayerControls hidden = engine::readControls(input(), &touch);
    EXPECT_FALSE(hidden.touchGas);
    EXPECT_EQ(hidden.wheelSteer, 0.0f);
    // Shown again, the gas is no longer held: the finger lifted behind the hidden panel.
    panel.setActive(true);
    EXPECT_FALSE(engine::readControls(input(), &touch).touchGas);
}

}  // namespace
