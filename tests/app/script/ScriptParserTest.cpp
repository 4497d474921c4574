// Reading play script lines: every command and condition, ranges, `not`, comments and errors.
#include <gtest/gtest.h>

#include "app/script/ScriptParser.h"

namespace {

using namespace app::script;

// Builds an expected Condition from one kind of test. Taking the parameter type from the `test`
// field itself lets a table entry pass a plain `Shown{"menu"}` and leave the conversion to the
// compiler, and a new kind of condition needs no change here.
Condition when(decltype(Condition::test) test, bool negated = false) {
    return Condition{std::move(test), negated};
}

// One table entry: a script line and the command it must give. gtest finds PrintTo by
// argument-dependent lookup, so a failing case is named by its script line rather than by a dump
// of the object's bytes.
struct GoodLine {
    const char* line;
    Command command;
    friend void PrintTo(const GoodLine& c, std::ostream* os) { *os << c.line; }
};

class GoodLineTest : public ::testing::TestWithParam<GoodLine> {};

// parseLine returns an empty optional for a line that holds no command, so the result is asserted
// before it is read. The 7 has no tie to the text; it shows that the caller's line number comes
// back unchanged.
TEST_P(GoodLineTest, ReadsTheCommand) {
    const auto parsed = parseLine(GetParam().line, 7);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->error, "");
    ASSERT_TRUE(parsed->command) << parsed->error;
    // Equality covers the kind of command as well as its fields. Fractions in the table, such as
    // 2.5 and 540.5, are exact in binary, so no tolerance is needed; keep that in mind when adding
    // a case.
    EXPECT_TRUE(*parsed->command == GetParam().command) << GetParam().line;
    EXPECT_EQ(parsed->number, 7);
}

INSTANTIATE_TEST_SUITE_P(
    Commands, GoodLineTest,
    ::testing::Values(
        GoodLine{"press allGamePlayButtonsClicks(\"pausebtn\")",
                 Press{"allGamePlayButtonsClicks(\"pausebtn\")"}},
        GoodLine{"  press   playbtn  ", Press{"playbtn"}},
        // A `#` inside quotes belongs to the binding; outside, it starts a comment.
        GoodLine{"press open(\"#3\") # the third", Press{"open(\"#3\")"}},
        GoodLine{"type nameinput Ann Lee", Type{"nameinput", "Ann Lee"}},
        GoodLine{"type nameinput", Type{"nameinput", ""}},
        GoodLine{"drag turntable -40 2.5", Drag{"turntable", {-40.0f, 2.5f}}},
        GoodLine{"drag car view 10 0", Drag{"car view", {10.0f, 0.0f}}},
        GoodLine{"wait 1.5", Wait{1.5}}, GoodLine{"wait 0", Wait{0.0}},
        GoodLine{"wait 3600", Wait{3600.0}},
        GoodLine{"until 120 shown gamePlayPanels[4]",
                 Until{120.0, when(Shown{"gamePlayPanels[4]"})}},
        GoodLine{"expect scene Menu", Expect{when(SceneIs{"Menu"})}},
        GoodLine{"set pref int TotalCash -20", SetPref{"TotalCash", std::int32_t{-20}}},
        GoodLine{"set pref float Volume 0.25", SetPref{"Volume", 0.25f}},
        GoodLine{"set pref text Name Ann  Lee", SetPref{"Name", std::string("Ann  Lee")}},
        GoodLine{"set pref text Name", SetPref{"Name", std::string()}},
        GoodLine{"drive autopilot", Drive{Drive::How::Autopilot, 0.0f, 0.0f}},
        GoodLine{"drive off", Drive{Drive::How::Off, 0.0f, 0.0f}},
        GoodLine{"drive -1 0.5", Drive{Drive::How::Hold, -1.0f, 0.5f}},
        GoodLine{"tap 960 540.5", Tap{{960.0f, 540.5f}}}, GoodLine{"key Up 2", KeyHold{"Up", 2.0}},
        GoodLine{"key PadB 0", KeyHold{"PadB", 0.0}}, GoodLine{"screens", Screens{}}));

struct GoodCondition {
    const char* text;
    Condition condition;
    friend void PrintTo(const GoodCondition& c, std::ostream* os) { *os << c.text; }
};

class GoodConditionTest : public ::testing::TestWithParam<GoodCondition> {};

