// The graphics quality of real windowed launches on a virtual display: the first launch
// measures and stores its choice once, a later one draws at the stored choice without
// measuring, --quality holds for one run, and a bad value is refused.
#include <array>
#include <cstdio>
#include <string>

#include <gtest/gtest.h>

#include "support/Skyway.h"
#include "support/TempDirectory.h"

namespace {

class QualityLaunchTest : public ::testing::Test {
protected:
    // A short windowed run of the real game on the data folder, with its debug log.
    std::string launch(const std::string& args) {
        const std::string command =
            "xvfb-run -a -s '-screen 0 1280x720x24' env ASAN_OPTIONS=detect_leaks=0 " +
            std::string(SKYWAY_BINARY) + " --data-dir " + (dir_.path() / "data").string() +
            " --width 640 --height 360 --frames 80 --verbose " + args + " 2>&1";
        std::string out;
        // Virtual displays started side by side can race for one number; try such a start again.
        for (int attempt = 0; attempt < 3; ++attempt) {
            out.clear();
            FILE* pipe = ::popen(command.c_str(), "r");
            if (!pipe) break;
            std::array<char, 4096> buffer{};
            while (std::fgets(buffer.data(), static_cast<int>(buffer.size()), pipe))
                out += buffer.data();
            const int status = ::pclose(pipe);
            if (out.find("xvfb-run: error") != std::string::npos) continue;
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command << "\n" << out;
            break;
        }
        return out;
    }

    static int count(const std::string& text, const std::string& what) {
        int n = 0;
        for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
            ++n;
        return n;
    }

    // The quality a run's log says it draws at, from "graphics quality: NAME (".
    static std::string qualityOf(const std::string& out) {
        const std::string mark = "graphics quality: ";
        const auto at = out.find(mark);
        if (at == std::string::npos) return "";
        const auto from = at + mark.size();
        return out.substr(from, out.find(' ', from) - from);
    }

    testing_support::TempDirectory dir_;
};

TEST_F(QualityLaunchTest, TheFirstLaunchMeasuresOnceAndLaterLaunchesUseTheStoredChoice) {
    const std::string first = launch("");
    ASSERT_EQ(count(first, "graphics quality: "), 1) << first;
    EXPECT_EQ(count(first, " ms a frame)"), 1) << first;
    const std::string chosen = qualityOf(first);
    EXPECT_TRUE(chosen == "low" || chosen == "medium" || chosen == "high") << first;

    const std::string second = launch("");
    EXPECT_EQ(count(second, "graphics quality: " + chosen + " (stored)"), 1) << second;
    EXPECT_EQ(count(second, "measured"), 0) << second;

    // The option wins for its run and leaves the stored choice for the next.
    const std::string forced = launch("--quality low");
    EXPECT_EQ(count(forced, "graphics quality: low (--quality)"), 1) << forced;
    const std::string after = launch("");
    EXPECT_EQ(count(after, "graphics quality: " + chosen + " (stored)"), 1) << after;
}

TEST(QualityOption, ABadValueIsRefusedWithExitTwo) {
    const auto run = testing_support::skyway("--headless --quality ultra", true);
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.out.find("--quality must be low, medium or high"), std::string::npos) << run.out;
}

}  // namespace
