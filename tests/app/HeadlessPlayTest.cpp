// `skyway --headless --mode N --level L --autopilot` plays a level to its result and says so.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "support/Skyway.h"

namespace {

using testing_support::ProcessRun;
using testing_support::skyway;

int numberAfter(const std::string& text, const std::string& prefix) {
    const auto at = text.find(prefix);
    return at == std::string::npos ? -1 : std::atoi(text.c_str() + at + prefix.size());
}

class HeadlessPlayTest : public ::testing::Test {
protected:
    ~HeadlessPlayTest() override { std::filesystem::remove_all(dir); }
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("skyway-play-" + std::to_string(::getpid()));
};

TEST_F(HeadlessPlayTest, TheAutopilotWinsACareerLevelAndThePlayIsReported) {
    const ProcessRun run =
        skyway("--headless --mode 2 --level 1 --autopilot --data-dir " + dir.string());
    EXPECT_EQ(run.status, 0) << run.out;
    for (const char* line :
         {"start: mode 2, level 1, car Car1final", "autopilot: driving", "win signal",
          "analytics: level_stunt_1_win", "result: win, reward "}) {
        EXPECT_NE(run.out.find(line), std::string::npos) << line << "\n" << run.out;
    }
    // A full-lives win pays 400 to 499, and a fresh balance holds just that.
    const int reward = numberAfter(run.out, "result: win, reward ");
    EXPECT_GE(reward, 400);
    EXPECT_LE(reward, 499);
    EXPECT_EQ(numberAfter(run.out, "cash: "), reward);
    // The same level again pays again but reports no new win.
    const ProcessRun again =
        skyway("--headless --mode 2 --level 1 --autopilot --data-dir " + dir.string());
    EXPECT_EQ(again.out.find("analytics:"), std::string::npos) << again.out;
    EXPECT_NE(again.out.find("result: win"), std::string::npos) << again.out;
}

std::size_t count(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

// The shipped assets, linked entry by entry, with one level file replaced by garbage.
void linkAssetsWithBadLevel(const std::filesystem::path& into, const std::filesystem::path& bad) {
    const std::filesystem::path shipped = SKYWAY_SOURCE_DIR "/assets";
    std::filesystem::path from = shipped;
    std::filesystem::path to = into;
    for (const auto& part : bad) {
        std::filesystem::create_directories(to);
        for (const auto& entry : std::filesystem::directory_iterator(from)) {
            if (entry.path().filename() != part)
                std::filesystem::create_symlink(entry.path(), to / entry.path().filename());
        }
        from /= part;
        to /= part;
    }
    std::ofstream(to) << "{\"name\": \"Level1\", \"objects\": [";
}

TEST_F(HeadlessPlayTest, ABadLevelFileIsLoggedOnceUnderTheAutopilot) {
    const auto assets = dir / "assets";
    linkAssetsWithBadLevel(assets, "All Levels/New/Level1.json");
    const ProcessRun run = skyway(
        "--headless --verbose --mode 2 --level 1 --autopilot --frames 60"
        " --assets " +
            assets.string() + " --data-dir " + (dir / "data").string(),
        true);
    EXPECT_EQ(count(run.out, "All Levels/New/Level1.json\": (file): not valid JSON"), 1u)
        << run.out;
    EXPECT_NE(run.out.find("start: mode 2, level 1"), std::string::npos) << run.out;
}

// Each level is reported, even when a new manager takes the address of the one before it.
// The sanitizer's quarantine would keep addresses apart; without it they come back as they do
// in a release build.
TEST_F(HeadlessPlayTest, EveryLevelOfAScriptIsReported) {
    std::filesystem::create_directories(dir);
    const auto script = dir / "four.skw";
    {
        std::ofstream out(script);
        for (int level = 0; level < 4; ++level) {
            if (level > 0) out << "press allGamePlayButtonsClicks(\"retartbtn\")\n";
            out << "until 10 shown gamePlayPanels[1]\n"
                   "press allGamePlayButtonsClicks(\"pausebtn\")\n"
                   "press GamePlayRespawn()\n"
                   "until 10 shown gamePlayPanels[5]\n";
        }
    }
    const ProcessRun run =
        skyway("--headless --mode 2 --level 2 --data-dir " + (dir / "data").string() +
                   " --script " + script.string(),
               false, "ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}quarantine_size_mb=0 ");
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_EQ(count(run.out, "start: mode 2, level 2"), 4u) << run.out;
    EXPECT_EQ(count(run.out, "result: fail\n"), 4u) << run.out;
}

TEST_F(HeadlessPlayTest, BadModeAndLevelAreRefused) {
    EXPECT_EQ(skyway("--headless --mode 9").status, 2);
    EXPECT_EQ(skyway("--headless --mode 2 --level 0").status, 2);
    EXPECT_EQ(skyway("--headless --level 3").status, 2);
}

}  // namespace