// A condition cannot stand as a line of its own, so each one is read behind the word `expect` and
// then taken out of the resulting command.
TEST_P(GoodConditionTest, ReadsTheCondition) {
    const std::string line = std::string("expect ") + GetParam().text;
    const auto parsed = parseLine(line, 1);
    ASSERT_TRUE(parsed && parsed->command) << parsed->error;
    // get_if gives null when the line was read as another kind of command, so the assertion has to
    // end the test before the pointer is used.
    const auto* expect = std::get_if<Expect>(&*parsed->command);
    ASSERT_NE(expect, nullptr);
    EXPECT_TRUE(expect->condition == GetParam().condition) << line;
}

// A single number is kept as a range with equal ends: `pref int LevelComplete 1` gives {1, 1},
// while `10..20` gives {10, 20}. Text preferences leave the range at its default and numeric ones
// leave the text empty. Each `not` flips the flag, so `not not scene Menu` ends with negated
// false.
INSTANTIATE_TEST_SUITE_P(
    Conditions, GoodConditionTest,
    ::testing::Values(
        GoodCondition{"scene GamePlay", when(SceneIs{"GamePlay"})},
        GoodCondition{"shown menu", when(Shown{"menu"})},
        GoodCondition{"hidden levels[3]", when(Hidden{"levels[3]"})},
        GoodCondition{"text levelnumbertxt Level 1", when(TextIs{"levelnumbertxt", "Level 1"})},
        GoodCondition{"text cashtxt", when(TextIs{"cashtxt", ""})},
        GoodCondition{"pref int LevelComplete 1",
                      when(PrefIs{PrefKind::Int, "LevelComplete", {1, 1}, ""})},
        GoodCondition{"pref int TotalCash 10..20",
                      when(PrefIs{PrefKind::Int, "TotalCash", {10, 20}, ""})},
        GoodCondition{"pref float Volume -0.5..0.5",
                      when(PrefIs{PrefKind::Float, "Volume", {-0.5, 0.5}, ""})},
        GoodCondition{"pref text Name Ann Lee",
                      when(PrefIs{PrefKind::Text, "Name", {}, "Ann Lee"})},
        GoodCondition{"log Progress saved", when(LogHas{"Progress saved"})},
        GoodCondition{"event level_stunt_1_win", when(EventLogged{"level_stunt_1_win"})},
        GoodCondition{"events ad_shown 2", when(EventCount{"ad_shown", {2, 2}})},
        GoodCondition{"events ad_shown 0..3", when(EventCount{"ad_shown", {0, 3}})},
        GoodCondition{"timescale 0.5", when(TimeScaleIs{{0.5, 0.5}})},
        GoodCondition{"timescale 0..1", when(TimeScaleIs{{0, 1}})},
        GoodCondition{"not shown menu", when(Shown{"menu"}, true)},
        GoodCondition{"not not scene Menu", when(SceneIs{"Menu"}, false)},
        GoodCondition{"not pref int Cash 1..5",
                      when(PrefIs{PrefKind::Int, "Cash", {1, 5}, ""}, true)}));

// The first word after `until` is the time limit, and the rest goes through the same condition
// grammar as `expect`, `not` and ranges included. Here 2.5 is the limit, and the condition is a
// negated count from 1 to 2.
TEST(ScriptParserTest, UntilTakesAnyConditionAfterItsLimit) {
    const auto parsed = parseLine("until 2.5 not events level_win 1..2", 3);
    ASSERT_TRUE(parsed && parsed->command) << parsed->error;
    EXPECT_TRUE(*parsed->command ==
                Command(Until{2.5, when(EventCount{"level_win", {1, 2}}, true)}));
}

struct BadLine {
    const char* line;
    const char* why;  // a part of the error
    friend void PrintTo(const BadLine& c, std::ostream* os) { *os << c.line; }
};

class BadLineTest : public ::testing::TestWithParam<BadLine> {};

// A line that cannot be read is still returned, without a command but with its error, number and
// text. That is what lets a runner report the failure in its turn instead of refusing the whole
// script.
TEST_P(BadLineTest, IsKeptWithTheReason) {
    const auto parsed = parseLine(GetParam().line, 12);
    ASSERT_TRUE(parsed);
    EXPECT_FALSE(parsed->command) << GetParam().line;
    EXPECT_NE(parsed->error.find(GetParam().why), std::string::npos)
        << GetParam().line << " -> " << parsed->error;
    EXPECT_EQ(parsed->number, 12);
    EXPECT_EQ(parsed->text, GetParam().line);
}

