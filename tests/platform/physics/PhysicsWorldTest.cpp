// Bodies under gravity, forces by mode, drag, and repeatable runs.
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "PhysicsScene.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/prefs/MemoryPreferenceStore.h"
#include "support/RuntimeFixture.h"

namespace {

using namespace physics_test;
using engine::ForceMode;

// Checks motion against closed formulas written in terms of this fixed step, so the expected
// values follow if the step changes. The fixture advances by the world's step counter and not by
// frames, because the formulas count steps. Forces, torques and switches are applied between steps
// and read back from the body or its transform after the next ones. The last test leaves the
// fixture aside and runs two complete runtimes, each in its own Sandbox, to compare their final
// poses.
constexpr float kDt = engine::Clock::kFixedDeltaTime;

class PhysicsWorldTest : public testing_support::RuntimeFixture {
protected:
    engine::PhysicsWorld& world() { return scene().system<engine::PhysicsWorld>(); }
    // Frames until the world has taken `count` more steps.
    void steps(int count) {
        const auto target = world().stepCount() + count;
        while (world().stepCount() < target)
            frames(1);
    }
};

TEST_F(PhysicsWorldTest, DroppedBallFallsWithGravityThenRestsOnBox) {
    floorBox(scene());
    engine::SceneObject& b = ball(scene(), "Ball", {0.0f, 10.0f, 0.0f});

    steps(25);
    // Semi-implicit Euler: v = -g n dt, y = y0 - g dt^2 n (n + 1) / 2.
    const float n = 25.0f;
    // The velocity is updated before the position, so the first step already moves the ball by g
    // dt^2. For n = 25 the sum is 25 * 26 / 2 = 325 such shares; moving first would give only 24 *
    // 25 / 2 = 300. The ball must still be in the air for either formula to hold.
    EXPECT_NEAR(body(b).velocity().y, -9.81f * n * kDt, 1e-3f);
    EXPECT_NEAR(b.transform().position().y, 10.0f - 9.81f * kDt * kDt * n * (n + 1) / 2, 1e-3f);

    steps(150);
    EXPECT_NEAR(b.transform().position().y, 0.5f, 0.02f);  // radius above the top face
    EXPECT_NEAR(glm::length(body(b).velocity()), 0.0f, 0.05f);
}

struct ForceCase {
    ForceMode mode;
    // Tied to the mass and vector used in the test body; change them together.
    float expectedSpeed;  // after one step, mass 2, vector (10, 0, 0)
};

class PhysicsForceModeTest : public PhysicsWorldTest,
                             public ::testing::WithParamInterface<ForceCase> {};

TEST_P(PhysicsForceModeTest, OneStepGivesTheModesVelocityAndDoesNotRepeat) {
    engine::SceneObject& b = ball(scene(), "Ball", {0.0f, 0.0f, 0.0f}, 0.5f, 2.0f);
    body(b).setUseGravity(false);
    body(b).setAngularDrag(0.0f);
    body(b).addForce({10.0f, 0.0f, 0.0f}, GetParam().mode);

    steps(1);
    EXPECT_NEAR(body(b).velocity().x, GetParam().expectedSpeed, 1e-5f);
    EXPECT_NEAR(body(b).velocity().y, 0.0f, 1e-6f);
    // A force left over from the first step would raise the speed again here, doubling it in the
    // Force case.
    steps(1);
    EXPECT_NEAR(body(b).velocity().x, GetParam().expectedSpeed, 1e-5f);
}

std::string modeName(const ::testing::TestParamInfo<ForceCase>& info) {
    switch (info.param.mode) {
        case ForceMode::Force:
            return "Force";
        case ForceMode::Acceleration:
            return "Acceleration";
        case ForceMode::Impulse:
            return "Impulse";
        case ForceMode::VelocityChange:
            return "VelocityChange";
    }
    // Reached only for a value outside the enumerators; without it the function would run off its
    // end.
    return "Unknown";
}

// Force and Impulse divide by the mass of 2, the other two ignore it. Force and Acceleration act
// over one step, so they carry kDt: the impulse gives 10 / 2 = 5 m/s, the force only 5 * kDt.
INSTANTIATE_TEST_SUITE_P(Modes, PhysicsForceModeTest,
                         ::testing::Values(ForceCase{ForceMode::Force, 10.0f / 2.0f * kDt},
                                           ForceCase{ForceMode::Acceleration, 10.0f * kDt},
                                           ForceCase{ForceMode::Impulse, 10.0f / 2.0f},
                                           ForceCase{ForceMode::VelocityChange, 10.0f}),
                         modeName);

TEST_F(PhysicsWorldTest, TorqueModesTurnTheBody) {
    engine::SceneObject& b = ball(scene(), "Ball", {0.0f, 0.0f, 0.0f});
    body(b).setUseGravity(false);
    // Without this, angular drag could take a share of the spin before it is compared with 3.
    body(b).setAngularDrag(0.0f);
    body(b).addTorque({0.0f, 3.0f, 0.0f}, ForceMode::VelocityChange);
    steps(1);
    EXPECT_NEAR(body(b).angularVelocity().y, 3.0f, 1e-4f);
    const float before = glm::eulerAngles(b.transform().rotation()).y;
    steps(5);
    EXPECT_NE(glm::eulerAngles(b.transform().rotation()).y, before);
}

TEST_F(PhysicsWorldTest, DragTakesItsShareOfSpeedEachStep) {
    engine::SceneObject& b = ball(scene(), "Ball", {0.0f, 0.0f, 0.0f});
    body(b).setUseGravity(false);
    body(b).setDrag(5.0f);
    body(b).setVelocity({10.0f, 0.0f, 0.0f});
    steps(1);
    // The loss is linear, drag times dt of the speed, and not the exponential exp(-drag * dt).
    EXPECT_NEAR(body(b).velocity().x, 10.0f * (1.0f - 5.0f * kDt), 1e-3f);
}

TEST_F(PhysicsWorldTest, KinematicBodyIgnoresForcesAndGravityAndFollowsItsTransform) {
    engine::SceneObject& b = ball(scene(), "Ball", {0.0f, 5.0f, 0.0f});
    body(b).setKinematic(true);
    body(b).addForce({100.0f, 0.0f, 0.0f}, ForceMode::VelocityChange);
    steps(10);
    // Compared exactly: neither the push of 100 nor gravity may shift the position by even a
    // rounding error.
    EXPECT_EQ(b.transform().position(), glm::vec3(0.0f, 5.0f, 0.0f));

    // Switching back mid-run hands it to gravity again, at once.
    body(b).setKinematic(false);
    // Ten steps of gravity give a speed of 10 g dt and a drop of 10 * 11 / 2 = 55 times g dt^2.
    steps(10);
    EXPECT_LT(b.transform().position().y, 4.9f);
    EXPECT_LT(body(b).velocity().y, -1.0f);
}

TEST_F(PhysicsWorldTest, GravitySwitchAndMassChangeTakeEffectImmediately) {
    engine::SceneObject& b = ball(scene(), "Ball", {0.0f, 5.0f, 0.0f});
    steps(5);
    // The speed gained in the first five steps is kept, so the ball goes on falling, only no
    // faster.
    body(b).setUseGravity(false);
    const float vy = body(b).velocity().y;
    steps(5);
    EXPECT_FLOAT_EQ(body(b).velocity().y, vy);

    body(b).setMass(4.0f);
    body(b).addForce({8.0f, 0.0f, 0.0f}, ForceMode::Impulse);
    steps(1);
    // 8 / 4 = 2. Had the body kept its initial mass of 1, the speed would be 8.
    EXPECT_NEAR(body(b).velocity().x, 2.0f, 1e-5f);
}

TEST_F(PhysicsWorldTest, TeleportingADynamicBodyMovesIt) {
    floorBox(scene());
    engine::SceneObject& b = ball(scene(), "Ball", {0.0f, 0.5f, 0.0f});
    steps(5);
    // The world also writes poses of dynamic bodies to their transforms, so it has to take this
    // outside change over before stepping instead of overwriting it.
    b.transform().setPosition({3.0f, 0.5f, 2.0f});
    steps(1);
    EXPECT_NEAR(b.transform().position().x, 3.0f, 1e-3f);
    EXPECT_NEAR(b.transform().position().z, 2.0f, 1e-3f);
}

// Two runtimes built the same way must step to the same bits.
struct Sandbox {
    // The log and the store come before the runtime that is given both, so they are destroyed
    // after it.
    engine::Log log;
    engine::MemoryPreferenceStore prefs;
    std::unique_ptr<engine::Runtime> runtime;
    // Points at objects the scene owns, in creation order. Both sandboxes fill it alike, which
    // lets the pose lists be compared element by element.
    std::vector<engine::SceneObject*> movers;

