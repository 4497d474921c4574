// Trigger-enter and collision-enter hooks: once per new pair, on both sides, and only when
// something with a rigid body takes part.
#include <gtest/gtest.h>

#include "PhysicsScene.h"
#include "support/RuntimeFixture.h"

namespace {

using namespace physics_test;

// Builds small scenes, advances physics and reads ContactLog components to see which hooks ran and
// what they were told. steps() runs frames until the world's own step counter has moved far
// enough, so a frame that takes no step only prolongs the loop. world() asks scene() afresh on
// each call, which matters in the test that loads its scene twice. Logs are attached before the
// steps they are to record, so a first contact is not missed. Several tests change the scene
// between steps, or from inside a hook, and check what is reported afterwards.
class PhysicsContactTest : public testing_support::RuntimeFixture {
protected:
    engine::PhysicsWorld& world() { return scene().system<engine::PhysicsWorld>(); }
    void steps(int count) {
        const auto target = world().stepCount() + count;
        while (world().stepCount() < target)
            frames(1);
    }
    // A ball that glides along X without gravity.
    engine::SceneObject& glider(const glm::vec3& at, float speedX) {
        engine::SceneObject& b = ball(scene(), "Ball", at);
        body(b).setUseGravity(false);
        body(b).setVelocity({speedX, 0.0f, 0.0f});
        return b;
    }
};

TEST_F(PhysicsContactTest, TriggerEnterFiresOncePerEntryOnBothSidesWithTheOtherTag) {
    engine::SceneObject& pad = box(scene(), "Pad", {0.0f, 0.0f, 0.0f}, {2.0f, 2.0f, 2.0f}, true);
    auto& padLog = pad.add<ContactLog>();
    engine::SceneObject& b = glider({-4.0f, 0.0f, 0.0f}, 5.0f);
    auto& ballLog = b.add<ContactLog>();

    steps(80);  // 6.4 m: through and out the other side
    // The pad's face is at x = 1 and the ball's radius is 0.5, so beyond x = 1.5 they no longer
    // touch. The ball must be fully out here, or the way back would not count as a new entry.
    ASSERT_GT(b.transform().position().x, 2.0f);
    ASSERT_EQ(padLog.entries.size(), 1u);
    EXPECT_EQ(padLog.entries[0].kind, "trigger");
    EXPECT_EQ(padLog.entries[0].otherTag, "Ball");
    ASSERT_EQ(ballLog.entries.size(), 1u);
    EXPECT_EQ(ballLog.entries[0].otherTag, "Pad");
    // A trigger does not stop what passes through.
    EXPECT_NEAR(body(b).velocity().x, 5.0f, 1e-3f);

    // Half as many steps at the same speed bring the ball back to the middle of its outward path.
    // From -4 to just past 2 that is about x = -1, inside the pad again.
    body(b).setVelocity({-5.0f, 0.0f, 0.0f});
    steps(40);
    EXPECT_EQ(padLog.count("trigger"), 2);
    EXPECT_EQ(ballLog.count("trigger"), 2);
}

TEST_F(PhysicsContactTest, TriggerReachesTheBodyObjectWhenTheColliderIsOnAChild) {
    box(scene(), "Pad", {0.0f, 0.0f, 0.0f}, {2.0f, 2.0f, 2.0f}, true);
    engine::SceneObject& car = scene().create("Car");
    car.setTag("Car");
    car.transform().setPosition({-4.0f, 0.0f, 0.0f});
    auto& rb = car.add<engine::RigidBody>();
    // The car has the body but no collider; the shell supplies the shape. With a half width of 0.5
    // it reaches the pad's face at x = -1 when the car is at x = -1.5.
    engine::SceneObject& shell = scene().create("Shell", &car);
    shell.add<engine::BoxCollider>().size = {1.0f, 1.0f, 1.0f};
    auto& carLog = car.add<ContactLog>();
    auto& shellLog = shell.add<ContactLog>();
    rb.setUseGravity(false);
    rb.setVelocity({5.0f, 0.0f, 0.0f});

    steps(40);
    // One entry is delivered both to the object holding the collider and to the object holding the
    // body, once each.
    EXPECT_EQ(carLog.count("trigger"), 1);
    EXPECT_EQ(shellLog.count("trigger"), 1);
    ASSERT_FALSE(carLog.entries.empty());
    EXPECT_EQ(carLog.entries[0].otherTag, "Pad");
}

TEST_F(PhysicsContactTest, CollisionEnterFiresOncePerLandingWithTheOtherSide) {
    engine::SceneObject& floor = floorBox(scene());
    auto& floorLog = floor.add<ContactLog>();
    engine::SceneObject& b = ball(scene(), "Ball", {0.0f, 3.0f, 0.0f});
    auto& ballLog = b.add<ContactLog>();

    steps(100);  // lands and settles
    ASSERT_EQ(ballLog.count("collision"), 1);
    ASSERT_EQ(floorLog.count("collision"), 1);
    // This reference, like onFloor below, points into the log's vector. It is read only before the
    // next steps(), because a further entry may reallocate the vector.
    const engine::Collision& onBall = ballLog.entries[0].collision;
    EXPECT_EQ(onBall.object, &floor);
    EXPECT_EQ(ballLog.entries[0].otherTag, "Floor");
    EXPECT_GT(onBall.normal.y, 0.9f);          // from the floor towards the ball
    // The ball falls 2.5 m, from a centre at 3 to one at 0.5, and arrives at about 7 m/s. It can
    // therefore sink a little into the floor before the step that notices the contact.
    EXPECT_NEAR(onBall.point.y, 0.0f, 0.15f);  // within one step's travel of the face
    // Seen from the ball the floor comes up at the impact speed, about sqrt(2 g h).
    EXPECT_NEAR(onBall.relativeVelocity.y, std::sqrt(2.0f * 9.81f * 2.5f), 0.4f);
    const engine::Collision& onFloor = floorLog.entries[0].collision;
    EXPECT_EQ(onFloor.object, &b);
    EXPECT_LT(onFloor.normal.y, -0.9f);

    // Lifted off and dropped again: a new contact.
    b.transform().setPosition({0.0f, 2.0f, 0.0f});
    steps(100);
    EXPECT_EQ(ballLog.count("collision"), 2);
    EXPECT_EQ(floorLog.count("collision"), 2);
}

// The three boxes overlap one another, solid with solid and solid with trigger, but none has a
// rigid body, so no hook may run on any of them.
TEST_F(PhysicsContactTest, StaticThingsMeetingGiveNothing) {
    engine::SceneObject& a = box(scene(), "A", {0.0f, 0.0f, 0.0f}, {2.0f, 2.0f, 2.0f});
    engine::SceneObject& b = box(scene(), "B", {0.5f, 0.0f, 0.0f}, {2.0f, 2.0f, 2.0f});
    engine::SceneObject& t = box(scene(), "T", {0.0f, 0.5f, 0.0f}, {2.0f, 2.0f, 2.0f}, true);
    auto& la = a.add<ContactLog>();
    auto& lb = b.add<ContactLog>();
    auto& lt = t.add<ContactLog>();
    steps(20);
    EXPECT_TRUE(la.entries.empty());
    EXPECT_TRUE(lb.entries.empty());
    EXPECT_TRUE(lt.entries.empty());

    // A kinematic body is not static: moved into the trigger by its transform, it enters.
    engine::SceneObject& k = ball(scene(), "Mover", {5.0f, 0.0f, 0.0f});
    body(k).setKinematic(true);
    // These steps register the mover at x = 5, well clear of the trigger that ends at x = 1. The
    // jump to the origin is then a real entry and not a first placement.
    steps(2);
    k.transform().setPosition({0.0f, 0.0f, 0.0f});
    steps(2);
    EXPECT_EQ(lt.count("trigger"), 1);
}

// One way to take a floor out of the world and put it back. show must undo hide on the same
// object, and both are plain function pointers, so only lambdas without captures fit.
struct RemovalCase {
    const char* name;
    void (*hide)(engine::SceneObject& floor);
    void (*show)(engine::SceneObject& floor);
};

class PhysicsRemovalTest : public PhysicsContactTest,
                           public ::testing::WithParamInterface<RemovalCase> {};

TEST_P(PhysicsRemovalTest, BallFallsThroughARemovedFloorAndLandsOnceItIsBack) {
    engine::SceneObject& floor = floorBox(scene());
    engine::SceneObject& b = ball(scene(), "Ball", {0.0f, 1.0f, 0.0f});
    steps(50);
    ASSERT_NEAR(b.transform().position().y, 0.5f, 0.02f);

    // The ball is already at rest on the floor, so this also checks that a settled body starts to
    // fall when its support goes.
    GetParam().hide(floor);
    steps(50);
    EXPECT_LT(b.transform().position().y, -2.0f);

    GetParam().show(floor);
    // The first ball is below the floor by now, so a fresh one does the landing. At x = 5 it is
    // still over the floor, which reaches 20 m each way.
    engine::SceneObject& second = ball(scene(), "Second", {5.0f, 1.0f, 0.0f});
    auto& log = second.add<ContactLog>();
    steps(50);
    EXPECT_NEAR(second.transform().position().y, 0.5f, 0.02f);
    EXPECT_EQ(log.count("collision"), 1);
}

// Each name becomes the suffix of a test name, so names must be unique and made only of characters
// GoogleTest accepts there.
INSTANTIATE_TEST_SUITE_P(
    Ways, PhysicsRemovalTest,
    ::testing::Values(
        RemovalCase{"HiddenObject", [](engine::SceneObject& f) { f.setActive(false); },
                    [](engine::SceneObject& f) { f.setActive(true); }},
        RemovalCase{"DisabledCollider",
                    [](engine::SceneObject& f) { f.get<engine::Collider>()->setEnabled(false); },
                    [](engine::SceneObject& f) { f.get<engine::Collider>()->setEnabled(true); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsContactTest, ReenabledTriggerFiresAgainForWhatIsStillInside) {
    engine::SceneObject& pad = box(scene(), "Pad", {0.0f, 0.0f, 0.0f}, {4.0f, 4.0f, 4.0f}, true);
    auto& log = pad.add<ContactLog>();
    // With no speed and no gravity the ball stays at the centre of the pad, so a second hook can
    // only come from switching the collider.
    glider({0.0f, 0.0f, 0.0f}, 0.0f);
    steps(3);
    ASSERT_EQ(log.count("trigger"), 1);
    pad.get<engine::Collider>()->setEnabled(false);
    // The steps between off and on let the world drop the old pair; the count of 2 below depends
    // on that pair being taken as new.
    steps(3);
    pad.get<engine::Collider>()->setEnabled(true);
    steps(3);
    EXPECT_EQ(log.count("trigger"), 2);
}

// A coin that takes itself away when collected, and also switches off what touched it.
class Collectible : public engine::Component {
public:
    // The counter belongs to the test and must outlive the component, which destroys its own
    // object. That is how the count can still be read after the coin has gone.
    explicit Collectible(int& collected) : collected_(collected) {}
    void onTriggerEnter(engine::Collider& other) override {
        ++collected_;
        // Both removals happen while the world is still handing out contacts, so the dispatch has
        // to cope with colliders that vanish under it. Nothing of the component is touched after
        // destroy().
        other.setEnabled(false);
        object().destroy();
    }

private:
    int& collected_;
};

TEST_F(PhysicsContactTest, HooksMayDestroyAndDisableWhatTookPart) {
    // Two balls enter two coins in the same step; each hook removes both sides.
    engine::SceneObject& c1 = box(scene(), "Coin", {0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f}, true);
    engine::SceneObject& c2 = box(scene(), "Coin", {0.0f, 0.0f, 3.0f}, {1.0f, 1.0f, 1.0f}, true);
    int first = 0;
    int second = 0;
    c1.add<Collectible>(first);
    c2.add<Collectible>(second);
    engine::SceneObject& b1 = glider({-3.0f, 0.0f, 0.0f}, 6.0f);
    engine::SceneObject& b2 = glider({-3.0f, 0.0f, 3.0f}, 6.0f);
    steps(20);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    // Both coins share one name, so a null result shows that neither is left.
    EXPECT_EQ(scene().find("Coin"), nullptr);
    EXPECT_FALSE(b1.get<engine::Collider>()->inWorld());
    EXPECT_FALSE(b2.get<engine::Collider>()->inWorld());
    // Switching the ball back on puts it back in the world; nothing dangles.
    b1.get<engine::Collider>()->setEnabled(true);
    steps(2);
    EXPECT_TRUE(b1.get<engine::Collider>()->inWorld());
}

TEST_F(PhysicsContactTest, KinematicArmsTurnedEveryFramePushABoxAside) {
    struct Turner : engine::Component {
        void update() override {
            // Turns 90 degrees per second of frame time. It runs per frame and not per physics
            // step, so the world has to pick up a transform that changed in between.
            object().transform().rotate({0.0f, 90.0f * time().deltaTime(), 0.0f});
        }
    };
    for (const bool withBody : {false, true}) {
        SCOPED_TRACE(withBody ? "kinematic body" : "static collider");
        // Loading the scene again discards the floor, arm and crate of the previous pass.
        // References into the old scene would dangle, so all of them are taken inside the loop.
        runtime->loadSceneNow("Empty");
        floorBox(scene());
        engine::SceneObject& arm = scene().create("Arm");
        auto& c = arm.add<engine::BoxCollider>();
        c.size = {8.0f, 1.0f, 0.5f};
        // Half the length of 8 as offset puts one end on the pivot, so the arm spans x = 0 to 8
        // and swings like a clock hand. In height it spans 0.05 to 1.05, which keeps it just clear
        // of the floor's top face at 0.
        c.center = {4.0f, 0.55f, 0.0f};
        if (withBody) arm.add<engine::RigidBody>().setKinematic(true);
        arm.add<Turner>();
        engine::SceneObject& crate = box(scene(), "Crate", {6.0f, 0.5f, -2.0f}, glm::vec3(1.0f));
        crate.add<engine::RigidBody>();
        auto& log = crate.add<ContactLog>();

        steps(50);
        const glm::vec3 p = crate.transform().position();
        // The arm sweeps its tip towards -Z (positive turn about Y): the crate goes that way.
        EXPECT_LT(p.z, -3.0f);
        // Only a minimum is asked for, because a pushed crate may lose touch with the arm and meet
        // it again.
        EXPECT_GE(log.count("collision"), 1);
    }
}

}  // namespace
