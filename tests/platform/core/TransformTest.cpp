// Poses: local against the parent, world, reparenting, Euler angles and turning.
#include <gtest/gtest.h>

#include "platform/core/Scene.h"
#include "support/RuntimeFixture.h"

namespace {

// These tests check the pose arithmetic of object hierarchies by setting local or world values and
// reading back the other side. The helper compares vectors component by component within 1e-4,
// because rotations leave small rounding errors. Further tests cover what a change of parent
// preserves, how Euler angles map to rotations and back, which axes a turn uses, and the order of
// children.
void expectNear(const glm::vec3& a, const glm::vec3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

class TransformTest : public testing_support::RuntimeFixture {};

TEST_F(TransformTest, ChildWorldPoseFollowsParentTranslationRotationAndScale) {
    engine::SceneObject& parent = scene().create("turntable");
    engine::SceneObject& child = scene().create("car", &parent);
    // Traced through the parent: (0, 0, 2) doubles to (0, 0, 4), turns to (4, 0, 0), and moves by
    // (5, 1, 0) to (9, 1, 0).
    child.transform().setLocalPosition({0, 0, 2});
    parent.transform().setPosition({5, 1, 0});
    parent.transform().setEulerAngles({0, 90, 0});
    parent.transform().setLocalScale(glm::vec3{2.0f});
    // Turning +90 about Y takes +Z to +X.
    expectNear(child.transform().position(), {9, 1, 0});
    expectNear(child.transform().forward(), {1, 0, 0});
    expectNear(child.transform().lossyScale(), glm::vec3{2.0f});

    // The same path backwards: less the parent's position this is (0, 0, -4), turned back it is
    // (4, 0, 0), and halved it is (2, 0, 0).
    child.transform().setPosition({5, 1, -4});
    expectNear(child.transform().localPosition(), {2, 0, 0});
}

TEST_F(TransformTest, ReparentingKeepsTheWorldPoseUnlessAskedNot) {
    engine::SceneObject& a = scene().create("a");
    engine::SceneObject& b = scene().create("b");
    b.transform().setPosition({1, 2, 3});
    b.transform().setEulerAngles({0, 45, 0});
    engine::SceneObject& o = scene().create("o");
    o.transform().setPosition({4, 0, 0});

    // By default the world pose is kept, so the local pose is worked out anew against b.
    o.transform().setParent(&b);
    expectNear(o.transform().position(), {4, 0, 0});
    // With false the local pose is kept instead. Parent a was never moved from the origin, so
    // world and local positions agree.
    o.transform().setParent(&a, false);
    expectNear(o.transform().position(), o.transform().localPosition());
    EXPECT_EQ(a.transform().childCount(), 1);
    EXPECT_EQ(b.transform().childCount(), 0);

    // o is already a child of a, so the request is refused and a stays a root.
    a.transform().setParent(&o);  // would make a cycle
    EXPECT_EQ(a.transform().parent(), nullptr);
}

TEST_F(TransformTest, EulerAnglesRoundTripInTheirRange) {
    const glm::vec3 cases[] = {{0, 0, 0}, {30, 45, 60}, {350, 10, 0}, {0, 270, 0}, {10, 200, 300}};
    for (const glm::vec3& e : cases) {
        const glm::vec3 back = engine::eulerFromQuat(engine::quatFromEuler(e));
        // Compare rotations, not numbers: two triples can name one rotation.
        const float dot = std::abs(glm::dot(engine::quatFromEuler(back), engine::quatFromEuler(e)));
        // The absolute value is needed because q and -q are the same rotation; 1 means the two
        // agree.
        EXPECT_NEAR(dot, 1.0f, 1e-5f) << e.x << " " << e.y << " " << e.z;
        // Angles come back in [0, 360), so a pitch of -10 has to read as 350.
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(back[i], 0.0f);
            EXPECT_LT(back[i], 360.0f);
        }
    }
    // With a modest pitch like this one the numbers themselves come back, not just the rotation.
    expectNear(engine::eulerFromQuat(engine::quatFromEuler({20, 30, 40})), {20, 30, 40});
}

TEST_F(TransformTest, RotateInSelfAndWorldSpace) {
    engine::SceneObject& fan = scene().create("fan");
    fan.transform().setEulerAngles({90, 0, 0});  // forward now points down
    fan.transform().rotate({0, 0, 90}, engine::Space::Self);
    expectNear(fan.transform().forward(), {0, -1, 0});  // spinning about its own forward
    fan.transform().rotate({0, 90, 0}, engine::Space::World);
    expectNear(fan.transform().forward(), {0, -1, 0});  // world up is its forward axis
    // Pitching by +90 took forward from +Z to -Y, so -90 about the same axis brings it back to +Z.
    fan.transform().rotate(glm::vec3{1, 0, 0}, -90.0f, engine::Space::World);
    expectNear(fan.transform().forward(), {0, 0, 1});
}

TEST_F(TransformTest, ChildrenKeepTheirOrder) {
    engine::SceneObject& grid = scene().create("levels");
    for (const char* n : {"0", "1", "2"})
        scene().create(n, &grid);
    // Moving the last child to the front shifts the others along: 0, 1, 2 becomes 2, 0, 1.
    grid.transform().child(2)->transform().setSiblingIndex(0);
    EXPECT_EQ(grid.transform().child(0)->name(), "2");
    EXPECT_EQ(grid.transform().child(1)->name(), "0");
    // An index past the end gives null.
    EXPECT_EQ(grid.transform().child(3), nullptr);
}

}  // namespace
