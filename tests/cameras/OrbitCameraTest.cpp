// The orbit cameras: circling the point seen when shown, and the follow step behind the pivot.
#include <cmath>

#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "CamerasFixture.h"
#include "cameras/MyCamera.h"
#include "cameras/MyCamera1.h"

namespace cameras_test {
namespace {

// Heading of a position around a centre, degrees in [0, 360), 0 along +Z.
float headingAround(const glm::vec3& p, const glm::vec3& centre) {
    // Passing x before z puts zero along +Z and makes the angle grow towards +X, matching a yaw.
    // The centre's height plays no part.
    const float degrees = glm::degrees(std::atan2(p.x - centre.x, p.z - centre.z));
    // atan2 gives negative angles on the -X side; -90 becomes 270.
    return degrees < 0.0f ? degrees + 360.0f : degrees;
}

class OrbitCameraTest : public CamerasFixture {
protected:
    // Puts the camera 10 units from the pivot along -Z, a heading of 180 degrees. Without a target
    // the orbit has only its point to work with, which the caller then sets. The scene object
    // holds the component; the caller gets a reference.
    template <class Orbit>
    Orbit& makeOrbit(bool withTarget = false) {
        pivot = make("pivot").ref();
        pivot->transform().setPosition(kPivot);
        engine::SceneObject& camera = make("orbitCamera");
        camera.transform().setPosition(kPivot + glm::vec3{0.0f, 0.0f, -10.0f});
        Orbit& orbit = camera.add<Orbit>();
        if (withTarget) orbit.target = pivot;
        return orbit;
    }

