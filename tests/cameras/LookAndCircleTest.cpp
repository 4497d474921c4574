// The two stand-alone helpers: circling the player's car, and turning towards a target.
#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "CamerasFixture.h"
#include "cameras/CameraRotateAround.h"
#include "cameras/SmoothLookAt.h"

namespace cameras_test {
namespace {

// Places a few objects by hand, adds one helper component, lets time run and checks the resulting
// transforms. Each test builds its own scene objects, so nothing is carried from one helper to the
// other.
class LookAndCircleTest : public CamerasFixture {};

TEST_F(LookAndCircleTest, CirclesThePlayerOnlyWhenThereIsOne) {
    engine::SceneObject& camera = make("menuCamera");
    camera.transform().setPosition({0.0f, 2.0f, -10.0f});
    camera.add<game::CameraRotateAround>().speedMod = 30.0f;
    frames(10);
    EXPECT_EQ(camera.transform().position(), glm::vec3(0.0f, 2.0f, -10.0f));

    engine::SceneObject& car = make("car");
    // The tag is set only after ten idle frames, so the helper must pick up a player that appears
    // later. At 30 degrees a second, 3 seconds give the quarter turn at radius 10.
    car.setTag("Player");
    runFor(3.0);  // 90 degrees: from -Z round to -X
    const glm::vec3 p = camera.transform().position();
    EXPECT_NEAR(p.x, -10.0f, 0.05f);
    EXPECT_NEAR(p.z, 0.0f, 0.1f);
    EXPECT_NEAR(p.y, 2.0f, 1e-4f);
}

TEST_F(LookAndCircleTest, SmoothModeEasesTowardsTheTarget) {
    Object target = make("target").ref();
    target->transform().setPosition({10.0f, 0.0f, 0.0f});
    engine::SceneObject& looker = make("looker");
    auto& look = looker.add<game::SmoothLookAt>();
    look.target = target;
    frames(1);
    const float early = glm::dot(looker.transform().forward(), glm::vec3{1, 0, 0});
    // A dot product below 0.99 means that over 8 degrees are still left after one frame.
    EXPECT_LT(early, 0.99f);
    runFor(3.0);
    EXPECT_NEAR(glm::dot(looker.transform().forward(), glm::vec3{1, 0, 0}), 1.0f, 1e-3f);
}

TEST_F(LookAndCircleTest, DirectModeTurnsItsBackToTheTargetAndFadesWhenNear) {
    Object target = make("target").ref();
    target->transform().setPosition({0.0f, 0.0f, 4.0f});
    engine::SceneObject& looker = make("looker");
    auto& look = looker.add<game::SmoothLookAt>();
    look.target = target;
    look.smooth = false;
    runFor(0.5);
    // The target lies along +Z, so facing -Z is facing away.
    EXPECT_NEAR(glm::dot(looker.transform().forward(), glm::vec3{0, 0, -1}), 1.0f, 1e-4f);
    EXPECT_LT(look.alpha, 1.0f);
    EXPECT_GT(look.alpha, 0.0f);
    runFor(5.0);
    EXPECT_NEAR(look.alpha, 0.0f, 1e-3f);
    // Moving the target from 4 to 40 units away must bring the alpha back to 1.
    target->transform().setPosition({0.0f, 0.0f, 40.0f});
    runFor(5.0);
    EXPECT_NEAR(look.alpha, 1.0f, 1e-3f);
}

}  // namespace
}  // namespace cameras_test
