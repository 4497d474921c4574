// The lines a headless run prints, event by event: the shape tools/make_medals.py, the install
// tests and the play-through tests read, the same for both front-ends.
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "app/report/ReportLines.h"

namespace {

using app::report::Outcome;

TEST(ReportLinesTest, EachEventIsOneKeyedLine) {
    struct Case {
        std::string line;
        const char* expected;
    };
    const Case cases[] = {
        {app::report::sceneLine("FinalScene"), "scene: FinalScene\n"},
        {app::report::bannersLine(" small rectangle"), "banners shown: small rectangle\n"},
        {app::report::bannersLine(""), "banners shown: none\n"},
        {app::report::adLine("rewarded video: Cash"), "ad shown: rewarded video: Cash\n"},
        {app::report::analyticsLine("level_stunt_1_win"), "analytics: level_stunt_1_win\n"},
        {app::report::startLine(2, 5, "Car1final"), "start: mode 2, level 5, car Car1final\n"},
        {app::report::startLine(1, 12, ""), "start: mode 1, level 12\n"},
        {app::report::guidedStartLine("Sparrow"), "start: the guided first level, car Sparrow\n"},
        {app::report::autopilotLine(26), "autopilot: driving 26 route points\n"},
        {app::report::checkpointLine("Savepoint34"), "checkpoint: Savepoint34\n"},
        {app::report::fallLine(2), "fall: 2 lives left\n"},
        {app::report::lostCarLine(), "fall: no lives left, the camera lets the car go\n"},
        {app::report::signalLine(Outcome::Win), "signal: win\n"},
        {app::report::signalLine(Outcome::Fail), "signal: fail\n"},
        {app::report::raceLine("winner You"), "race: winner You\n"},
        {app::report::noResultLine(600.5), "result: none after 600.5 s\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.line, c.expected);
}

// A win tells its reward before the balance; a loss has none; a level without a clock has no
// time line. The time keeps the clock's tenths and the seconds to the hundredth.
TEST(ReportLinesTest, TheResultIsTheOutcomeThenRewardCashAndTime) {
    struct Case {
        Outcome outcome;
        std::optional<int> reward;
        int cash;
        std::optional<float> seconds;
        const char* expected;
    };
    const Case cases[] = {
        {Outcome::Win, 494, 1494, 25.02f,
         "result: win\nreward: 494\ncash: 1494\ntime: 0:25.0 (25.02 s)\n"},
        {Outcome::Fail, std::nullopt, 0, 61.37f, "result: fail\ncash: 0\ntime: 1:01.3 (61.37 s)\n"},
        {Outcome::Win, 400, 400, std::nullopt, "result: win\nreward: 400\ncash: 400\n"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(app::report::resultLines(c.outcome, c.reward, c.cash, c.seconds), c.expected);
    }
}

}  // namespace
