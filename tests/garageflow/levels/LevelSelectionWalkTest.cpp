// The level selection walked headless through the real game with a play script.
#include <unistd.h>

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "support/Skyway.h"

namespace {

// Runs the game headless on a play script and checks its exit status and its printed results.
TEST(LevelSelectionWalkTest, ModeOneLevelFourLoadsTheGameplayScene) {
    // The process id keeps test processes running side by side out of each other's data.
    const auto dir =
        std::filesystem::temp_directory_path() / ("skyway-levels-" + std::to_string(::getpid()));
    const auto run = testing_support::skyway(
        "--headless --flow garage --scene LevelSelection --data-dir " + dir.string() +
            " --script " SKYWAY_SOURCE_DIR
            "/tests/garageflow/levels/scripts/level_selection_walk.skw",
        true);
    std::filesystem::remove_all(dir);
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_EQ(run.out.find("FAIL"), std::string::npos) << run.out;
    // The line must be present, because a missing FAIL alone would not prove the scene was
    // reached.
    EXPECT_NE(run.out.find("ok until 4 scene FinalScene"), std::string::npos) << run.out;
}

}  // namespace
