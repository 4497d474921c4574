// The command line: good options, bad values and unknown options.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/Options.h"

namespace {

// Takes the vector by value so that both braced lists and the stored cases below can be passed.
// The views do not own their text; here they point at string literals, which outlive the result.
app::ParsedOptions parse(std::vector<std::string_view> args) {
    return app::parseOptions(args);
}

TEST(OptionsTest, GoodOptionsAreRead) {
    const auto parsed = parse(
        {"--headless", "--frames", "120", "--data-dir", "/tmp/x", "--flow", "garage", "--verbose"});
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    EXPECT_TRUE(parsed.options.headless);
    EXPECT_TRUE(parsed.options.verbose);
    EXPECT_EQ(parsed.options.frames, 120);
    EXPECT_EQ(parsed.options.dataDir, std::filesystem::path("/tmp/x"));
    EXPECT_EQ(parsed.options.flow, app::Flow::Garage);
    EXPECT_TRUE(parse({"--help"}).options.help);
    // An empty command line is valid and selects the main flow.
    EXPECT_EQ(parse({}).options.flow, app::Flow::Main);
}

TEST(OptionsTest, BadValuesAndUnknownOptionsAreRefusedWithOneLine) {
    // Covers options whose value is missing, is not a number, is negative or has trailing text
    // ("12x"), and also an unknown option and a bare word without dashes.
    const std::vector<std::vector<std::string_view>> bad = {
        {"--frames"},   {"--frames", "ten"}, {"--frames", "-1"}, {"--frames", "12x"},
        {"--data-dir"}, {"--flow", "menu"},  {"--flow"},         {"--fly"},
        {"headless"},   {"--seed"},          {"--seed", "-4"},
    };
    for (const auto& args : bad) {
        const auto parsed = parse(args);
        EXPECT_FALSE(parsed.ok()) << args.front();
        // The refusal has to fit on one line, so it may not contain even a trailing newline.
        EXPECT_EQ(parsed.error.find('\n'), std::string::npos);
    }
}

TEST(OptionsTest, QualityTakesLowMediumOrHighAndNothingElse) {
    struct Case {
        std::vector<std::string_view> args;
        // Empty when the option is absent, which differs from asking for medium. For refused cases
        // it is not compared.
        std::optional<engine::RenderQuality> quality;
        bool ok;
    };
    // Matching is exact: "High" is refused for its capital letter, and "2" because numbers are not
    // accepted in place of the words.
    const Case cases[] = {
        {{}, std::nullopt, true},
        {{"--quality", "low"}, engine::RenderQuality::Low, true},
        {{"--quality", "medium"}, engine::RenderQuality::Medium, true},
        {{"--quality", "high", "--headless"}, engine::RenderQuality::High, true},
        {{"--quality"}, std::nullopt, false},
        {{"--quality", "ultra"}, std::nullopt, false},
        {{"--quality", "High"}, std::nullopt, false},
        {{"--quality", "2"}, std::nullopt, false},
        {{"--quality", ""}, std::nullopt, false},
    };
    for (const Case& c : cases) {
        const auto parsed = parse(c.args);
        // Labels a failure with the option's value. Cases with fewer than two words have none to
        // show.
        const std::string shown = c.args.size() > 1 ? std::string(c.args[1]) : "(none)";
        EXPECT_EQ(parsed.ok(), c.ok) << shown;
        if (c.ok) {
            EXPECT_EQ(parsed.options.quality, c.quality) << shown;
        } else {
            // A missing, empty or unknown value gets the same full message, so changing the
            // wording means changing it here too.
            EXPECT_EQ(parsed.error, "--quality must be low, medium or high");
        }
    }
    EXPECT_NE(app::usage().find("--quality low|medium|high"), std::string::npos);
}

TEST(OptionsTest, AScriptCombinesWithTheDataDirFlowAndLevel) {
    const auto parsed = parse({"--headless", "--script", "win.txt", "--data-dir", "/tmp/x",
                               "--flow", "garage", "--mode", "2", "--level", "3"});
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    EXPECT_EQ(parsed.options.script, std::filesystem::path("win.txt"));
    EXPECT_EQ(parsed.options.mode, 2);
    EXPECT_EQ(parsed.options.level, 3);
    // Without the option the script stays unset, which is how a scripted run is told from an
    // ordinary one.
    EXPECT_FALSE(parse({"--headless"}).options.script);
    EXPECT_NE(app::usage().find("--script FILE"), std::string::npos);

    // The script says who drives and for how long.
    for (const auto& args :
         std::vector<std::vector<std::string_view>>{{"--script"},
                                                    {"--script", "p.txt", "--autopilot"},
                                                    {"--script", "p.txt", "--frames", "9"}}) {
        const auto bad = parse(args);
        // The label is the last word of the refused command line.
        EXPECT_FALSE(bad.ok()) << args.back();
        EXPECT_EQ(bad.error.find('\n'), std::string::npos);
    }
}

struct LevelChoice {
    std::vector<std::string_view> args;
    // Compared as a substring, so the full message may say more than is written here.
    const char* error;  // a part of the refusal, or nullptr when accepted
};

// A main-flow level past its mode's last, or a mode without levels, would only run to "no
// result" ten minutes later.
TEST(OptionsTest, TheMainFlowTakesOnlyTheLevelsItShips) {
    // Modes 2, 3 and 6 are each tried at their last level and one past it: 20 is accepted in mode
    // 2 and 21 refused. Mode 0 is refused with or without a level, so the mode is checked even
    // when no level is named.
    const std::vector<LevelChoice> cases = {
        {{"--mode", "2", "--level", "20"}, nullptr},
        {{"--mode", "2", "--level", "21"}, "--level in mode 2 runs to 20"},
        {{"--mode", "3", "--level", "19"}, nullptr},
        {{"--mode", "3", "--level", "20"}, "--level in mode 3 runs to 19"},
        {{"--mode", "6", "--level", "10"}, nullptr},
        {{"--mode", "6", "--level", "11"}, "--level in mode 6 runs to 10"},
        {{"--mode", "1", "--level", "2"}, "--level in mode 1 runs to 1"},
        {{"--mode", "0"}, "--mode 0 has no levels"},
        {{"--mode", "0", "--level", "1"}, "--mode 0 has no levels"},
        // The garage flow has its own modes and counts.
        {{"--flow", "garage", "--mode", "1", "--level", "100"}, nullptr},
        {{"--flow", "garage", "--mode", "2", "--level", "11"}, "runs to 100, in mode 2 to 10"},
        // The autopilot drives a level, so it needs one to start in.
        {{"--autopilot"}, "--autopilot needs --mode"},
        {{"--flow", "garage", "--autopilot"}, "--autopilot needs --mode"},
        {{"--flow", "garage", "--mode", "1", "--autopilot"}, nullptr},
    };
    for (const auto& c : cases) {
        const auto parsed = parse(c.args);
        const std::string args = testing::PrintToString(c.args);
        // An accepted case has no message to look for, so the loop moves on before `c.error` is
        // used as a string.
        if (!c.error) {
            EXPECT_TRUE(parsed.ok()) << args << ": " << parsed.error;
            continue;
        }
        EXPECT_NE(parsed.error.find(c.error), std::string::npos) << args << ": " << parsed.error;
    }
}

// Runs the real executable through the shell and gives its exit code. The arguments are not
// quoted, so the shell splits them at spaces.
int runSkyway(const std::string& args) {
    const std::string command = std::string(SKYWAY_BINARY) + " " + args + " >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    // std::system returns a wait status, not an exit code: an exit with 2 has to be unpacked
    // before it compares equal to 2. A shell that did not exit normally gives -1, which no test
    // here expects.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(OptionsTest, TheExecutableExitsWithTwoOnABadCommandLine) {
    // Only the path is built. The game makes the directory itself in the one run below that is
    // given it.
    const auto dir =
        std::filesystem::temp_directory_path() / ("skyway-options-" + std::to_string(::getpid()));
    EXPECT_EQ(runSkyway("--no-such-option"), 2);
    EXPECT_EQ(runSkyway("--frames many"), 2);
    EXPECT_EQ(runSkyway("--help"), 0);
    // Repeats refusals already tested on the parser, to show that they reach the process's exit
    // code.
    EXPECT_EQ(runSkyway("--headless --mode 2 --level 21"), 2);
    EXPECT_EQ(runSkyway("--headless --mode 0"), 2);
    EXPECT_EQ(runSkyway("--headless --autopilot"), 2);
    EXPECT_EQ(runSkyway("--headless --frames 3 --data-dir " + dir.string()), 0);
    // Even a run of three frames leaves a preference file in the directory it was given.
    EXPECT_TRUE(std::filesystem::exists(dir / "prefs.sqlite"));
    // The checks above are not fatal, so this clean-up is reached even when one of them fails.
    std::filesystem::remove_all(dir);
}

}  // namespace
