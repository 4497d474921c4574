// Ray casts: the nearest solid, triggers only when asked, the exact child collider of a body.
#include <gtest/gtest.h>

#include "PhysicsScene.h"
#include "support/RuntimeFixture.h"

namespace {

using namespace physics_test;

// Casts rays through scenes whose faces lie at known distances, and checks which collider is named
// and how far away it is. No test here takes a physics step, so each query has to see colliders,
// active flags and scales as they are at the time of the call. Expected distances follow from an
// object's centre minus its scaled half extent.
class RaycastTest : public testing_support::RuntimeFixture {
protected:
    engine::PhysicsWorld& world() { return scene().system<engine::PhysicsWorld>(); }
};

TEST_F(RaycastTest, HitsTheNearestSolidAndSkipsTriggersUnlessAsked) {
    engine::SceneObject& far = box(scene(), "Far", {0.0f, 0.0f, 10.0f}, glm::vec3(1.0f));
    engine::SceneObject& near = box(scene(), "Near", {0.0f, 0.0f, 5.0f}, glm::vec3(1.0f));
    engine::SceneObject& gate = box(scene(), "Gate", {0.0f, 0.0f, 3.0f}, glm::vec3(1.0f), true);
    (void)far;

    // Asked before any step: the world places new colliders first.
    auto hit = world().raycast({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 2.0f}, 100.0f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(&hit->collider->object(), &near);
    // The near box is centred at 5 and its face is at 4.5. The direction has length 2, yet the
    // distance is not 2.25: it is measured in world units and not in multiples of the vector.
    EXPECT_NEAR(hit->distance, 4.5f, 1e-3f);
    EXPECT_NEAR(hit->point.z, 4.5f, 1e-3f);
    EXPECT_NEAR(hit->normal.z, -1.0f, 1e-4f);

    auto withTriggers = world().raycast({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, 100.0f, true);
    ASSERT_TRUE(withTriggers);
    EXPECT_EQ(&withTriggers->collider->object(), &gate);
    EXPECT_NEAR(withTriggers->distance, 2.5f, 1e-3f);

    // The range of 4 ends short of the face at 4.5. The gate at 2.5 is within reach but, as a
    // trigger, does not count.
    EXPECT_FALSE(world().raycast({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, 4.0f));
    EXPECT_FALSE(world().raycast({0.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, 100.0f));

    near.setActive(false);
    // Cast right after hiding the near box, with no step between, so a stale entry for it would
    // show up here.
    hit = world().raycast({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, 100.0f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(&hit->collider->object(), &far);
}

TEST_F(RaycastTest, NamesTheChildColliderOfABodyThatWasHit) {
    engine::SceneObject& car = scene().create("Car");
    car.add<engine::RigidBody>().setUseGravity(false);
    auto& front = car.add<engine::BoxCollider>();
    front.center = {0.0f, 0.0f, 1.0f};
    engine::SceneObject& roof = scene().create("Roof", &car);
    roof.transform().setLocalPosition({0.0f, 1.0f, -1.0f});
    auto& roofBox = roof.add<engine::SphereCollider>();

    // At y = 1 the ray passes above the front box, which ends at 0.5, and meets the sphere at z =
    // -1.5.
    auto hit = world().raycast({0.0f, 1.0f, -5.0f}, {0.0f, 0.0f, 1.0f}, 20.0f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, &roofBox);
    EXPECT_EQ(hit->collider->attachedRigidBody(), car.get<engine::RigidBody>());
    EXPECT_NEAR(hit->distance, 3.5f, 1e-3f);

    // From the other side at y = 0 the front box is met first, at z = 1.5. The distance is 3.5
    // again, so only the collider pointer tells the two hits apart.
    hit = world().raycast({0.0f, 0.0f, 5.0f}, {0.0f, 0.0f, -1.0f}, 20.0f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, &front);
    EXPECT_NEAR(hit->distance, 3.5f, 1e-3f);
}

TEST_F(RaycastTest, CollidersFollowTheObjectsScale) {
    engine::SceneObject& wall = box(scene(), "Wall", {0.0f, 0.0f, 10.0f}, glm::vec3(1.0f));
    wall.transform().setLocalScale({1.0f, 1.0f, 4.0f});
    auto hit = world().raycast({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, 100.0f);
    ASSERT_TRUE(hit);
    // A depth of 1 scaled by 4 reaches 2 to each side of the centre, so the face moves from 9.5 to
    // 10 - 2 = 8.
    EXPECT_NEAR(hit->distance, 8.0f, 1e-3f);

    engine::SceneObject& pillar = scene().create("Pillar");
    pillar.transform().setPosition({5.0f, 0.0f, 0.0f});
    pillar.transform().setLocalScale({2.0f, 1.0f, 2.0f});
    auto& cyl = pillar.add<engine::CylinderCollider>();
    cyl.radius = 0.5f;
    cyl.height = 2.0f;
    hit = world().raycast({0.0f, 0.5f, 0.0f}, {1.0f, 0.0f, 0.0f}, 100.0f);
    ASSERT_TRUE(hit);
    // The radius becomes 0.5 * 2 = 1, which puts the surface at 5 - 1 = 4.
    EXPECT_NEAR(hit->distance, 4.0f, 1e-3f);
    // The height of 2 is the full height and is not stretched in Y, so the pillar spans -1 to 1
    // and a ray at 1.5 passes over it.
    EXPECT_FALSE(world().raycast({0.0f, 1.5f, 0.0f}, {1.0f, 0.0f, 0.0f}, 100.0f));
}

}  // namespace
