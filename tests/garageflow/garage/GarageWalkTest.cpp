// The garage walked headless through the real game with play scripts: a first run on its way
// to the guided level, and a later visit that buys a vehicle and drives it to level selection.
#include <unistd.h>

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "support/Skyway.h"
#include "support/TempDirectory.h"

namespace {

class GarageWalkTest : public ::testing::TestWithParam<const char*> {};

TEST_P(GarageWalkTest, TheScriptHoldsInTheRealGame) {
    const testing_support::TempDirectory dir("skyway-garage-walk-");
    const std::string script =
        std::string(SKYWAY_SOURCE_DIR "/tests/garageflow/garage/scripts/") + GetParam() + ".skw";
    const auto run = testing_support::skyway("--headless --flow garage --scene Garage --data-dir " +
                                                 dir.path().string() + " --script " + script,
                                             true);
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_EQ(run.out.find("FAIL"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("script: "), std::string::npos) << run.out;
}

INSTANTIATE_TEST_SUITE_P(Walks, GarageWalkTest, ::testing::Values("first_run", "later_visit"));

}  // namespace
