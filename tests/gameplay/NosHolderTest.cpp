// The nitro boost on the shipped car: when it may start, when it pushes, how it widens the
// follow camera's view limit, and how a wheel leaving the ground cuts it.
#include <gtest/gtest.h>

#include "gameplay/PlayerCarFixture.h"
#include "store/Progress.h"

namespace gameplay_test {
namespace {

class NosHolderTest : public PlayerCarFixture {
protected:
    engine::SceneObject& flame() { return *car->transform().child(0); }
    bool boosting() {
        return nos->IsNosRun && sound(PlayerCar::kNitroSound).isPlaying() && flame().activeSelf() &&
               shown(gm->nosParticle);
    }
    bool nothingStarted() {
        return !nos->IsNosRun && !sound(PlayerCar::kNitroSound).isPlaying() &&
               !flame().activeSelf() && !shown(gm->nosParticle);
    }
    bool onlyWheelZeroUp() {
        return !controller->wheelGrounded(0) && controller->wheelGrounded(1) &&
               controller->wheelGrounded(2) && controller->wheelGrounded(3);
    }
    // Full throttle until `done` holds, for at most `seconds` of game time.
    template <class Done>
    bool driveUntil(Done done, double seconds = 6.0) {
        controller->setThrottle(1.0f);
        const double until = gameTime() + seconds;
        while (!done() && gameTime() < until)
            frames(1);
        return done();
    }
    float fovLimit() const { return follow->maximumFOV; }

    // Flat ground with a bottomless gap under the left wheels only, from z = 8 to z = 9.5.
    static std::vector<GroundBox> gapUnderLeftWheels() {
        return {{{0.0f, -0.5f, -16.0f}, {80.0f, 1.0f, 48.0f}},
                {{20.0f, -0.5f, 8.75f}, {40.6f, 1.0f, 1.5f}},
                {{-21.5f, -0.5f, 8.75f}, {37.0f, 1.0f, 1.5f}},
                {{0.0f, -0.5f, 24.75f}, {80.0f, 1.0f, 30.5f}}};
    }
};

TEST_F(NosHolderTest, TakesItsCarAndTheManagersCamera) {
    buildLevel(game::mode::Career);
    EXPECT_EQ(nos->m_rigidbody, body);
    EXPECT_EQ(nos->carController, controller);
    EXPECT_EQ(nos->mainCam, gm->mainCamera);
}

TEST_F(NosHolderTest, RefusedBelowWalkingPaceOrWithAWheelInTheAir) {
    buildLevel(game::mode::Career, {0.0f, 0.3f, 0.0f}, gapUnderLeftWheels());
    flame().setActive(false);
    ASSERT_TRUE(controller->allWheelsGrounded());
    ASSERT_LT(controller->speed(), 5.0f);
    gm->NosDown();
    EXPECT_TRUE(nothingStarted());

    ASSERT_TRUE(driveUntil([&] { return onlyWheelZeroUp(); }));
    ASSERT_GE(controller->speed(), 5.0f);
    gm->NosDown();
    EXPECT_TRUE(nothingStarted());
}

TEST_F(NosHolderTest, WheelLeavingTheGroundCutsTheBoostUntilPressedAgain) {
    buildLevel(game::mode::Career, {0.0f, 0.3f, 0.0f}, gapUnderLeftWheels());
    flame().setActive(false);
    ASSERT_TRUE(driveUntil([&] { return controller->speed() >= 8.0f; }));
    gm->NosDown();
    ASSERT_TRUE(boosting());

    ASSERT_TRUE(driveUntil([&] { return !nos->IsNosRun; }));
    EXPECT_FALSE(controller->wheelGrounded(0));
    EXPECT_GT(car->transform().position().z, 5.0f);
    EXPECT_TRUE(nothingStarted());

    // Held down over the gap it stays off; after landing a new press starts it again.
    ASSERT_TRUE(driveUntil(
        [&] { return controller->allWheelsGrounded() && car->transform().position().z > 12.0f; }));
    EXPECT_FALSE(nos->IsNosRun);
    gm->NosDown();
    EXPECT_TRUE(boosting());
}

// One car boosts, its twin beside it does not; the difference is the push alone.
struct PushCase {
    const char* name;
    float speed;  // m/s, length of the velocity
    bool pushes;
};

class NosHolderPushTest : public NosHolderTest, public ::testing::WithParamInterface<PushCase> {};

TEST_P(NosHolderPushTest, PushesOnlyBelowMaxVelocityButAlwaysWidensTheView) {
    const PushCase c = GetParam();
    buildLevel(game::mode::Career, {-4.0f, 0.3f, -30.0f});
    engine::SceneObject& twin =
        scene().instantiate(*carTemplate, {4.0f, 0.3f, -30.0f}, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    frames(1);
    twin.get<game::NosHolder>()->mainCam = nullptr;
    runGameTime(1.0);
    auto* twinBody = twin.get<engine::RigidBody>();

    const float fovBefore = fovLimit();
    body->setVelocity({0.0f, 0.0f, c.speed});
    twinBody->setVelocity({0.0f, 0.0f, c.speed});
    nos->IsNosRun = true;
    runGameTime(0.1);
    ASSERT_TRUE(nos->IsNosRun);

    const float gain = body->velocity().z - twinBody->velocity().z;
    if (c.pushes) {
        EXPECT_GT(gain, 0.5f * nos->value * 0.1f);
        EXPECT_LT(gain, 1.5f * nos->value * 0.12f);
    } else {
        EXPECT_NEAR(gain, 0.0f, 0.05f);
    }
    EXPECT_GT(fovLimit(), fovBefore + 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Speeds, NosHolderPushTest,
                         ::testing::Values(PushCase{"Below", 20.0f, true},
                                           PushCase{"Above", 60.0f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(NosHolderTest, ViewLimitRisesToTheMaximumAndFallsBackToExactlyTheMinimum) {
    buildLevel(game::mode::Career);
    ASSERT_FLOAT_EQ(fovLimit(), nos->minFOV);
    const float stepRise = nos->CameraFovSpeed * engine::Clock::kFixedDeltaTime;
    nos->maxVelocity = 0.0f;  // no push: the car stays on the ground the whole time

    nos->IsNosRun = true;
    runGameTime(0.5);
    EXPECT_NEAR(fovLimit(), nos->minFOV + 0.5f * nos->CameraFovSpeed, stepRise + 1e-3f);
    runGameTime(1.5);
    const float peak = fovLimit();
    EXPECT_GE(peak, nos->MaxFOV);
    EXPECT_LT(peak, nos->MaxFOV + stepRise);
    runGameTime(0.5);
    EXPECT_FLOAT_EQ(fovLimit(), peak);

    gm->NosUp();
    runGameTime(0.5);
    EXPECT_NEAR(fovLimit(), peak - 0.5f * nos->CameraFovSpeed, stepRise + 1e-3f);
    runGameTime(1.0);
    EXPECT_EQ(fovLimit(), nos->minFOV);
    runGameTime(0.5);
    EXPECT_EQ(fovLimit(), nos->minFOV);

    follow->maximumFOV = 50.0f;
    runGameTime(0.05);
    EXPECT_EQ(fovLimit(), nos->minFOV);
}

}  // namespace
}  // namespace gameplay_test
