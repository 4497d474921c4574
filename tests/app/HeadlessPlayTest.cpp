// `skyway --headless --mode N --level L` plays a level to its result and says so, one line an
// event, in both front-ends.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/Skyway.h"
#include "support/TempDirectory.h"

namespace {

using testing_support::ProcessRun;
using testing_support::skyway;
using testing_support::TempDirectory;

// Each pattern matches a whole line of `out`, each after the one before.
bool inOrder(const std::string& out, const std::vector<std::string>& patterns) {
    // The cursor into `out` only moves forward, so a line that appears too early for its pattern
    // does not count. Other lines may stand between two matches.
    std::string::const_iterator at = out.begin();
    for (const std::string& pattern : patterns) {
        std::smatch found;
        // The wrapping makes each pattern cover a full line: "cash: 0" does not match "cash: 01".
        // After a match the newline before the next line is already consumed, but the search then
        // starts on that line and `^` matches there, so two adjacent lines can satisfy two
        // adjacent patterns.
        if (!std::regex_search(at, out.end(), found, std::regex("(^|\n)" + pattern + "\n")))
            return false;
        at = found[0].second;
    }
    return true;
}

// A level of each front-end won by the autopilot and lost by a script, on the real binary: one
// line per event, in the one shape every reader parses.
struct HeadlessRun {
    const char* name;
    // The part of the command line that differs by case. The test itself adds --headless, the data
    // directory and the choice of driver.
    const char* args;
    const char* script;  // nothing: --autopilot drives
    // These are regular expressions, not plain text, so literal brackets need escaping. The time
    // line is left out because the test appends it.
    std::vector<std::string> lines;
    // GoogleTest finds this friend by argument-dependent lookup and prints the case's name instead
    // of a dump of its bytes.
    friend void PrintTo(const HeadlessRun& r, std::ostream* os) { *os << r.name; }
};

// Checks the shape of the line, not its values: "time: 1:05.2 (65.21 s)" matches, while "time:
// 1:5.2 (65.21 s)" lacks a digit and does not.
const char* const kTime = R"(time: \d+:\d\d\.\d \(\d+\.\d\d s\))";

class HeadlessRunTest : public ::testing::TestWithParam<HeadlessRun> {};

TEST_P(HeadlessRunTest, EveryEventIsOneLineOfTheSameShape) {
    const HeadlessRun& r = GetParam();
    // Each case gets a directory of its own, so no cash or earlier win carries over from another
    // case.
    const TempDirectory dir("skyway-play-");
    std::string args = std::string("--headless ") + r.args + " --data-dir " + dir.path().string();
    if (r.script) {
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before the game is started.
        std::ofstream(dir.path() / "run.skw") << r.script;
        args += " --script " + (dir.path() / "run.skw").string();
    } else {
        args += " --autopilot";
    }
    const ProcessRun run = skyway(args);
    EXPECT_EQ(run.status, 0) << run.out;
    std::vector<std::string> lines = r.lines;
    // Appended last, so the time has to be printed after the result and after any reward and cash
    // lines.
    lines.push_back(kTime);
    EXPECT_TRUE(inOrder(run.out, lines)) << run.out;
    // A fresh store holds just what the win paid; a loss pays nothing.
    std::smatch paid;
    // Matches only when the cash line directly follows the reward line. Without a reward line the
    // block is skipped, and a losing case checks its "cash: 0" through its own list of lines.
    if (std::regex_search(run.out, paid, std::regex("\nreward: (\\d+)\ncash: (\\d+)\n"))) {
        EXPECT_GE(std::stoi(paid[1]), 400);
        EXPECT_LE(std::stoi(paid[1]), 499);
        EXPECT_EQ(paid[1], paid[2]);
    }
    const std::regex result("(^|\n)result: ");
    // The distance to a default-constructed iterator, which marks the end, is the number of
    // matches. inOrder() would accept a second result line, so this count is what rules one out.
    EXPECT_EQ(std::distance(std::sregex_iterator(run.out.begin(), run.out.end(), result),
                            std::sregex_iterator()),
              1)
        << run.out;
}

// The flows print different things, and matching is case-sensitive: the main win expects
// "SavePoint" plus signal and analytics lines, the garage win "Savepoint" and neither of those.
// The generator at the end uses `name` as the test's suffix, so names must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    BothFrontEnds, HeadlessRunTest,
    ::testing::Values(
        HeadlessRun{
            "MainWin",
            "--mode 2 --level 1",
            nullptr,
            {"scene: GamePlay", "start: mode 2, level 1, car Car1final",
             R"(autopilot: driving \d+ route points)", R"(checkpoint: SavePoint\d+)", "signal: win",
             "analytics: level_stunt_1_win", "result: win", R"(reward: \d+)", R"(cash: \d+)"}},
        HeadlessRun{"MainFail",
                    "--mode 2 --level 2",
                    "until 10 shown gamePlayPanels[1]\n"
                    "press allGamePlayButtonsClicks(\"pausebtn\")\n"
                    "press GamePlayRespawn()\n"
                    "until 10 shown gamePlayPanels[5]\n",
                    {"scene: GamePlay", "start: mode 2, level 2, car Car1final", "result: fail",
                     "cash: 0"}},
        HeadlessRun{"GarageWin",
                    "--flow garage --mode 1 --level 1",
                    nullptr,
                    {"scene: FinalScene", "start: mode 1, level 1, car Sparrow",
                     R"(autopilot: driving \d+ route points)", R"(checkpoint: Savepoint\d+)",
                     "result: win", R"(reward: \d+)", R"(cash: \d+)"}},
        HeadlessRun{"GarageFail",
                    "--flow garage --mode 1 --level 1",
                    "until 25 shown vehicleControlsCanvas\n"
                    "drive 1 1\n"
                    "until 30 shown levelFailPanel\n",
                    {"scene: FinalScene", "start: mode 1, level 1, car Sparrow", "result: fail",
                     "cash: 0"}}),
    [](const ::testing::TestParamInfo<HeadlessRun>& info) { return std::string(info.param.name); });

