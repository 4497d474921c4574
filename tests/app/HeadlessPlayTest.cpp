// `skyway --headless --mode N --level L --autopilot` plays a level to its result and says so.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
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

TEST_F(HeadlessPlayTest, BadModeAndLevelAreRefused) {
    EXPECT_EQ(skyway("--headless --mode 9").status, 2);
    EXPECT_EQ(skyway("--headless --mode 2 --level 0").status, 2);
    EXPECT_EQ(skyway("--headless --level 3").status, 2);
}

}  // namespace