// The 3600 second limit holds for `wait`, `until` and `key` alike. Numbers must be finite, so
// `inf` and `nan` are refused as not being numbers. An integer preference must also fit 32 bits:
// 99999999999 gets the same message as 2.5. A range with its ends swapped, such as `5..1`, is an
// error when read, since no value could ever satisfy it.
INSTANTIATE_TEST_SUITE_P(
    Errors, BadLineTest,
    ::testing::Values(
        BadLine{"jump 3", "unknown command \"jump\""}, BadLine{"press", "missing button"},
        BadLine{"type", "missing input field name"},
        BadLine{"drag turntable 5", "missing area name and dx"},
        BadLine{"drag turntable 5 up", "dy must be a number, not \"up\""},
        BadLine{"tap 10", "missing y"}, BadLine{"tap left 3", "x must be a number"},
        BadLine{"key Up", "missing seconds"}, BadLine{"key Enter 1", "unknown key \"Enter\""},
        BadLine{"key Up -1", "must not be negative"}, BadLine{"screens all", "unexpected"},
        BadLine{"wait", "missing seconds"}, BadLine{"wait soon", "seconds must be a number"},
        BadLine{"wait -1", "must not be negative"}, BadLine{"wait 1 2", "unexpected \"2\""},
        BadLine{"wait inf", "seconds must be a number"}, BadLine{"wait nan", "must be a number"},
        BadLine{"wait 1e300", "seconds must be at most 3600, not \"1e300\""},
        BadLine{"wait 3600.5", "at most 3600"},
        BadLine{"until 1e300 scene MainMenu", "at most 3600"},
        BadLine{"key Up 86400", "at most 3600"}, BadLine{"until 5", "missing condition"},
        BadLine{"until 5 not", "missing condition after not"},
        BadLine{"until 5 glowing car", "unknown condition \"glowing\""},
        BadLine{"expect shown", "missing object name"},
        BadLine{"expect shown a b", "unexpected \"b\""},
        BadLine{"expect pref bool Sound 1", "pref kind must be int, float or text"},
        BadLine{"expect pref int Cash 1.5", "whole number"},
        BadLine{"expect pref int Cash 5..1", "range \"5..1\" is empty"},
        BadLine{"expect pref int Cash 1..", "whole number, not \"\""},
        BadLine{"expect events win many", "event count must be a whole number"},
        BadLine{"expect timescale fast", "time scale must be a number"},
        BadLine{"expect log", "missing log text"}, BadLine{"set Cash 1", "set takes only pref"},
        BadLine{"set pref int Cash", "missing value"},
        BadLine{"set pref int Cash 2.5", "whole number"},
        BadLine{"set pref int Cash 99999999999", "whole number"},
        BadLine{"set pref float Volume loud", "must be a number"},
        BadLine{"drive", "missing autopilot, off or throttle and steer"},
        BadLine{"drive 1", "missing steer"},
        BadLine{"drive 1.5 0", "throttle must be from -1 to 1"},
        BadLine{"drive 0 -2", "steer must be from -1 to 1"},
        BadLine{"drive autopilot now", "unexpected \"now\""}));

// Lines without a command yield nothing at all, not an entry with an error, yet they still count
// towards the numbers of the lines after them.
TEST(ScriptParserTest, BlankAndCommentLinesAreSkippedAndLineNumbersCountThem) {
    EXPECT_FALSE(parseLine("", 1));
    EXPECT_FALSE(parseLine("   \t\r", 1));
    EXPECT_FALSE(parseLine("# wait 3", 1));
    EXPECT_FALSE(parseLine("   # indented comment", 1));

    const auto lines = parseScript("# a play\n\nwait 1\r\n  # more\nfly\nexpect scene Menu # done");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].number, 3);
    EXPECT_EQ(lines[0].text, "wait 1");
    EXPECT_EQ(lines[1].number, 5);
    EXPECT_FALSE(lines[1].command);
    EXPECT_EQ(lines[2].number, 6);
    EXPECT_EQ(lines[2].text, "expect scene Menu");
    EXPECT_TRUE(lines[2].command);
}

// Both ends belong to the range. The single values above depend on this: {1, 1} could hold for
// nothing if either end were left out.
TEST(RangeTest, BoundsAreInclusive) {
    const Range r{1.0, 3.0};
    EXPECT_TRUE(r.contains(1.0));
    EXPECT_TRUE(r.contains(3.0));
    EXPECT_FALSE(r.contains(0.999));
    EXPECT_FALSE(r.contains(3.001));
}

}  // namespace
