// The autopilot's decisions on a route, without physics.
#include <gtest/gtest.h>

#include "platform/core/Transform.h"
#include "platform/vehicle/RouteFollower.h"

namespace {

using engine::RouteFollower;

// Two segments of equal length along +z: segment 0 ends at z = 100 and segment 1 at z = 200.
const std::vector<glm::vec3> kStraight = {{0, 0, 0}, {0, 0, 100}, {0, 0, 200}};
// The scalar part comes first in this constructor, so this is the identity rotation.
const glm::quat kNorth{1, 0, 0, 0};

TEST(RouteFollowerTest, SteersTowardsTheRouteOnTheSideItLies) {
    struct Case {
        const char* where;
        glm::vec3 position;
        glm::quat rotation;
        float sign;  // expected sign of the steer
    };
    const Case cases[] = {
        {"on the line", {0, 0, 10}, kNorth, 0.0f},
        {"left of the line", {-3, 0, 10}, kNorth, 1.0f},  // route is to the right (+x)
        {"right of the line", {3, 0, 10}, kNorth, -1.0f},
        {"turned left", {0, 0, 10}, engine::quatFromEuler({0, -30, 0}), 1.0f},
        {"turned right", {0, 0, 10}, engine::quatFromEuler({0, 30, 0}), -1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        // A follower remembers its progress between calls, so each case starts with a new one.
        RouteFollower follower(kStraight, {});
        const auto in = follower.decide(c.position, c.rotation, 10.0f);
        if (c.sign == 0.0f) {
            EXPECT_NEAR(in.steer, 0.0f, 1e-4f);
        } else {
            // Multiplying by the expected sign lets one check serve both sides: a steer of -0.3
            // with sign -1 gives 0.3. The 0.05 margin rules out a steer that is barely there.
            EXPECT_GT(in.steer * c.sign, 0.05f);
        }
    }
}

TEST(RouteFollowerTest, AcceleratesOnStraightsAndBrakesBeforeASharpBend) {
    // The route turns by 90 degrees at z = 30, so the car below, at z = 15, meets the corner 15
    // units ahead at speed 17.
    const std::vector<glm::vec3> bend = {{0, 0, 0}, {0, 0, 30}, {30, 0, 30}, {60, 0, 30}};
    RouteFollower straight(kStraight, {});
    const auto cruising = straight.decide({0, 0, 5}, kNorth, 5.0f);
    EXPECT_GT(cruising.throttle, 0.5f);
    EXPECT_EQ(cruising.brake, 0.0f);

    RouteFollower corner(bend, {});
    const auto braking = corner.decide({0, 0, 15}, kNorth, 17.0f);
    EXPECT_EQ(braking.throttle, 0.0f);
    EXPECT_GT(braking.brake, 0.0f);
}

TEST(RouteFollowerTest, ComesToRestAtTheLastPointWhenParking) {
    RouteFollower::Tuning parking;
    parking.stopAtEnd = true;
    RouteFollower follower(kStraight, parking);
    EXPECT_GT(follower.decide({0, 0, 100}, kNorth, 8.0f).throttle, 0.0f);  // far away: drive on
    // Only 3 units remain before the last point, so the brake must already be strong, yet the
    // route does not count as finished while the car is still short of it.
    const auto near = follower.decide({0, 0, 197}, kNorth, 8.0f);
    EXPECT_EQ(near.throttle, 0.0f);
    EXPECT_GT(near.brake, 0.5f);
    EXPECT_FALSE(follower.finished());
    // Called for its effect on the follower's state: finished() reports what the latest decisions
    // established, here a standing car just past the end.
    follower.decide({0, 0, 201}, kNorth, 0.0f);
    EXPECT_TRUE(follower.finished());
}

TEST(RouteFollowerTest, ProgressOnlyMovesForward) {
    RouteFollower follower(kStraight, {});
    // z = 150 lies on the second segment, index 1. The later position at z = 50 belongs to segment
    // 0, but must not bring the index back.
    follower.decide({0, 0, 150}, kNorth, 10.0f);
    EXPECT_EQ(follower.segment(), 1u);
    follower.decide({0, 0, 50}, kNorth, 10.0f);  // knocked back by a hurdle
    EXPECT_EQ(follower.segment(), 1u);
}

TEST(RouteFollowerTest, ARouteOfOnePointHoldsTheBrake) {
    // A single point makes no segment to steer along, so this checks that the follower still gives
    // a definite answer: full brake, even at speed 3.
    RouteFollower follower({{0, 0, 0}}, {});
    const auto in = follower.decide({0, 0, 0}, kNorth, 3.0f);
    EXPECT_EQ(in.throttle, 0.0f);
    EXPECT_EQ(in.brake, 1.0f);
}

}  // namespace
