// The driving settings and the first-launch steering pick, walked on the real game with play
// scripts as a player taps them, in both front-ends.
#include <unistd.h>

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "support/Skyway.h"

namespace {

const std::string kScripts = SKYWAY_SOURCE_DIR "/tests/scenes/scripts/";

std::filesystem::path walkDirectory(const std::string& name) {
    return std::filesystem::temp_directory_path() /
           ("skyway-driving-" + name + "-" + std::to_string(::getpid()));
}

testing_support::ProcessRun walk(const std::filesystem::path& dir, const std::string& script,
                                 const std::string& options = "") {
    return testing_support::skyway("--headless --data-dir " + dir.string() + " " + options +
                                       " --script " + kScripts + script + ".skw",
                                   true);
}

struct Walk {
    const char* script;
    const char* options;
    const char* shows;
};

class DrivingSettingsWalk : public testing::TestWithParam<Walk> {};

TEST_P(DrivingSettingsWalk, HoldsEveryStep) {
    const Walk& w = GetParam();
    const auto dir = walkDirectory(w.script);
    const auto run = walk(dir, w.script, w.options);
    std::filesystem::remove_all(dir);
    EXPECT_EQ(run.status, 0) << w.shows << "\n" << run.out;
    EXPECT_EQ(run.out.find("FAIL"), std::string::npos) << w.shows << "\n" << run.out;
}

INSTANTIATE_TEST_SUITE_P(
    DrivingSettingsWalkTest, DrivingSettingsWalk,
    testing::Values(
        Walk{"driving_menu", "",
             "the menu's steering pick, then DRIVING: each row stores and shows, and back out"},
        Walk{"driving_pause", "--mode 2 --level 2",
             "the pause panel's DRIVING rows during a level, back, and resume"},
        Walk{"garage_driving_menu", "--flow garage",
             "the garage flow's pick after the guided level, DRIVING rows, pedal side in step"},
        Walk{"garage_driving_level", "--flow garage --mode 1 --level 1",
             "the garage flow's in-level settings open DRIVING and close back to the level"}),
    [](const testing::TestParamInfo<Walk>& info) { return std::string(info.param.script); });

// A fresh data folder asks how to steer once the profile is made; the next launch on the same
// folder goes straight to the menu with the pick kept.
TEST(DrivingSettingsWalkTest, TheSteeringPickIsAskedOnceAndKept) {
    const auto dir = walkDirectory("once");
    const auto first = walk(dir, "steering_first_run");
    const auto again = walk(dir, "steering_again");
    std::filesystem::remove_all(dir);
    EXPECT_EQ(first.status, 0) << first.out;
    EXPECT_EQ(first.out.find("FAIL"), std::string::npos) << first.out;
    EXPECT_EQ(again.status, 0) << again.out;
    EXPECT_EQ(again.out.find("FAIL"), std::string::npos) << again.out;
}

}  // namespace
