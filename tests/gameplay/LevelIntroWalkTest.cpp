// The level intros played by the real game: a play script per walk, each command a player's
// tap, key or look at the screen.
#include <filesystem>
#include <string>

#include <unistd.h>

#include <gtest/gtest.h>

#include "support/Skyway.h"

namespace {

struct Walk {
    const char* name;
    const char* level;  // the career level number
    const char* script;
};

class LevelIntroWalkTest : public ::testing::TestWithParam<Walk> {};

TEST_P(LevelIntroWalkTest, TheScriptHoldsInTheRealGame) {
    const Walk& walk = GetParam();
    const auto dir = std::filesystem::temp_directory_path() /
                     ("skyway-intro-" + std::to_string(::getpid()) + "-" + walk.name);
    const auto run = testing_support::skyway(
        "--headless --data-dir " + dir.string() + " --mode 2 --level " + walk.level +
        " --script " SKYWAY_SOURCE_DIR "/tests/gameplay/scripts/" + walk.script);
    std::filesystem::remove_all(dir);
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_EQ(run.out.find("FAIL"), std::string::npos) << run.out;
}

INSTANTIATE_TEST_SUITE_P(Walks, LevelIntroWalkTest,
                         ::testing::Values(Walk{"HelicopterWatched", "1", "helicopter_intro.skw"},
                                           Walk{"HelicopterSkipped", "1", "helicopter_skip.skw"},
                                           Walk{"FourCameras", "5", "cameras_intro.skw"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
