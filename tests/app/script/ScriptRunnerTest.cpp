// Running play scripts against a small menu scene: the report, inputs reaching the scene,
// failures that do not stop the run, frames advanced by wait and until, and conditions.
#include <gtest/gtest.h>

#include "ScriptTestScene.h"
#include "app/script/Conditions.h"
#include "platform/prefs/PreferenceStore.h"

namespace {

using script_test::ScriptFixture;
using Lines = std::vector<std::string>;

class ScriptRunnerTest : public ScriptFixture {};

// Follows a whole visit from input to scene state. A button is named by its object (`nitrobtn`) or
// by its binding (`playGame()`). The comment and the blank line are not counted, which leaves 8
// commands, and a trailing comment is missing from the echoed line. The typed name is cut to `Ann
// Lee-`, exactly 8 characters with the space.
TEST_F(ScriptRunnerTest, EveryCommandReportsOneLineAndItsInputReachesTheScene) {
    const bool held = play(
        "# a short visit\n"
        "press nitrobtn\n"
        "type nameinput Ann Lee-Smith\n"
        "drag turntable -40 12.5\n"
        "expect pref text PlayerName Ann Lee-   # cut to the field's 8 characters\n"
        "\n"
        "press playGame()\n"
        "expect log play pressed\n"
        "expect scene Next\n"  // the tap's own frame ended with the load
        "until 1 scene Next\n");
    EXPECT_TRUE(held);
    EXPECT_EQ(reportLines(),
              (Lines{"ok press nitrobtn", "ok type nameinput Ann Lee-Smith",
                     "ok drag turntable -40 12.5", "ok expect pref text PlayerName Ann Lee-",
                     "ok press playGame()", "ok expect log play pressed", "ok expect scene Next",
                     "ok until 1 scene Next", "script: 8 commands, 0 failed"}));
    EXPECT_EQ(state.plays, 1);
    // A hold button is let go after the tap, so the boost cannot stick.
    EXPECT_EQ(state.nitro, (std::vector<std::string>{"on", "off"}));
    EXPECT_EQ(state.dragged, glm::vec2(-40.0f, 12.5f));
    EXPECT_EQ(state.dragEnds, 1);
    // Typing, dragging and `expect` advance no frame, and the final `until` adds none because its
    // condition already holds when first checked.
    EXPECT_EQ(runtime->clock().frameCount(), 2);  // one frame for each tap
}

TEST_F(ScriptRunnerTest, FailuresNameTheirLineAndTheRunGoesOn) {
    auto run = runner(
        "press lockedbtn\n"
        "press resume()\n"
        "type missinginput hello\n"
        "drag nowhere 1 1\n"
        "# the next line is no command\n"
        "fly away\n"
        "expect shown nobody\n"
        "expect not hidden nobody\n"
        "expect text titletxt Skyway Stunts\n"
        "press playGame()\n");
    EXPECT_FALSE(run->run());
    EXPECT_EQ(run->failures(), 8);
    EXPECT_EQ(reportLines(),
              (Lines{"FAIL press lockedbtn: line 1: \"lockedbtn\" is not interactable",
                     "FAIL press resume(): line 2: \"resumebtn\" is hidden",
                     "FAIL type missinginput hello: line 3: no text input named \"missinginput\"",
                     "FAIL drag nowhere 1 1: line 4: no drag area named \"nowhere\"",
                     "FAIL fly away: line 6: unknown command \"fly\"",
                     "FAIL expect shown nobody: line 7: no object named \"nobody\"",
                     // A missing object is neither shown nor hidden, so `not` cannot pass it.
                     "FAIL expect not hidden nobody: line 8: no object named \"nobody\"",
                     "FAIL expect text titletxt Skyway Stunts: line 9: text is \"Skyway\"",
                     "ok press playGame()", "script: 9 commands, 8 failed"}));
    EXPECT_EQ(state.plays, 1);
}

// A press is a finger at the button's centre: whatever lies on top there takes the tap.
TEST_F(ScriptRunnerTest, PressReachesOnlyWhatAFingerCould) {
    // `press` looks for its button first and fails if the button's centre is covered or off the
    // canvas. `tap` only puts a finger at a point, so tapping (1500, 900) reports ok although the
    // backdrop takes it and the button beneath gets nothing. The tap at (960, 540) hits the centre
    // of the play button.
    auto run = runner(
        "press hidden_offer()\n"
        "press far_away()\n"
        "press nobody()\n"
        "tap 1500 900\n"
        "tap 960 540\n");
    EXPECT_FALSE(run->run());
    EXPECT_EQ(reportLines(),
              (Lines{"FAIL press hidden_offer(): line 1: \"underbtn\" is covered at (1500, 900) "
                     "by \"backdrop\"",
                     "FAIL press far_away(): line 2: \"offbtn\" lies off the canvas, its centre "
                     "at (2100, 540)",
                     "FAIL press nobody(): line 3: no button \"nobody()\"", "ok tap 1500 900",
                     "ok tap 960 540", "script: 5 commands, 3 failed"}));
    EXPECT_EQ(state.plays, 1);  // only the raw tap on the play button landed
}

// The listing gives each button's binding and centre, so its coordinates can be copied into a
// `tap` line: `playGame()  at 960 540` is the point tapped in the test above.
TEST_F(ScriptRunnerTest, ScreensListsTheButtonsAFingerCanReach) {
    EXPECT_TRUE(play("screens\n"));
    const std::string text = report.str();
    EXPECT_NE(text.find("screen Menu:"), std::string::npos) << text;
    EXPECT_NE(text.find("playGame()  at 960 540"), std::string::npos) << text;
    EXPECT_NE(text.find("slowMotion(0.5)  at 300 200"), std::string::npos) << text;
    // The same rules as for `press` decide what is left out: hidden_offer() is covered, far_away()
    // lies off the canvas and resume() is hidden.
    for (const char* unreachable : {"hidden_offer()", "far_away()", "select_level(9)", "resume()"})
        EXPECT_EQ(text.find(unreachable), std::string::npos) << unreachable << " in\n" << text;
}

// A frame is 1/60 s here, so 0.5 s holds Up for 30 frames. Escape, Back and the pad's B button
// each count as one back press however long they are held, which makes 3.
TEST_F(ScriptRunnerTest, KeysAreHeldForTheirTimeAndCountOncePerPress) {
    auto& keys = *scene().find("keys")->get<script_test::KeyReader>();
    EXPECT_TRUE(
        play("key Up 0.5\n"
             "key Escape 0.2\n"
             "key Back 0\n"  // straight after the last: still a press of its own
             "key PadB 0.1\n"));
    EXPECT_EQ(keys.upFrames, 30);
    EXPECT_EQ(keys.backs, 3);
    // A key still held after its command would leak into the commands that follow. PadB goes
    // through the gamepad state, as its `east` button, so it is checked apart from the keyboard.
    EXPECT_FALSE(engine::InputState::of(*runtime).keyHeld(engine::Key::Up));  // let go after
    EXPECT_FALSE(engine::InputState::of(*runtime).gamepad.east);
}

// The limit of an `until` counts from its own start. After the wait of 0.1 s, the 0.25 s limit
// runs out at 0.35 s, before the banner opens, while the 2 s limit leaves ample time. `until 0`
// checks its condition before advancing, so it can hold without a frame.
TEST_F(ScriptRunnerTest, WaitAndUntilAdvanceWholeFramesOfRealTime) {
    // The banner opens at 0.5 s of game time.
    auto run = runner(
        "until 0 hidden banner\n"
        "wait 0.1\n"
        "until 0.25 shown banner\n"
        "until 2 shown banner\n");
    EXPECT_FALSE(run->run());
    const Lines lines = reportLines();
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], "ok until 0 hidden banner");
    EXPECT_EQ(lines[1], "ok wait 0.1");
    EXPECT_EQ(lines[2],
              "FAIL until 0.25 shown banner: line 3: not so within 0.25 s: \"banner\" is hidden");
    EXPECT_EQ(lines[3], "ok until 2 shown banner");
    // 6 frames for 0.1 s, 15 more for 0.25 s, then only until the banner showed.
    const auto frames = runtime->clock().frameCount();
    // The banner opens at 0.5 s, which is 30 frames; one more is allowed for rounding in the
    // summed frame times.
    EXPECT_GE(frames, 30);
    EXPECT_LE(frames, 31);
    // A new runner on the same runtime carries on from the current clock, so the count grows by 6
    // frames and does not start again.
    EXPECT_EQ(runner("wait 0.1\n")->run(), true);
    EXPECT_EQ(runtime->clock().frameCount(), frames + 6);
}

