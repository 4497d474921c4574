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

// The play-through ./play runs without a display: it must hold, and tell what happened.
TEST(MenuWalkTest, TheShippedPlayThroughPrintsScenesAdsAndGameEvents) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("skyway-play-" + std::to_string(::getpid()));
    const auto run = testing_support::skyway("--headless --data-dir " + dir.string() +
                                             " --script " SKYWAY_SOURCE_DIR "/assets/play.skw");
    std::filesystem::remove_all(dir);
    EXPECT_EQ(run.status, 0) << run.out;
    for (const char* line :
         {"scene: Splash\n", "scene: MainMenu\n", "scene: GamePlay\n",
          "ad shown: full-screen ad: ", "ad shown: second network ad: Rewarded_Android\n",
          "banners shown: small\n", "analytics: level_stunt_1_win\n", "result: win, reward 4"}) {
        EXPECT_NE(run.out.find(line), std::string::npos) << line << "\n" << run.out;
    }
}

// The garage flow's play-through (./play --flow garage without a display).
TEST(MenuWalkTest, TheGarageFlowPlayThroughRidesTheGuidedLevelThenTheFirstLevel) {
    const auto dir = std::filesystem::temp_directory_path() /
                     ("skyway-play-garage-" + std::to_string(::getpid()));
    const auto run =
        testing_support::skyway("--headless --flow garage --data-dir " + dir.string() +
                                " --script " SKYWAY_SOURCE_DIR "/assets/play-garage.skw");
    std::filesystem::remove_all(dir);
    EXPECT_EQ(run.status, 0) << run.out;
    for (const char* line :
         {"scene: MainMenu\n", "scene: Garage\n", "scene: LevelSelection\n", "scene: FinalScene\n",
          "start: the guided first level, car Sparrow\n", "start: mode 1, level 1, car Sparrow\n",
          "result: complete\ncash: 4"}) {
        EXPECT_NE(run.out.find(line), std::string::npos) << line << "\n" << run.out;
    }
    // Both levels won, each reported once.
    const std::string result = "result: complete\n";
    const auto first = run.out.find(result);
    ASSERT_NE(first, std::string::npos) << run.out;
    const auto second = run.out.find(result, first + 1);
    ASSERT_NE(second, std::string::npos) << run.out;
    EXPECT_EQ(run.out.find(result, second + 1), std::string::npos) << run.out;
}

}  // namespace
