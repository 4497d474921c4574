// The real executable opens a garage-flow level with --flow garage --mode --level, and the
// autopilot of a play script drives it through a checkpoint to the complete panel.
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "support/Skyway.h"
#include "support/TempDirectory.h"

namespace {

using testing_support::ProcessRun;
using testing_support::skyway;
using testing_support::TempDirectory;

// A straight deck over a crash void, a checkpoint half-way and a finish at the end.
constexpr const char* kLevel = R"({
  "name": "Level1",
  "start": {"position": [0, 20.8, 4], "rotation": [0, 0, 0]},
  "route": [[0, 20.5, 4], [0, 20.5, 60], [0, 20.5, 118]],
  "objects": [
    {"name": "scenery", "active": false, "children": [
      {"name": "peak", "tag": "mTexturesChange", "position": [60, 10, 60], "scale": [30, 40, 30],
       "components": [{"type": "Mesh", "shape": "wedge", "color": [0.4, 0.5, 0.4]}]}]},
    {"name": "deck", "position": [0, 19.5, 60], "scale": [8, 1, 130],
     "components": [{"type": "Mesh", "shape": "box", "texture": "road"},
                    {"type": "BoxCollider", "size": [1, 1, 1]}]},
    {"name": "save", "tag": "Savepoint", "position": [0, 21.5, 50],
     "components": [{"type": "BoxCollider", "size": [8, 3, 1], "isTrigger": true},
                    {"type": "Checkpoint"}],
     "children": [{"name": "respawn", "position": [0, -0.5, 0]}]},
    {"name": "finish", "tag": "Finish", "position": [0, 21.5, 115],
     "components": [{"type": "BoxCollider", "size": [8, 3, 1], "isTrigger": true}],
     "children": [{"name": "fireworks", "active": false}]},
    {"name": "void", "tag": "Crash", "position": [0, 0, 60],
     "components": [{"type": "BoxCollider", "size": [90, 2, 90], "isTrigger": true}]}
  ]
})";

// Holds 13 commands, and the test checks that number, so adding or removing one means changing it
// there too; the line starting with # isn't counted. The 25 for the controls leaves room for about
// 21 s of intro and countdown.
constexpr const char* kScript = R"(# level 1 of mode 1, driven to its end
until 5 shown GamePlayManager
until 25 shown vehicleControlsCanvas
drive autopilot
until 2 text currentLevelNumber Level : 1
until 60 shown LevelCompletePanel
expect log CURRENT LEVEL SELECTED--->>> : 1
expect log CHECKPOINT
expect log when finish triggered...
expect timescale 0.000001
expect pref int LevelsCompletedMode1 1
expect pref int TotalEarning 400..499
press Next()
until 2 text currentLevelNumber Level : 2
)";

// Creates the parent folders first, because an output stream doesn't create them. The stream is a
// temporary, so the file is flushed and closed before the function returns and the started process
// can read all of it.
void write(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

TEST(HeadlessFinalSceneTest, TheAutopilotDrivesAModeOneLevelToTheCompletePanel) {
    // Both directories are locals of the test, so they outlive the run that reads from them.
    const TempDirectory assets("skyway-gf-assets-");
    const TempDirectory data("skyway-gf-data-");
    write(assets.path() / "Garage Levels/Mode1/Level1.json", kLevel);
    // The same layout serves as level 2, because the script ends by pressing Next and waiting for
    // that level's text.
    write(assets.path() / "Garage Levels/Mode1/Level2.json", kLevel);
    write(data.path() / "level.skw", kScript);
    const ProcessRun run = skyway("--headless --flow garage --mode 1 --level 1 --assets " +
                                  assets.path().string() + " --data-dir " + data.path().string() +
                                  " --script " + (data.path() / "level.skw").string());
    EXPECT_EQ(run.status, 0) << run.out;
    // The exact count also catches a script that ended early or was read only in part, which a
    // zero status alone might not show.
    EXPECT_NE(run.out.find("script: 13 commands, 0 failed"), std::string::npos) << run.out;
}

TEST(HeadlessFinalSceneTest, TheFirstShippedLevelIsDrivenToItsCompletePanel) {
    // No assets directory is passed here, so the run uses the shipped level. Only the saved data
    // goes to a temporary place, which keeps progress from other runs out of the
    // LevelsCompletedMode1 check.
    const TempDirectory data("skyway-gf-data-");
    write(data.path() / "level.skw", R"(until 5 shown GamePlayManager
until 25 shown vehicleControlsCanvas
drive autopilot
until 90 shown LevelCompletePanel
expect log CHECKPOINT
expect pref int LevelsCompletedMode1 1
expect shown Next
)");
    const ProcessRun run =
        skyway("--headless --flow garage --mode 1 --level 1 --data-dir " + data.path().string() +
               " --script " + (data.path() / "level.skw").string());
    EXPECT_EQ(run.status, 0) << run.out;
    // Seven commands: three waits, the autopilot and three expectations.
    EXPECT_NE(run.out.find("script: 7 commands, 0 failed"), std::string::npos) << run.out;
}

TEST(HeadlessFinalSceneTest, FromTheLevelScreenThroughALevelToTheNext) {
    const TempDirectory data("skyway-gf-data-");
    // Starts on the level screen instead of naming a mode and level. The fixed seed makes random
    // draws, such as the weather, repeat from run to run.
    const ProcessRun run =
        skyway("--headless --flow garage --scene LevelSelection --seed 1 --data-dir " +
               data.path().string() +
               " --script " SKYWAY_SOURCE_DIR "/tests/garageflow/play/scripts/level_to_level.skw");
    EXPECT_EQ(run.status, 0) << run.out;
    // Must match the number of commands in level_to_level.skw, so both change together.
    EXPECT_NE(run.out.find("script: 19 commands, 0 failed"), std::string::npos) << run.out;
}

TEST(HeadlessFinalSceneTest, BackPausesStepsOutOfSettingsAndPauseAndLeavesAResult) {
    const TempDirectory data("skyway-gf-data-");
    const ProcessRun run =
        skyway("--headless --flow garage --mode 1 --level 1 --data-dir " + data.path().string() +
               " --script " SKYWAY_SOURCE_DIR "/tests/garageflow/play/scripts/back_and_pause.skw");
    EXPECT_EQ(run.status, 0) << run.out;
    // Looks for the absence of a failure mark instead of a command count, so this script can grow
    // without an edit here.
    EXPECT_EQ(run.out.find("FAIL"), std::string::npos) << run.out;
}

TEST(HeadlessFinalSceneTest, OnlyTheGarageModesAndTheirLevelsAreAccepted) {
    // Level 101 is one past the hundred levels of mode 1. Mode 3 is refused even though the scene
    // itself can be opened with it in the other tests.
    for (const char* args : {"--flow garage --mode 3", "--flow garage --mode 1 --level 101",
                             "--flow garage --mode 2 --level 11"}) {
        // Status 2 marks refused arguments, apart from the 0 of a good run. No script is given, so
        // the program has to end by itself.
        EXPECT_EQ(skyway(std::string("--headless ") + args).status, 2) << args;
    }
}

}  // namespace
