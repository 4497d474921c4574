// The steering wheel a finger turns and the tilt read from the accelerometer or emulated by keys
// and stick.
#include <cmath>

#include <gtest/gtest.h>

#include "platform/input/InputState.h"
#include "platform/input/SteeringWheel.h"
#include "support/RuntimeFixture.h"

namespace {

using engine::SteeringWheel;

TEST(SteeringWheel, DragTurnsItUpToTheLockEitherWay) {
    SteeringWheel wheel;
    wheel.drag({100.0f, 0.0f});
    EXPECT_FLOAT_EQ(wheel.angle(), 100.0f * SteeringWheel::kDegreesPerPixel);
    EXPECT_GT(wheel.steer(), 0.0f);
    // Only the sideways part of a drag turns it.
    wheel.drag({0.0f, 300.0f});
    EXPECT_FLOAT_EQ(wheel.angle(), 100.0f * SteeringWheel::kDegreesPerPixel);

    wheel.drag({10000.0f, 0.0f});
    EXPECT_FLOAT_EQ(wheel.angle(), SteeringWheel::kMaxAngle);
    EXPECT_FLOAT_EQ(wheel.steer(), 1.0f);
    wheel.drag({-20000.0f, 0.0f});
    EXPECT_FLOAT_EQ(wheel.angle(), -SteeringWheel::kMaxAngle);
    EXPECT_FLOAT_EQ(wheel.steer(), -1.0f);
}

TEST(SteeringWheel, StaysWhileHeldAndSpringsBackWhenLetGo) {
    SteeringWheel wheel;
    wheel.drag({-200.0f, 0.0f});  // -300 degrees
    const float turned = wheel.angle();
    wheel.step(1.0f);
    EXPECT_FLOAT_EQ(wheel.angle(), turned) << "a held wheel must not move by itself";

    wheel.letGo();
    wheel.step(0.1f);
    EXPECT_NEAR(wheel.angle(), turned + SteeringWheel::kReturnSpeed * 0.1f, 1e-3f);
    wheel.step(1.0f);
    EXPECT_EQ(wheel.angle(), 0.0f) << "back exactly to the middle, no overshoot";
    EXPECT_EQ(wheel.steer(), 0.0f);
}

// The reading of a device in landscape turned clockwise by `degrees`, gravity only.
glm::vec3 turnedBy(float degrees) {
    const float a = glm::radians(degrees);
    return {9.81f * std::cos(a), 9.81f * std::sin(a), 0.0f};
}

TEST(Tilt, AccelerometerAngleBecomesSteeringUpToFullLock) {
    struct Case {
        glm::vec3 reading;
        float tilt;
    };
    const float full = engine::InputState::kFullTiltDegrees;
    const Case cases[] = {
        {turnedBy(0.0f), 0.0f},          {turnedBy(full / 2.0f), 0.5f},
        {turnedBy(-full / 2.0f), -0.5f}, {turnedBy(full), 1.0f},
        {turnedBy(full * 3.0f), 1.0f},  // past the lock stays at the lock
        {turnedBy(-full * 3.0f), -1.0f}, {{0.0f, 0.0f, 9.81f}, 0.0f},  // flat on a table
        {{0.5f, 1.0f, 9.7f}, 0.0f},  // nearly flat: too little gravity in the screen to tell
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.reading.x << ", " << c.reading.y);
        EXPECT_NEAR(engine::tiltFromAccelerometer(c.reading), c.tilt, 1e-4f);
    }
    // Leaning the screen back a little changes nothing about the steering angle.
    glm::vec3 leaned = turnedBy(full / 2.0f) * 0.8f;
    leaned.z = 5.0f;
    EXPECT_NEAR(engine::tiltFromAccelerometer(leaned), 0.5f, 1e-4f);
}

class EmulatedTiltTest : public testing_support::RuntimeFixture {
protected:
    engine::InputState& input() { return engine::InputState::of(*runtime); }
};

TEST_F(EmulatedTiltTest, KeysAndStickLeanItSmoothlyAndItComesBack) {
    input().setKeyHeld(engine::Key::Right, true);
    runFor(0.25);  // 2 tilts per second
    EXPECT_NEAR(input().tilt(), 0.5f, 0.02f);
    runFor(1.0);
    EXPECT_FLOAT_EQ(input().tilt(), 1.0f);

    input().setKeyHeld(engine::Key::Right, false);
    input().gamepad.leftX = -0.4f;  // the stick leans as far as it is pushed
    runFor(2.0);
    EXPECT_FLOAT_EQ(input().tilt(), -0.4f);

    input().gamepad.leftX = 0.0f;
    input().setKeyHeld(engine::Key::A, true);
    runFor(2.0);
    EXPECT_FLOAT_EQ(input().tilt(), -1.0f);
    input().releaseAll();
    runFor(2.0);
    EXPECT_FLOAT_EQ(input().tilt(), 0.0f);
}

TEST_F(EmulatedTiltTest, ARealAccelerometerTakesOverFromTheEmulation) {
    input().setKeyHeld(engine::Key::Left, true);
    runFor(1.0);
    ASSERT_FLOAT_EQ(input().tilt(), -1.0f);
    input().accelerometer = turnedBy(engine::InputState::kFullTiltDegrees / 4.0f);
    EXPECT_NEAR(input().tilt(), 0.25f, 1e-4f);
}

TEST_F(EmulatedTiltTest, LeansWhileTheGameIsPaused) {
    runtime->clock().setTimeScale(0.0f);
    input().setKeyHeld(engine::Key::D, true);
    runFor(0.25);
    EXPECT_NEAR(input().tilt(), 0.5f, 0.02f);
}

}  // namespace
