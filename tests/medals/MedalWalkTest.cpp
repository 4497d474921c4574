// Medals as a player meets them, in the real game: a level won from the level grid shows its time
// and medal on the win panel, and back on the grid the level's button carries the medal and the
// best time. A second visit replays the level: the grid reads the kept best, and the win panel
// tells the run's time, medal, best and the next medal's time. Both front-ends.
#include <fstream>
#include <regex>
#include <string>

#include <gtest/gtest.h>

#include "gameplay/DriveHud.h"
#include "medals/LevelRecords.h"
#include "medals/MedalCard.h"
#include "medals/MedalTable.h"
#include "medals/TimedLevel.h"
#include "platform/core/Log.h"
#include "platform/prefs/SqlitePreferenceStore.h"
#include "support/Skyway.h"
#include "support/TempDirectory.h"

namespace {

namespace fs = std::filesystem;

// The main menu to the career's level grid, by the buttons a player taps.
constexpr const char* kToCareerGrid = R"(until 2 shown menu
wait 0.5
press playGame()
wait 0.5
press after_car_selection()
press single_player_mode_selection()
press showSinglePlayerPanel()
press single_player_all_modes_btns(2)
press showLoadingSinglePlayer_selectbtn()
press selectenviemtmountain()
)";
// The interstitial the environment choice shows once ads are up.
constexpr const char* kCloseAd = R"(until 3 shown fullScreenPanel
wait 1
press ad.close
until 2 hidden fullScreenPanel
)";
constexpr const char* kToGarageGrid = R"(until 2 shown modeselecitonpanel
press modeSelectionPanel(1)
press modeselectiondescnext("mode1f")
)";

std::string firstMainVisit() {
    return std::string(R"(set pref int SteeringChosen 1
set pref int ProfileSetUp 1
set pref text Name Rider
set pref int LevelComplete 1
until 3 shown consentPanel
wait 0.5
press consent.accept
until 8 scene MainMenu
)") + kToCareerGrid +
           kCloseAd + R"(expect hidden levels[1].best
expect hidden levels[1].medal
press select_level(1)
press Load_level()
until 5 scene GamePlay
drive autopilot
until 180 shown gamePlayPanels[4]
expect shown medalcard
expect shown newbest
expect not text runtimetxt 0:00.0
until 3 shown fullScreenPanel
wait 1
press ad.close
wait 1
press allGamePlayButtonsClicks("homebtn")
until 3 scene MainMenu
)" + kToCareerGrid +
           kCloseAd + R"(expect shown levels[1].medal
expect shown levels[1].best
expect hidden levels[0].best
expect hidden levels[2].best
)";
}

std::string firstGarageVisit() {
    return std::string(R"(set pref int SteeringChosen 1
set pref int gameDemoCheck 1
set pref int LevelsCompletedMode1 1
)") + kToGarageGrid +
           R"(expect hidden level2.best
press level_selected(2)
until 4 scene FinalScene
until 5 shown GamePlayManager
until 25 shown vehicleControlsCanvas
drive autopilot
until 120 shown LevelCompletePanel
expect shown medalcard
expect shown newbest
expect not text runtimetxt 0:00.0
drive off
press mainMenu()
until 3 scene MainMenu
until 2 shown mainmenupanel
wait 0.3
press PlayMM()
until 3 scene Garage
wait 0.3
press Play()
until 3 scene LevelSelection
)" + kToGarageGrid +
           R"(expect shown level2.medal
expect shown level2.best
expect hidden level1.best
)";
}

class MedalWalk : public ::testing::TestWithParam<std::string> {
protected:
    testing_support::ProcessRun play(const std::string& args, const std::string& script) {
        const fs::path file = dir.path() / "walk.skw";
        std::ofstream(file) << script;
        return testing_support::skyway("--headless " + args + " --data-dir " +
                                       (dir.path() / "data").string() + " --script " +
                                       file.string());
    }

    testing_support::TempDirectory dir;
};

// The run's time as the game printed it: "time: 0:27.6 (27.67 s)".
std::string printedTime(const std::string& out) {
    std::smatch found;
    return std::regex_search(out, found, std::regex(R"(time: (\d+:\d\d\.\d) \()")) ? found[1].str()
                                                                                   : std::string();
}

TEST_P(MedalWalk, AWonLevelShowsItsMedalOnTheWinPanelAndTheGrid) {
    const bool garage = GetParam() == "garage";
    const game::TimedLevel level =
        garage ? *game::garageFlowTimedLevel(1, 2) : *game::mainFlowTimedLevel(2, 2);
    const std::string button = garage ? "level2" : "levels[1]";
    const std::string start = garage ? "--flow garage --scene LevelSelection" : "";

    const auto first = play(start, garage ? firstGarageVisit() : firstMainVisit());
    ASSERT_EQ(first.status, 0) << first.out;

    engine::Log log;
    std::optional<float> best;
    {
        engine::SqlitePreferenceStore prefs(dir.path() / "data" / "prefs.sqlite", log);
        const game::LevelRecords records(prefs, level.stem);
        best = records.bestTime();
        ASSERT_TRUE(best) << "the win kept no best time";
        const auto runs = records.lastRuns();
        ASSERT_EQ(runs.size(), 1u);
        EXPECT_TRUE(runs[0].won);
    }
    const std::string shown = game::DriveHud::timeLine(*best);
    EXPECT_EQ(printedTime(first.out), shown) << "the best is the time of the run";

    const auto table = game::MedalTable::read(SKYWAY_SOURCE_DIR "/assets", log);
    const auto times = table.timesOf(level.path);
    ASSERT_TRUE(times);
    const game::Medal medal = game::medalFor(*best, *times);
    EXPECT_NE(medal, game::Medal::None) << "the autopilot's own run earns a medal";
    game::RunOutcome outcome;
    outcome.run = {*best, true, medal};
    outcome.best = best;
    outcome.times = times;

    // A later visit: the grid reads the kept best, and the same drive again is no new best.
    const std::string toGrid = garage ? kToGarageGrid : kToCareerGrid;
    const std::string replay =
        garage ? "press level_selected(2)\nuntil 4 scene FinalScene\nuntil 25 shown "
                 "vehicleControlsCanvas\ndrive autopilot\nuntil 120 shown LevelCompletePanel\n"
               : "press select_level(1)\npress Load_level()\nuntil 5 scene GamePlay\ndrive "
                 "autopilot\nuntil 180 shown gamePlayPanels[4]\n";
    const std::string second =
        toGrid + "expect shown " + button + ".medal\nexpect text " + button + ".best " + shown +
        "\n" + replay + "expect text runtimetxt " + shown + "\nexpect text besttimetxt " + shown +
        "\nexpect hidden newbest\nexpect text medaltext " + std::string(game::medalName(medal)) +
        "\nexpect text nextmedaltxt " + game::MedalCard::nextMedalLine(outcome) + "\n";
    const auto again = play(garage ? start : "--scene MainMenu", second);
    EXPECT_EQ(again.status, 0) << again.out;
}

INSTANTIATE_TEST_SUITE_P(FrontEnds, MedalWalk, ::testing::Values("main", "garage"),
                         [](const auto& info) { return info.param; });

}  // namespace