// The press halves the time scale, and the next three checks agree with 0.5. The last range starts
// at 0.6, so it fails and reports the value found. An empty script has no failures.
TEST_F(ScriptRunnerTest, TimeScaleIsAskedAsAValueOrARange) {
    const bool held = play(
        "expect timescale 1\n"
        "press slowMotion(0.5)\n"
        "expect timescale 0.5\n"
        "expect timescale 0.4..0.6\n"
        "expect not timescale 1\n"
        "expect timescale 0.6..1\n");
    EXPECT_FALSE(held);
    EXPECT_EQ(reportLines().at(5), "FAIL expect timescale 0.6..1: line 6: timescale is 0.5");
    EXPECT_EQ(runner("")->failures(), 0);
}

// Leading preferences are the `set pref` lines before the first other command; comments do not end
// the group. They can be run on their own before a level starts, so that the level finds them in
// the store. The `wait 0` ends the group, so the later TotalCash of 7 is not yet written.
TEST_F(ScriptRunnerTest, LeadingPrefsRunBeforeTheRestAndLaterOnesInTheirTurn) {
    auto run = runner(
        "# settings first\n"
        "set pref int TotalCash 500\n"
        "set pref float Volume 0.25\n"
        "set pref text PlayerName Ann\n"
        "wait 0\n"
        "set pref int TotalCash 7\n");
    run->runLeadingPrefs();
    EXPECT_EQ(prefs.getInt("TotalCash"), 500);
    EXPECT_EQ(prefs.getFloat("Volume"), 0.25f);
    EXPECT_EQ(prefs.getString("PlayerName"), "Ann");
    // No summary line yet: it comes only at the end of run().
    EXPECT_EQ(reportLines().size(), 3u);

    // run() goes on after the leading group and does not repeat it, or 500 would be reported
    // twice. The summary still counts all 5 commands.
    EXPECT_TRUE(run->run());
    EXPECT_EQ(prefs.getInt("TotalCash"), 7);
    EXPECT_EQ(reportLines(),
              (Lines{"ok set pref int TotalCash 500", "ok set pref float Volume 0.25",
                     "ok set pref text PlayerName Ann", "ok wait 0", "ok set pref int TotalCash 7",
                     "script: 5 commands, 0 failed"}));
}

