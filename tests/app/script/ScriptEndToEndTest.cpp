// `skyway --headless --script FILE` plays a career level on the autopilot and reports each
// command; the exit code says whether every command held.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "support/Skyway.h"

namespace {

using testing_support::ProcessRun;
using testing_support::skyway;

class ScriptEndToEndTest : public ::testing::Test {
protected:
    ScriptEndToEndTest() { std::filesystem::create_directories(dir); }
    ~ScriptEndToEndTest() override { std::filesystem::remove_all(dir); }

    std::string script(const std::string& name, const std::string& text) const {
        const auto path = dir / name;
        std::ofstream(path) << text;
        return path.string();
    }
    ProcessRun play(const std::string& scriptPath, const std::string& more = "") const {
        return skyway("--headless --mode 2 --level 1 --data-dir " + (dir / "data").string() +
                      " --script " + scriptPath + more);
    }

    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("skyway-script-" + std::to_string(::getpid()));
};

// The runner's own lines, without the report of what the game did meanwhile.
std::string commandLines(const std::string& out) {
    std::string kept;
    std::size_t start = 0;
    while (start < out.size()) {
        const std::size_t end = out.find('\n', start);
        const std::string line = out.substr(start, end - start);
        if (line.starts_with("ok ") || line.starts_with("FAIL ") || line.starts_with("script: "))
            kept += line + '\n';
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return kept;
}

TEST_F(ScriptEndToEndTest, TheAutopilotWinsTheFirstCareerLevelAndEveryCommandHolds) {
    const ProcessRun run = play(script("win.txt",
                                       "# career level 1\n"
                                       "drive autopilot\n"
                                       "until 120 shown gamePlayPanels[4]\n"
                                       "expect event level_stunt_1_win\n"
                                       "expect pref int LevelComplete 1\n"
                                       "expect text levelnumbertxt 1\n"));
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_EQ(commandLines(run.out),
              "ok drive autopilot\n"
              "ok until 120 shown gamePlayPanels[4]\n"
              "ok expect event level_stunt_1_win\n"
              "ok expect pref int LevelComplete 1\n"
              "ok expect text levelnumbertxt 1\n"
              "script: 5 commands, 0 failed\n");
    // Meanwhile the game reported what happened, in the order it happened.
    const auto scene = run.out.find("scene: GamePlay\n");
    const auto win = run.out.find("result: win\nreward: ");
    EXPECT_NE(scene, std::string::npos) << run.out;
    EXPECT_NE(win, std::string::npos) << run.out;
    EXPECT_LT(scene, win) << run.out;

    // A second run on the same store: the level is already won, so one wrong expectation
    // fails the run while the others still hold.
    const ProcessRun again = play(script("again.txt",
                                         "drive autopilot\n"
                                         "until 120 shown gamePlayPanels[4]\n"
                                         "expect text levelnumbertxt 2\n"
                                         "expect pref int LevelComplete 1\n"));
    EXPECT_EQ(again.status, 1) << again.out;
    EXPECT_NE(again.out.find("FAIL expect text levelnumbertxt 2: line 3: text is \"1\"\n"),
              std::string::npos)
        << again.out;
    EXPECT_NE(again.out.find("ok expect pref int LevelComplete 1\n"), std::string::npos)
        << again.out;
}

TEST_F(ScriptEndToEndTest, LeadingPrefsAreInTheStoreWhenTheLevelStarts) {
    // The second career level, chosen by the script's first line rather than by --level.
    const ProcessRun run = play(script("level2.txt",
                                       "set pref int CurrentLvl 1\n"
                                       "wait 0.5\n"
                                       "expect text levelnumbertxt 2\n"));
    EXPECT_EQ(run.status, 0) << run.out;
}

TEST_F(ScriptEndToEndTest, AnUnreadableScriptIsOneLineAndExitTwo) {
    // A script over 1 MiB, however it comes, is refused before it is read whole.
    const std::string big = script("big.txt", std::string((1u << 20) + 1, '#'));
    const struct {
        std::string path;
        std::string why;
    } cases[] = {
        {(dir / "no-such-script.txt").string(), "not found"},
        {dir.string(), "is a directory"},
        {"/dev/zero", "is larger than 1048576 bytes"},
        {big, "is larger than 1048576 bytes"},
    };
    for (const auto& c : cases) {
        const ProcessRun run = play(c.path);
        EXPECT_EQ(run.status, 2) << c.path;
        EXPECT_EQ(run.out, "cannot read the script " + c.path + ": " + c.why + "\n");
    }
    // Exactly at the limit is still a script.
    const ProcessRun atLimit = play(script("limit.txt", std::string(1u << 20, '#')));
    EXPECT_EQ(atLimit.status, 0) << atLimit.out;
}

// A wait too long to be meant fails its line at once instead of returning early or running on.
TEST_F(ScriptEndToEndTest, AnAbsurdWaitIsRefusedWhenTheScriptIsRead) {
    const ProcessRun run = play(script("forever.txt", "wait 1e300\nexpect scene GamePlay\n"));
    EXPECT_EQ(run.status, 1) << run.out;
    EXPECT_NE(run.out.find("FAIL wait 1e300: line 1: seconds must be at most 3600"),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("ok expect scene GamePlay\n"), std::string::npos) << run.out;
}

TEST_F(ScriptEndToEndTest, WithoutAModeTheScriptRunsInTheFlowsFirstScene) {
    const ProcessRun run = skyway("--headless --data-dir " + (dir / "data").string() +
                                  " --script " + script("menu.txt", "wait 0.2\nbogus\n"));
    EXPECT_EQ(run.status, 1) << run.out;
    EXPECT_NE(run.out.find("ok wait 0.2\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("FAIL bogus: line 2: unknown command \"bogus\"\n"), std::string::npos)
        << run.out;
}

}  // namespace