// Reads the number after the first occurrence of `prefix`, or gives -1 when there is none. A
// leading newline in the prefix ties it to the start of a line: "\ncash: " in "...\ncash: 450\n"
// gives 450, as atoi stops at the next newline.
int numberAfter(const std::string& text, const std::string& prefix) {
    const auto at = text.find(prefix);
    return at == std::string::npos ? -1 : std::atoi(text.c_str() + at + prefix.size());
}

class HeadlessPlayTest : public ::testing::Test {
protected:
    // Runs after a failed ASSERT too, so a broken test leaves no directory for the next one, which
    // would use the same path.
    ~HeadlessPlayTest() override { std::filesystem::remove_all(dir); }
    // The process id keeps test programs running side by side apart. This only builds the path: a
    // test that writes here before the game runs must create the directory itself.
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("skyway-play-" + std::to_string(::getpid()));
};

// The same level again pays again but reports no new win.
TEST_F(HeadlessPlayTest, AWonLevelWonAgainPaysAgainWithoutANewWinEvent) {
    // Both runs share this data directory, which is how the second one knows of the first win and
    // its cash.
    const std::string args = "--headless --mode 2 --level 1 --autopilot --data-dir " + dir.string();
    const ProcessRun first = skyway(args);
    // Fatal, because the comparisons below mean nothing without a first win.
    ASSERT_EQ(first.status, 0) << first.out;
    const ProcessRun again = skyway(args);
    EXPECT_EQ(again.status, 0) << again.out;
    EXPECT_EQ(again.out.find("analytics:"), std::string::npos) << again.out;
    EXPECT_NE(again.out.find("\nresult: win\n"), std::string::npos) << again.out;
    // If the first run ends with cash 430 and the second pays 455, the second must show 885.
    // Should all the lines be missing, -1 against -1 + -1 still fails.
    EXPECT_EQ(numberAfter(again.out, "\ncash: "),
              numberAfter(first.out, "\ncash: ") + numberAfter(again.out, "\nreward: "))
        << again.out;
}

