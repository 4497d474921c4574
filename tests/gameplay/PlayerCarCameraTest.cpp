// The slow-motion camera shots: the main camera leaves the follow camera, flies to a random pose
// of the car for a second of game time, flies back and hands over again.
#include <cstdint>

#include <gtest/gtest.h>

#include "gameplay/PlayerCarFixture.h"
#include "platform/core/Random.h"
#include "store/Progress.h"

namespace gameplay_test {
namespace {

class PlayerCarCameraTest : public PlayerCarFixture {
protected:
    // A seed whose first two pose picks differ, so a second shot visibly picks again.
    std::uint32_t seedWithTwoPoses(int poses, int& first, int& second) {
        for (std::uint32_t seed = 1;; ++seed) {
            engine::Random reference(seed);
            first = reference.range(0, poses);
            second = reference.range(0, poses);
            if (first != second) return seed;
        }
    }
    engine::Transform& camera() { return gm->mainCamera->transform(); }
};

TEST_F(PlayerCarCameraTest, ShotFliesToARandomPoseInSlowMotionAndBack) {
    buildLevel(game::mode::Career);
    const int poses = static_cast<int>(rules->allposchange.size());
    ASSERT_GE(poses, 4);
    int first = 0, second = 0;
    runtime->random().seed(seedWithTwoPoses(poses, first, second));

    const double shot = enter("ActionCam");
    EXPECT_FLOAT_EQ(timeScale(), 0.5f);
    EXPECT_TRUE(sound(PlayerCar::kSlowMotionSound).isPlaying());
    EXPECT_EQ(rules->allposchangeint, first);
    EXPECT_TRUE(rules->lerpBoolf);
    EXPECT_FALSE(lastTrigger->get<engine::BoxCollider>()->enabled());
    EXPECT_FALSE(follow->enabled());

    // Each frame covers the share deltaTime x 10 of the way, in position and in turn.
    const engine::Transform& pose =
        rules->allposchange[static_cast<std::size_t>(first)]->transform();
    camera().setPositionAndRotation({0.0f, 3.0f, -8.0f}, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    const glm::vec3 from = camera().position();
    const glm::quat fromTurn = camera().rotation();
    ASSERT_LT(std::abs(glm::dot(fromTurn, pose.rotation())), 0.99f);
    frames(1);
    const float t = runtime->clock().deltaTime() * 10.0f;
    EXPECT_LT(glm::distance(camera().position(), glm::mix(from, pose.position(), t)), 1e-3f);
    EXPECT_GT(std::abs(glm::dot(camera().rotation(), glm::slerp(fromTurn, pose.rotation(), t))),
              0.99999f);

    runGameTime(shot + 0.95 - gameTime());
    EXPECT_FLOAT_EQ(timeScale(), 0.5f);
    EXPECT_TRUE(rules->lerpBoolf);
    EXPECT_LT(glm::distance(camera().position(), pose.position()), 0.05f);

    runGameTime(0.1);
    EXPECT_FLOAT_EQ(timeScale(), 1.0f);
    EXPECT_FALSE(rules->lerpBoolf);
    EXPECT_TRUE(rules->resetlerpBoolf);
    EXPECT_FALSE(follow->enabled());

    const glm::vec3 returnPose = rules->startposafterchange->transform().position();
    const float away = glm::distance(camera().position(), returnPose);
    runGameTime(0.25);
    EXPECT_LT(glm::distance(camera().position(), returnPose), away);
    EXPECT_FALSE(rules->resetlerpBoolf);
    EXPECT_TRUE(follow->enabled());
}

TEST_F(PlayerCarCameraTest, SecondShotPicksAgainButEndsWithTheFirst) {
    buildLevel(game::mode::Career);
    const int poses = static_cast<int>(rules->allposchange.size());
    int first = 0, second = 0;
    runtime->random().seed(seedWithTwoPoses(poses, first, second));

    const double shot = enter("ActionCam");
    runGameTime(0.5);
    enter("ActionCam");
    EXPECT_EQ(rules->allposchangeint, second);
    EXPECT_TRUE(rules->lerpBoolf);

    runGameTime(shot + 0.95 - gameTime());
    EXPECT_FLOAT_EQ(timeScale(), 0.5f);
    const engine::Transform& pose =
        rules->allposchange[static_cast<std::size_t>(second)]->transform();
    const engine::Transform& firstPose =
        rules->allposchange[static_cast<std::size_t>(first)]->transform();
    EXPECT_LT(glm::distance(camera().position(), pose.position()), 0.2f);
    EXPECT_GT(glm::distance(camera().position(), firstPose.position()), 2.0f);

    runGameTime(0.1);
    EXPECT_FLOAT_EQ(timeScale(), 1.0f);
    EXPECT_FALSE(rules->lerpBoolf);
    // The calls the second shot queued find it over and change nothing.
    runGameTime(1.0);
    EXPECT_FLOAT_EQ(timeScale(), 1.0f);
    EXPECT_FALSE(rules->lerpBoolf || rules->resetlerpBoolf);
    EXPECT_TRUE(follow->enabled());
}

}  // namespace
}  // namespace gameplay_test
