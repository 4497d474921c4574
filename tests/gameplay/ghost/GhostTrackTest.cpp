// Between its poses the ghost glides on a curve through them; it stands at its ends and jumps
// with a respawn instead of flying over the track.
#include <gtest/gtest.h>

#include "gameplay/ghost/GhostTrack.h"

namespace {

using game::GhostTrack;

constexpr float kStep = GhostTrack::kInterval;

GhostTrack along(std::initializer_list<float> zs) {
    GhostTrack track;
    track.runTime = 1.0f;
    for (const float z : zs)
        track.add({{0.0f, 20.0f, z}, glm::angleAxis(0.05f * z, glm::vec3(0, 1, 0))});
    return track;
}

struct Case {
    const char* name;
    GhostTrack track;
    float at;
    float z;
    float tolerance = 1e-4f;
};

class GhostTrackTest : public ::testing::TestWithParam<Case> {};

TEST_P(GhostTrackTest, StandsWhereTheRunWas) {
    const Case& c = GetParam();
    const game::GhostPose pose = c.track.at(c.at);
    EXPECT_NEAR(pose.position.z, c.z, c.tolerance);
    EXPECT_NEAR(pose.position.y, 20.0f, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Poses, GhostTrackTest,
    ::testing::Values(Case{"OnAPose", along({0, 2, 4, 6}), 2 * kStep, 4.0f},
                      Case{"HalfWayAtEvenSpeed", along({0, 2, 4, 6}), 1.5f * kStep, 3.0f},
                      // Speeding up: the curve keeps the pace, behind the straight line's 2.5.
                      Case{"HalfWaySpeedingUp", along({0, 1, 4, 9}), 1.5f * kStep, 2.25f},
                      Case{"BeforeTheStart", along({0, 2, 4}), -1.0f, 0.0f},
                      Case{"PastTheEnd", along({0, 2, 4}), 10.0f, 4.0f},
                      Case{"OnePoseOnly", along({7}), 0.3f, 7.0f},
                      // Put back 80 m: it stands, then it is there; never in between.
                      Case{"BeforeARespawn", along({100, 102, 22, 24}), 1.9f * kStep, 102.0f},
                      Case{"AfterARespawn", along({100, 102, 22, 24, 26}), 2.5f * kStep, 23.0f,
                           0.2f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GhostTrackRotationTest, TurnsTheShortWayBetweenPoses) {
    GhostTrack track;
    track.add({{}, glm::angleAxis(glm::radians(170.0f), glm::vec3(0, 1, 0))});
    // 20° further on: the straight way between the two quaternions goes back through 0°.
    track.add({{}, glm::angleAxis(glm::radians(-170.0f), glm::vec3(0, 1, 0))});
    const glm::quat half = track.at(0.5f * kStep).rotation;
    const glm::vec3 forward = half * glm::vec3(0, 0, 1);
    // Through 180°, not back through 0°.
    EXPECT_NEAR(forward.z, -1.0f, 1e-3f);
}

}  // namespace