// The search resumes one character after each hit, so overlapping occurrences count separately.
// `part` must not be empty, since an empty string is found at every position.
std::size_t count(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

// The shipped assets, linked entry by entry, with one level file replaced by garbage.
void linkAssetsWithBadLevel(const std::filesystem::path& into, const std::filesystem::path& bad) {
    // The links below store paths that begin with this string. A relative link target is resolved
    // from the link's own directory, so the source directory has to be absolute.
    const std::filesystem::path shipped = SKYWAY_SOURCE_DIR "/assets";
    std::filesystem::path from = shipped;
    std::filesystem::path to = into;
    // Goes down one path component per round. For "All Levels/New/Level1.json" the first round
    // links everything but "All Levels", the second makes that a real directory and links
    // everything in it but "New", and the third does the same for "New" without the file.
    // Afterwards `to` names a file that does not exist yet.
    for (const auto& part : bad) {
        std::filesystem::create_directories(to);
        for (const auto& entry : std::filesystem::directory_iterator(from)) {
            // Leaving out the component on the way to the bad file matters: if it were a link, the
            // write at the end would go through it into the shipped assets.
            if (entry.path().filename() != part)
                std::filesystem::create_symlink(entry.path(), to / entry.path().filename());
        }
        from /= part;
        to /= part;
    }
    // The object and the array are never closed, so no JSON parser can accept the text.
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
    // The run lasts up to 60 frames, so a message repeated by each frame or each reader of the
    // file would push the count above one.
    EXPECT_EQ(count(run.out, "All Levels/New/Level1.json\": (file): not valid JSON"), 1u)
        << run.out;
    EXPECT_NE(run.out.find("start: mode 2, level 1"), std::string::npos) << run.out;
}

// Each level is reported, even when a new manager takes the address of the one before it.
// The sanitizer's quarantine would keep addresses apart; without it they come back as they do
// in a release build.
TEST_F(HeadlessPlayTest, EveryLevelOfAScriptIsReported) {
    // The script is written before the game has had a chance to create anything here.
    std::filesystem::create_directories(dir);
    const auto script = dir / "four.skw";
    {
        // The inner scope closes the stream, so the whole script is on disk before the game reads
        // it.
        std::ofstream out(script);
        for (int level = 0; level < 4; ++level) {
            // The command line already starts the first level, so only the later three rounds
            // press the button: one start plus three presses make the four starts counted below.
            if (level > 0) out << "press allGamePlayButtonsClicks(\"retartbtn\")\n";
            out << "until 10 shown gamePlayPanels[1]\n"
                   "press allGamePlayButtonsClicks(\"pausebtn\")\n"
                   "press GamePlayRespawn()\n"
                   "until 10 shown gamePlayPanels[5]\n";
        }
    }
    // The shell expands the prefix to any existing ASAN_OPTIONS, a colon, and then the quarantine
    // setting. With "a=1" set it becomes "a=1:quarantine_size_mb=0"; with nothing set, no stray
    // colon is left.
    const ProcessRun run =
        skyway("--headless --mode 2 --level 2 --data-dir " + (dir / "data").string() +
                   " --script " + script.string(),
               false, "ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}quarantine_size_mb=0 ");
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_EQ(count(run.out, "start: mode 2, level 2"), 4u) << run.out;
    // Counted apart from the starts, so a level that starts but never reports its result is
    // noticed as well.
    EXPECT_EQ(count(run.out, "\nresult: fail\n"), 4u) << run.out;
}

TEST_F(HeadlessPlayTest, BadModeAndLevelAreRefused) {
    // In turn: a mode that does not exist, a level below the first, and a level given without a
    // mode.
    EXPECT_EQ(skyway("--headless --mode 9").status, 2);
    EXPECT_EQ(skyway("--headless --mode 2 --level 0").status, 2);
    EXPECT_EQ(skyway("--headless --level 3").status, 2);
}

}  // namespace
