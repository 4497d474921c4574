// The free-mode count-down: its "mm:ss" text, rounded up, and how it stops at zero.
#include <string>

#include <gtest/gtest.h>

#include "gameplay/TimerScript.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "support/RuntimeFixture.h"

namespace {

// Checks a count-down that takes game time off its remaining seconds frame by frame and writes the
// rest as text. A fixture builds the timer and its text on one scene object; the tests then either
// call the formatter directly or step frames and read back the text, the running flag and the log.
// Starting values must be set before the first frame runs, since that frame already subtracts
// time.
class TimerScriptTest : public testing_support::RuntimeFixture {
protected:
    game::TimerScript& makeTimer(float seconds) {
        engine::SceneObject& o = scene().create("timerObjForFreeRoam");
        engine::Text& text = o.add<engine::Text>();
        // A placeholder no formatted time can equal, so a text that was never written fails the
        // comparisons.
        text.text = "-";
        game::TimerScript& timer = o.add<game::TimerScript>();
        timer.timeRemaining = seconds;
        timer.timeText = text;
        return timer;
    }
    static const std::string& shownText(const game::TimerScript& timer) {
        return timer.timeText->text;
    }
    static constexpr const char* kRunOut = "Time has run out!";
};

struct DisplayCase {
    float seconds;
    const char* text;
};

class TimerDisplayTest : public TimerScriptTest,
                         public ::testing::WithParamInterface<DisplayCase> {};

TEST_P(TimerDisplayTest, RoundsUpToWholeSeconds) {
    game::TimerScript& timer = makeTimer(10.0f);
    // No frame has run, so the 10 s start value plays no part in the result.
    timer.DisplayTime(GetParam().seconds);
    EXPECT_EQ(shownText(timer), GetParam().text);
}

// The expected texts follow from adding one second and dropping the fraction: 58.9 gives 59.9 and
// "00:59", while a whole 59.0 gives "01:00". Just below zero, -0.01 becomes 0.99 and shows
// "00:00".
INSTANTIATE_TEST_SUITE_P(Values, TimerDisplayTest,
                         ::testing::Values(DisplayCase{9.5f, "00:10"}, DisplayCase{9.2f, "00:10"},
                                           DisplayCase{0.4f, "00:01"}, DisplayCase{0.0f, "00:01"},
                                           DisplayCase{-0.01f, "00:00"},
                                           DisplayCase{58.9f, "00:59"}, DisplayCase{59.0f, "01:00"},
                                           DisplayCase{74.5f, "01:15"},
                                           DisplayCase{659.5f, "11:00"}));

struct FirstFrameCase {
    float start;
    const char* text;
};

class TimerFirstFrameTest : public TimerScriptTest,
                            public ::testing::WithParamInterface<FirstFrameCase> {};

TEST_P(TimerFirstFrameTest, ShowsTheStartValue) {
    game::TimerScript& timer = makeTimer(GetParam().start);
    // One step takes 10.0 slightly below 10, which shows "00:10"; formatting the untouched 10.0
    // would show "00:11".
    frames(1);
    EXPECT_TRUE(timer.timerIsRunning);
    EXPECT_LT(timer.timeRemaining, GetParam().start);
    EXPECT_EQ(shownText(timer), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Starts, TimerFirstFrameTest,
                         ::testing::Values(FirstFrameCase{10.0f, "00:10"},
                                           FirstFrameCase{75.0f, "01:15"}));

TEST_F(TimerScriptTest, StopsAtZeroKeepingItsLastTextAndLogsOnce) {
    game::TimerScript& timer = makeTimer(0.51f);
    runFor(0.25);
    EXPECT_EQ(shownText(timer), "00:01");
    EXPECT_EQ(captured->count(kRunOut), 0);

    // The last step overshoots zero, so "00:00" is written before the stop resets the remainder to
    // exactly 0.
    runFor(2.0);
    EXPECT_FALSE(timer.timerIsRunning);
    EXPECT_EQ(timer.timeRemaining, 0.0f);
    EXPECT_EQ(shownText(timer), "00:00");
    EXPECT_EQ(captured->count(kRunOut), 1);
}

TEST_F(TimerScriptTest, LandingExactlyOnZeroShowsOneSecondThenStops) {
    game::TimerScript& timer = makeTimer(static_cast<float>(engine::Runtime::kDefaultFrameTime));
    frames(1);
    EXPECT_EQ(timer.timeRemaining, 0.0f);
    EXPECT_TRUE(timer.timerIsRunning);
    EXPECT_EQ(shownText(timer), "00:01");
    // Stopping takes this second frame, which leaves the text as it was.
    frames(1);
    EXPECT_FALSE(timer.timerIsRunning);
    EXPECT_EQ(shownText(timer), "00:01");
    EXPECT_EQ(captured->count(kRunOut), 1);
}

TEST_F(TimerScriptTest, CountsGameTimeSoAPauseHoldsIt) {
    game::TimerScript& timer = makeTimer(10.0f);
    frames(1);
    // Two seconds of frames now add about two microseconds of game time.
    runtime->clock().setTimeScale(0.000001f);
    runFor(2.0);
    EXPECT_GT(timer.timeRemaining, 9.9f);
    EXPECT_EQ(shownText(timer), "00:10");
    EXPECT_TRUE(timer.timerIsRunning);
}

}  // namespace