    Sandbox() {
        engine::SceneRegistry scenes;
        // Captures this, so a Sandbox has to stay where it was constructed.
        scenes.add("Pile", [this](engine::Scene& s) { build(s); });
        runtime = std::make_unique<engine::Runtime>(std::move(scenes), prefs, log);
        runtime->loadSceneNow("Pile");
    }
    void build(engine::Scene& s) {
        floorBox(s);
        // Crates cycle through three columns while each starts 1.1 higher than the last; odd ones
        // are shifted by 0.1 and the tilt grows by 7 degrees. Crate 4, for example, starts at x =
        // 0, y = 5.4, tilted by 28. The uneven stack collapses into many contacts, where a
        // difference in solving order would show.
        for (int i = 0; i < 12; ++i) {
            const float x = static_cast<float>(i % 3) * 0.9f - 0.9f;
            const float y = 1.0f + static_cast<float>(i) * 1.1f;
            engine::SceneObject& o = s.create("Crate" + std::to_string(i));
            o.transform().setPosition({x + 0.1f * static_cast<float>(i % 2), y, 0.2f * x});
            o.transform().setEulerAngles({static_cast<float>(i) * 7.0f, 10.0f, 3.0f});
            o.add<engine::BoxCollider>().size = {0.8f, 0.8f, 0.8f};
            o.add<engine::RigidBody>().setMass(1.0f + static_cast<float>(i));
            movers.push_back(&o);
        }
        for (int i = 0; i < 6; ++i) {
            movers.push_back(
                &ball(s, "Ball" + std::to_string(i),
                      {0.3f * static_cast<float>(i) - 0.8f, 16.0f + static_cast<float>(i), 0.1f}));
        }
    }
    // Flattens each mover to seven floats, position then rotation, so 18 movers give 126.
    std::vector<float> poses() const {
        std::vector<float> out;
        for (const engine::SceneObject* o : movers) {
            const glm::vec3 p = o->transform().position();
            const glm::quat q = o->transform().rotation();
            out.insert(out.end(), {p.x, p.y, p.z, q.w, q.x, q.y, q.z});
        }
        return out;
    }
};

TEST(PhysicsDeterminism, TwoIdenticalWorldsStepToBitIdenticalPoses) {
    Sandbox first;
    Sandbox second;
    auto& w1 = first.runtime->activeScene().system<engine::PhysicsWorld>();
    auto& w2 = second.runtime->activeScene().system<engine::PhysicsWorld>();
    while (w1.stepCount() < 300)
        first.runtime->frame();
    while (w2.stepCount() < 300)
        second.runtime->frame();

    const std::vector<float> a = first.poses();
    const std::vector<float> b = second.poses();
    ASSERT_EQ(a.size(), b.size());
    // Compares bits and not values, so 0 and -0 differ. The size check above keeps the read inside
    // both arrays.
    EXPECT_EQ(std::memcmp(a.data(), b.data(), a.size() * sizeof(float)), 0);
    // The pile really moved: the run is not trivially equal.
    EXPECT_LT(first.movers.back()->transform().position().y, 10.0f);
}

}  // namespace
