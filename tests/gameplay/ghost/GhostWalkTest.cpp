// The ghost in the real game of each front-end: a level won, then played again from its
// result panel's restart button, as a player does.
#include <string>

#include <gtest/gtest.h>

#include "support/Skyway.h"
#include "support/TempDirectory.h"

namespace {

struct Walk {
    const char* name;
    const char* args;
    const char* script;
};

class GhostWalkTest : public ::testing::TestWithParam<Walk> {};

TEST_P(GhostWalkTest, TheWonRunDrivesAgainAsTheGhost) {
    const Walk& walk = GetParam();
    const testing_support::TempDirectory data("skyway-ghost-");
    const auto run = testing_support::skyway(
        std::string("--headless --seed 1 ") + walk.args + " --data-dir " + data.path().string() +
        " --script " SKYWAY_SOURCE_DIR "/tests/" + walk.script);
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_EQ(run.out.find("FAIL"), std::string::npos) << run.out;
}

INSTANTIATE_TEST_SUITE_P(FrontEnds, GhostWalkTest,
                         ::testing::Values(Walk{"MainFlowCareer", "--mode 2 --level 2",
                                                "gameplay/scripts/ghost_next_run.skw"},
                                           Walk{"GarageFlow", "--flow garage --mode 1 --level 1",
                                                "garageflow/play/scripts/ghost_next_run.skw"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
