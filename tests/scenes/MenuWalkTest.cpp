// A player's first run, walked headless through the real game with a play script.
#include <unistd.h>

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "support/Skyway.h"

namespace {

// Walks of the main flow's menu on the real game, each a play script under scripts/.
struct Walk {
    // Script file name without its extension. It also becomes part of the data directory and the
    // test's name, and GoogleTest accepts only letters, digits and underscores there.
    const char* script;
    // What the walk proves, printed in front of the game's output when it fails.
    const char* shows;
};

class MenuWalk : public testing::TestWithParam<Walk> {};

// Runs the game as a separate process on one script and judges it by exit status and output alone.
TEST_P(MenuWalk, HoldsEveryStep) {
    const Walk& walk = GetParam();
    // The script name keeps the walks of one process apart, and the process id keeps test programs
    // running at the same time apart, so no walk picks up another's saved progress.
    const auto dir = std::filesystem::temp_directory_path() /
                     ("skyway-walk-" + std::string(walk.script) + "-" + std::to_string(::getpid()));
    const auto run = testing_support::skyway(
        "--headless --data-dir " + dir.string() +
            " --script " SKYWAY_SOURCE_DIR "/tests/scenes/scripts/" + walk.script + ".skw",
        true);
    // Removed before the checks, so a failed walk leaves no saved data behind either.
    std::filesystem::remove_all(dir);
    EXPECT_EQ(run.status, 0) << walk.shows << "\n" << run.out;
    // A reported FAIL counts even when the game exits with status 0.
    EXPECT_EQ(run.out.find("FAIL"), std::string::npos) << walk.shows << "\n" << run.out;
}

// One test is made per entry, named after its script, so a single walk can be picked out by name.
INSTANTIATE_TEST_SUITE_P(
    MenuWalkTest, MenuWalk,
    testing::Values(
        Walk{"first_run", "a first run reaches the second career level and comes back"},
        Walk{"menu_back", "every menu screen goes back one step, by button and by key"},
        Walk{"menu_choices",
             "SELECT only for an owned car; free roam's place picked while loading"},
        Walk{"menu_levels",
             "stored header, challenge opened, locked levels refused, multiplayer rival and back"},
        Walk{"menu_customisation", "the customisation view and back to the store"},
        Walk{"menu_camera_show",
             "the attract cycle behind the main menu, stopped by the garage and the panels"},
        Walk{"race_grid", "three races won open races 1 to 4; a tap moves the choice"},
        Walk{"race_versus", "a race's start shows the player against a rival while it loads"},
        Walk{"race_lost", "race 9 from the menu, lost once to a faster computer car"},
        Walk{"settings_quality", "the graphics row stores low, medium or high and ticks it"}),
    [](const testing::TestParamInfo<Walk>& info) { return std::string(info.param.script); });

// The play-through ./play runs without a display: it must hold, and tell what happened.
TEST(MenuWalkTest, TheShippedPlayThroughPrintsScenesAdsAndGameEvents) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("skyway-play-" + std::to_string(::getpid()));
    // Plays the script from assets that ships with the game, not one of the walks under tests.
    const auto run = testing_support::skyway("--headless --data-dir " + dir.string() +
                                             " --script " SKYWAY_SOURCE_DIR "/assets/play.skw");
    std::filesystem::remove_all(dir);
    EXPECT_EQ(run.status, 0) << run.out;
    // Each entry is searched for separately, so their order in the output is not checked. Entries
    // without a final newline match a beginning only: reward: 4 also accepts 400.
    for (const char* line :
         {"scene: Splash\n", "scene: MainMenu\n", "scene: GamePlay\n",
          "ad shown: full-screen ad: ", "ad shown: second network ad: Rewarded_Android\n",
          "banners shown: small\n", "analytics: level_stunt_1_win\n", "result: win\nreward: 4"}) {
        EXPECT_NE(run.out.find(line), std::string::npos) << line << "\n" << run.out;
    }
}

// The garage flow's play-through (./play --flow garage without a display).
TEST(MenuWalkTest, TheGarageFlowPlayThroughRidesTheGuidedLevelThenTheFirstLevel) {
    const auto dir = std::filesystem::temp_directory_path() /
                     ("skyway-play-garage-" + std::to_string(::getpid()));
    // The flow option selects the other front-end, which passes through Garage and LevelSelection
    // before it reaches FinalScene.
    const auto run =
        testing_support::skyway("--headless --flow garage --data-dir " + dir.string() +
                                " --script " SKYWAY_SOURCE_DIR "/assets/play-garage.skw");
    std::filesystem::remove_all(dir);
    EXPECT_EQ(run.status, 0) << run.out;
    // Two different start lines are expected, the guided level and then mode 1, level 1, both with
    // the same car.
    for (const char* line : {"scene: MainMenu\n", "scene: Garage\n", "scene: LevelSelection\n",
                             "scene: FinalScene\n", "start: the guided first level, car Sparrow\n",
                             "start: mode 1, level 1, car Sparrow\n", "result: win\nreward: 4"}) {
        EXPECT_NE(run.out.find(line), std::string::npos) << line << "\n" << run.out;
    }
    // Both levels won, each reported once.
    const std::string result = "result: win\n";
    const auto first = run.out.find(result);
    ASSERT_NE(first, std::string::npos) << run.out;
    // Searching from one past the last hit keeps the same match from being found again. The first
    // two searches must succeed and the third must come up empty, which makes exactly two wins.
    const auto second = run.out.find(result, first + 1);
    ASSERT_NE(second, std::string::npos) << run.out;
    EXPECT_EQ(run.out.find(result, second + 1), std::string::npos) << run.out;
}

}  // namespace