// `held` is the verdict on the whole condition, after any `not` has been applied.
struct ConditionCase {
    const char* condition;
    bool held;
    friend void PrintTo(const ConditionCase& c, std::ostream* os) { *os << c.condition; }
};

// The fixture already brings in gtest's Test class, so the parameter comes from
// WithParamInterface; TestWithParam would add a second Test base.
class ConditionTest : public ScriptFixture, public ::testing::WithParamInterface<ConditionCase> {
protected:
    // Sets up the state the table asks about without running any script: three preferences, one
    // log line, one win event and two ad events.
    ConditionTest() {
        prefs.setInt("TotalCash", 120);
        prefs.setFloat("Volume", 0.1f);
        prefs.setString("PlayerName", "Ann Lee");
        log.debug("Progress saved to slot 2");
        analytics().logEvent("level_stunt_1_win");
        analytics().logEvent("ad_shown");
        analytics().logEvent("ad_shown");
    }
};

// Calls evaluate directly, with no runner and no frame advanced, so the scene is as the fixture
// built it and the banner is still closed.
TEST_P(ConditionTest, HoldsAsTheGameStateSays) {
    const auto line = app::script::parseLine(std::string("expect ") + GetParam().condition, 1);
    ASSERT_TRUE(line && line->command) << line->error;
    const auto& expect = std::get<app::script::Expect>(*line->command);
    const auto verdict = app::script::evaluate(expect.condition, *runtime, *captured);
    EXPECT_EQ(verdict.held, GetParam().held) << GetParam().condition << ": " << verdict.found;
}

// Text must match whole (`Sky` is not `Skyway`), but a log entry may match in part. An unset
// integer reads as 0, and an event never logged has a count of 0. When there is nothing to ask, as
// with a missing object or the text of `playbtn`, the condition fails with and without `not`.
// Volume is stored as the float 0.1f, which is not the double 0.1, yet `pref float Volume 0.1` has
// to hold.
INSTANTIATE_TEST_SUITE_P(
    Conditions, ConditionTest,
    ::testing::Values(
        ConditionCase{"scene Menu", true}, ConditionCase{"scene Next", false},
        ConditionCase{"shown playbtn", true}, ConditionCase{"hidden playbtn", false},
        ConditionCase{"hidden pausepanel", true},
        // Its own flag is on though its panel is closed.
        ConditionCase{"shown resumebtn", true}, ConditionCase{"not shown banner", true},
        ConditionCase{"shown nobody", false}, ConditionCase{"not shown nobody", false},
        ConditionCase{"text titletxt Skyway", true}, ConditionCase{"text titletxt Sky", false},
        ConditionCase{"text playbtn Skyway", false}, ConditionCase{"not text playbtn x", false},
        ConditionCase{"pref int TotalCash 120", true},
        ConditionCase{"pref int TotalCash 100..120", true},
        ConditionCase{"pref int TotalCash 121..200", false},
        ConditionCase{"pref int Unset 0", true}, ConditionCase{"pref float Volume 0.1", true},
        ConditionCase{"pref float Volume 0..0.09", false},
        ConditionCase{"pref text PlayerName Ann Lee", true},
        ConditionCase{"pref text PlayerName Ann", false}, ConditionCase{"log saved to slot", true},
        ConditionCase{"log saved to slot 3", false}, ConditionCase{"event level_stunt_1_win", true},
        ConditionCase{"event level_stunt_2_win", false},
        ConditionCase{"not event level_stunt_2_win", true},
        ConditionCase{"events ad_shown 2", true}, ConditionCase{"events ad_shown 1", false},
        ConditionCase{"events ad_shown 1..3", true},
        ConditionCase{"events level_stunt_2_win 0", true}, ConditionCase{"timescale 0.5..1", true},
        ConditionCase{"not not timescale 1", true}));

// This runtime shares the fixture's preferences and log but has no analytics. `not event x` would
// be true of an empty event list, so the missing service has to fail the line rather than let the
// negation pass.
TEST_F(ScriptRunnerTest, EventsCannotBeAskedWithoutAnalytics) {
    engine::Runtime plain({}, prefs, log);
    std::ostringstream out;
    app::script::ScriptRunner run(plain, out, app::script::parseScript("expect not event x\n"));
    EXPECT_FALSE(run.run());
    EXPECT_NE(out.str().find("FAIL expect not event x: line 1: no analytics in this run"),
              std::string::npos)
        << out.str();
}

}  // namespace