    // Lies off the origin, so code that circled or aimed at the world origin would fail the
    // checks.
    static constexpr glm::vec3 kPivot{2.0f, 1.0f, 3.0f};
    Object pivot;
};

// The flags are raised before the component exists, so finding them false shows that its start-up
// cleared them. Tests that need a flag set must therefore raise it after the first frame.
TEST_F(OrbitCameraTest, CreationClearsTheSetsFlags) {
    game::MyCamera::isDrag = true;
    game::MyCamera::inverse = true;
    game::MyCamera1::isDrag = true;
    game::MyCamera& rig = makeOrbit<game::MyCamera>();
    frames(1);
    EXPECT_EQ(game::MyCamera::instance, &rig);
    EXPECT_FALSE(game::MyCamera::isDrag);
    EXPECT_FALSE(game::MyCamera::inverse);
    EXPECT_TRUE(game::MyCamera1::isDrag) << "the other set keeps its flag";
    EXPECT_FLOAT_EQ(rig.speed, 4.0f);
}

struct CircleCase {
    bool inverse;
    float speed;
    float degreesPerSecond;  // positive: turning from +Z towards +X
};

class AutoOrbitTest : public OrbitCameraTest, public ::testing::WithParamInterface<CircleCase> {};

TEST_P(AutoOrbitTest, CirclesThePointAtThreeDegreesPerSecondPerSpeed) {
    game::MyCamera& orbit = makeOrbit<game::MyCamera>();
    orbit.point = kPivot;
    orbit.speed = GetParam().speed;
    frames(1);
    // Set after the first frame, because start-up would clear it.
    game::MyCamera::inverse = GetParam().inverse;
    const glm::vec3 before = orbit.object().transform().position();
    runFor(2.0);
    const glm::vec3 after = orbit.object().transform().position();
    // The remainder gives the short signed turn even across zero: from 350 to 14 it is 24, not
    // -336.
    const float turned =
        std::remainder(headingAround(after, kPivot) - headingAround(before, kPivot), 360.0f);
    // At speed 4 the rate is 12 degrees a second, so two seconds turn 24 degrees.
    EXPECT_NEAR(turned, 2.0f * GetParam().degreesPerSecond, 0.05f);
    EXPECT_NEAR(glm::distance(after, kPivot), 10.0f, 1e-3f);
    EXPECT_NEAR(after.y, before.y, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Directions, AutoOrbitTest,
                         ::testing::Values(CircleCase{false, 4.0f, 12.0f},
                                           CircleCase{true, 4.0f, -12.0f},
                                           CircleCase{false, 1.0f, 3.0f},
                                           CircleCase{false, 0.0f, 0.0f}));

TEST_F(OrbitCameraTest, DraggingStopsTheCircling) {
    game::MyCamera& orbit = makeOrbit<game::MyCamera>();
    orbit.point = kPivot;
    frames(1);
    game::MyCamera::isDrag = true;
    const glm::vec3 before = orbit.object().transform().position();
    runFor(1.0);
    // Exact equality: while dragging, the position may not drift even slightly.
    EXPECT_EQ(orbit.object().transform().position(), before);
}

TEST_F(OrbitCameraTest, CustomisationCameraNeverCirclesOnItsOwn) {
    game::MyCamera1& orbit = makeOrbit<game::MyCamera1>();
    orbit.point = kPivot;
    // A non-zero speed rules out the trivial reason for standing still.
    orbit.speed = 4.0f;
    frames(1);
    const glm::vec3 before = orbit.object().transform().position();
    runFor(1.0);
    EXPECT_EQ(orbit.object().transform().position(), before);
}

TEST_F(OrbitCameraTest, ShowingTakesThePivotAsCentreAndAimsAtIt) {
    game::MyCamera1& orbit = makeOrbit<game::MyCamera1>(true);
    frames(1);
    engine::SceneObject& camera = orbit.object();
    camera.setActive(false);
    pivot->transform().setPosition({-5.0f, 0.0f, 0.0f});
    camera.transform().setPosition({-5.0f, 0.0f, 8.0f});
    // Both objects moved while the camera was inactive. The checks follow without a frame in
    // between, so activation itself must take the new centre and aim.
    camera.setActive(true);
    EXPECT_EQ(orbit.point, glm::vec3(-5.0f, 0.0f, 0.0f));
    const glm::vec3 forward = camera.transform().forward();
    EXPECT_NEAR(glm::dot(forward, glm::vec3{0.0f, 0.0f, -1.0f}), 1.0f, 1e-4f);
}

// With the damping fields left at their defaults, the pivot's yaw of 200 must have no effect: the
// camera keeps its own heading of 90 and its height 7 above the pivot. Three frames show that the
// result is stable, although aiming at the pivot also tilts the camera down.
TEST_F(OrbitCameraTest, FollowWithoutDampingKeepsHeadingAndHeightAtTheDistance) {
    game::MyCamera1& orbit = makeOrbit<game::MyCamera1>(true);
    engine::Transform& camera = orbit.object().transform();
    camera.setPosition(kPivot + glm::vec3{-10.0f, 7.0f, 0.0f});
    camera.setEulerAngles({0.0f, 90.0f, 0.0f});  // heading +X
    pivot->transform().setEulerAngles({0.0f, 200.0f, 0.0f});
    frames(3);
    const glm::vec3 p = camera.position();
    // Behind the +X heading, at the camera's own height, aimed at the pivot.
    EXPECT_NEAR(p.x, kPivot.x - 10.0f, 1e-3f);
    EXPECT_NEAR(p.z, kPivot.z, 1e-3f);
    EXPECT_NEAR(p.y, kPivot.y + 7.0f, 1e-3f);
    EXPECT_NEAR(glm::dot(camera.forward(), glm::normalize(kPivot - p)), 1.0f, 1e-4f);
}

TEST_F(OrbitCameraTest, FollowWithDampingEasesTheShortWayTowardsThePivot) {
    game::MyCamera1& orbit = makeOrbit<game::MyCamera1>(true);
    orbit.rotationDamping = 3.0f;
    orbit.heightDamping = 3.0f;
    engine::Transform& camera = orbit.object().transform();
    const float h = glm::radians(10.0f);
    camera.setPosition(kPivot - 10.0f * glm::vec3{std::sin(h), 0.0f, std::cos(h)});
    camera.setEulerAngles({0.0f, 10.0f, 0.0f});
    // 350 is 20 degrees the short way (negative), not 340 the long way.
    pivot->transform().setEulerAngles({0.0f, 350.0f, 0.0f});
    frames(1);
    // Measures the direction from the camera to the pivot, which is the camera's yaw; its bearing
    // seen from the pivot would be 180 degrees off.
    const float firstStep = headingAround(kPivot - camera.position(), glm::vec3{0.0f});
    // One frame covers 3/60 of the 20 degrees, so the heading goes from 10 to 9.
    EXPECT_NEAR(firstStep, 10.0f - 20.0f * (3.0f / 60.0f), 0.05f);
    runFor(5.0);
    const glm::vec3 p = camera.position();
    EXPECT_NEAR(headingAround(kPivot - p, glm::vec3{0.0f}), 350.0f, 0.05f);
    // The camera started level with the pivot and settles 5 above it. The distance of 10 is
    // horizontal, so the rise does not shorten it.
    EXPECT_NEAR(p.y, kPivot.y + 5.0f, 1e-2f);
    EXPECT_NEAR(glm::distance(glm::vec2(p.x, p.z), glm::vec2(kPivot.x, kPivot.z)), 10.0f, 1e-3f);
}

// Five frames without a target must neither fail nor move the camera.
TEST_F(OrbitCameraTest, FollowDoesNothingWithoutATarget) {
    game::MyCamera1& orbit = makeOrbit<game::MyCamera1>();
    const glm::vec3 before = orbit.object().transform().position();
    frames(5);
    EXPECT_EQ(orbit.object().transform().position(), before);
}

}  // namespace
}  // namespace cameras_test
