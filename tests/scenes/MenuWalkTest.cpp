// A player's first run, walked headless through the real game with a play script.
#include <unistd.h>

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "support/Skyway.h"

namespace {

TEST(MenuWalkTest, AFirstRunReachesTheSecondCareerLevelAndComesBackToTheMenu) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("skyway-walk-" + std::to_string(::getpid()));
    const auto run =
        testing_support::skyway("--headless --data-dir " + dir.string() + " --script " +
                                    SKYWAY_SOURCE_DIR "/tests/scenes/scripts/first_run.skw",
                                true);
    std::filesystem::remove_all(dir);
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_EQ(run.out.find("FAIL"), std::string::npos) << run.out;
}

}  // namespace
