// The local analytics SDK: when the dependency check answers, and what events leave behind.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include "support/TempDirectory.h"

#include "platform/analytics/LocalAnalytics.h"
#include "support/RuntimeFixture.h"

namespace {

using testing_support::TempDirectory;

namespace fs = std::filesystem;
using engine::DependencyStatus;
using ::testing::ElementsAre;

// Checks two separate sides of the local analytics SDK. A dependency check is answered by a worker
// that posts to the main-thread queue, so a test first waits for the worker and then runs a frame
// to deliver the callback. Logged events need no check: they are counted in memory and, when a
// file is given, appended to it as JSON lines that this helper reads back. The fixture's captured
// log shows what the SDK reports when the file cannot be opened.
std::vector<std::string> readLines(const fs::path& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

class LocalAnalyticsTest : public testing_support::RuntimeFixture {
protected:
    // Without a path the SDK has no file to write to, which suits the tests of the dependency
    // check.
    engine::LocalAnalytics& addSdk(std::optional<fs::path> file = std::nullopt,
                                   engine::LocalAnalytics::Options options = {}) {
        return runtime->addService(std::make_unique<engine::LocalAnalytics>(
            runtime->mainThread(), log, std::move(file), std::move(options)));
    }

    // Counts error lines alone, so other log output does not disturb the checks.
    int errorLines() const {
        int n = 0;
        for (const auto& line : captured->lines())
            n += line.level == engine::LogLevel::Error ? 1 : 0;
        return n;
    }

    TempDirectory dir{"skyway-analytics-"};
};

// The defaults are values the test does not expect: a status other than Available, and a thread id
// that stands for no thread.
struct Delivery {
    int calls = 0;
    DependencyStatus status = DependencyStatus::UnavailableOther;
    std::thread::id thread;
};

TEST_F(LocalAnalyticsTest, CheckAnswersOnTheMainThreadInALaterFrame) {
    auto& sdk = addSdk();
    Delivery got;
    sdk.checkAndFixDependenciesAsync([&](DependencyStatus status) {
        ++got.calls;
        got.status = status;
        got.thread = std::this_thread::get_id();
    });
    EXPECT_EQ(got.calls, 0);

    // The worker has posted its answer, but only a frame hands it over.
    sdk.waitForCheck();
    EXPECT_EQ(got.calls, 0);
    // The app appears with the delivered answer, not when the worker finishes.
    EXPECT_FALSE(sdk.defaultApp().has_value());

    frames(1);
    EXPECT_EQ(got.calls, 1);
    EXPECT_EQ(got.thread, std::this_thread::get_id());
    EXPECT_EQ(got.status, DependencyStatus::Available);
    EXPECT_EQ(sdk.defaultApp(), engine::AppHandle{std::string(engine::LocalAnalytics::kAppName)});

    // Further frames must not deliver the same answer again.
    frames(2);
    EXPECT_EQ(got.calls, 1);
}

TEST_F(LocalAnalyticsTest, ASecondCheckAnswersAgain) {
    auto& sdk = addSdk();
    int calls = 0;
    sdk.checkAndFixDependenciesAsync([&](DependencyStatus) { ++calls; });
    // Made while the first check has not been delivered. The two must not be merged: each callback
    // gets its own answer.
    sdk.checkAndFixDependenciesAsync([&](DependencyStatus) { ++calls; });
    sdk.waitForCheck();
    frames(1);
    EXPECT_EQ(calls, 2);
}

TEST_F(LocalAnalyticsTest, AnAnswerQueuedWhenTheSdkIsGoneIsDropped) {
    int calls = 0;
    {
        // A local object instead of a runtime service, so the end of the block destroys it while
        // its answer is still queued.
        engine::LocalAnalytics sdk(runtime->mainThread(), log);
        sdk.checkAndFixDependenciesAsync([&](DependencyStatus) { ++calls; });
        sdk.waitForCheck();
    }
    // Shows that the callback is skipped at delivery: the answer is still in the queue after the
    // SDK has gone.
    ASSERT_EQ(runtime->mainThread().pending(), 1u);
    frames(1);
    EXPECT_EQ(calls, 0);
}

class DependencyStatusTest
    : public LocalAnalyticsTest,
      public ::testing::WithParamInterface<std::pair<DependencyStatus, std::string_view>> {};

TEST_P(DependencyStatusTest, ReportsTheConfiguredStatusByName) {
    const auto [status, name] = GetParam();
    EXPECT_EQ(engine::toString(status), name);

    // The status to report is set through the options, so every outcome can be tested without
    // depending on the machine.
    auto& sdk = addSdk(std::nullopt, {.reportedStatus = status});
    std::optional<DependencyStatus> got;
    sdk.checkAndFixDependenciesAsync([&](DependencyStatus s) { got = s; });
    sdk.waitForCheck();
    frames(1);
    EXPECT_EQ(got, status);
    // Only a ready SDK has an app.
    EXPECT_EQ(sdk.defaultApp().has_value(), status == DependencyStatus::Available);
}

// The text serves as both the expected result of toString and the name of the test. It also fixes
// the spelling, such as the lower-case r in UnavailableUpdaterequired.
INSTANTIATE_TEST_SUITE_P(
    EveryStatus, DependencyStatusTest,
    ::testing::Values(std::pair{DependencyStatus::Available, "Available"},
                      std::pair{DependencyStatus::UnavailableDisabled, "UnavailableDisabled"},
                      std::pair{DependencyStatus::UnavailableInvalid, "UnavailableInvalid"},
                      std::pair{DependencyStatus::UnavailableMissing, "UnavailableMissing"},
                      std::pair{DependencyStatus::UnavailablePermission, "UnavailablePermission"},
                      std::pair{DependencyStatus::UnavailableUpdating, "UnavailableUpdating"},
                      std::pair{DependencyStatus::UnavailableUpdaterequired,
                                "UnavailableUpdaterequired"},
                      std::pair{DependencyStatus::UnavailableOther, "UnavailableOther"}),
    [](const auto& info) { return std::string(info.param.second); });

TEST_F(LocalAnalyticsTest, EventsAreAppendedAsJsonLinesAndCounted) {
    const fs::path file = dir.path() / engine::kAnalyticsFileName;
    // The temporary stream closes at the end of this statement, so the line is on disk before the
    // SDK opens the file. It must survive, since events are appended.
    std::ofstream(file) << "{\"name\":\"from_last_run\",\"time\":1.000}\n";

    using namespace std::chrono;
    // Seven milliseconds need padding: the line has to end in .007, and .7 would be a different
    // time.
    const system_clock::time_point stamp{seconds(1700000000) + milliseconds(7)};
    auto& sdk = addSdk(file, {.now = [stamp] { return stamp; }});

    // Neither a finished check nor enabled collection is needed.
    sdk.logEvent("lvl_stunt_7_fail");
    sdk.logEvent("level_challenge_3_win");
    sdk.logEvent("lvl_stunt_7_fail");
    // The quotes must be escaped in the file, or the line would not parse as JSON below.
    sdk.logEvent("say \"hi\"");

    // Read while the SDK is still alive, so events must reach the file without waiting for it to
    // be closed.
    const auto lines = readLines(file);
    // One line from the earlier run plus four events.
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], "{\"name\":\"from_last_run\",\"time\":1.000}");
    EXPECT_EQ(lines[1], "{\"name\":\"lvl_stunt_7_fail\",\"time\":1700000000.007}");

    std::vector<std::string> names;
    // Starts at 1 to pass over the line from the earlier run, which has another name and time.
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const auto json = nlohmann::json::parse(lines[i]);
        names.push_back(json.at("name").get<std::string>());
        EXPECT_DOUBLE_EQ(json.at("time").get<double>(), 1700000000.007);
    }
    EXPECT_THAT(names, ElementsAre("lvl_stunt_7_fail", "level_challenge_3_win", "lvl_stunt_7_fail",
                                   "say \"hi\""));

    // Holds the events of this run alone; from_last_run is in the file but not here.
    EXPECT_THAT(sdk.events(), ElementsAre("lvl_stunt_7_fail", "level_challenge_3_win",
                                          "lvl_stunt_7_fail", "say \"hi\""));
    EXPECT_EQ(sdk.count("lvl_stunt_7_fail"), 2);
    EXPECT_EQ(sdk.count("level_challenge_3_win"), 1);
    // A name that was not logged counts as zero, though it resembles one that was.
    EXPECT_EQ(sdk.count("level_stunt_7_win"), 0);
    EXPECT_EQ(errorLines(), 0);
}

TEST_F(LocalAnalyticsTest, RealClockStampsSecondsWithMilliseconds) {
    const fs::path file = dir.path() / engine::kAnalyticsFileName;
    // The stamp has whole milliseconds, so the bounds are rounded outwards: down here and up after
    // the event. A clock at 5.0074 s gives a lower bound of 5.007, which a stamp cut to 5.007
    // still meets.
    const auto before = std::chrono::floor<std::chrono::milliseconds>(
        std::chrono::system_clock::now().time_since_epoch());
    addSdk(file).logEvent("lvl_bus_1_fail");
    const auto after = std::chrono::ceil<std::chrono::milliseconds>(
        std::chrono::system_clock::now().time_since_epoch());

    const auto lines = readLines(file);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_THAT(lines[0],
                ::testing::MatchesRegex(R"(\{"name":"lvl_bus_1_fail","time":[0-9]+\.[0-9]{3}\})"));
    const double time = nlohmann::json::parse(lines[0]).at("time").get<double>();
    // Half a millisecond of slack absorbs the rounding of large times held as doubles, yet is too
    // small to hide a stamp that is a whole millisecond off.
    EXPECT_GE(time, before.count() / 1000.0 - 0.0005);
    EXPECT_LE(time, after.count() / 1000.0 + 0.0005);
}

TEST_F(LocalAnalyticsTest, AFileThatCannotBeOpenedIsReportedOnceAndEventsStillCount) {
    // The folder "missing" is not created, so opening the file for writing fails.
    const fs::path file = dir.path() / "missing" / engine::kAnalyticsFileName;
    auto& sdk = addSdk(file);
    sdk.logEvent("lvl_parking_20_fail");
    sdk.logEvent("lvl_parking_20_fail");

    EXPECT_EQ(sdk.count("lvl_parking_20_fail"), 2);
    // Two events but one error line: the failure is not repeated for each event.
    EXPECT_EQ(errorLines(), 1);
    EXPECT_TRUE(captured->contains(file.string()));
    // The SDK does not create the missing folder to get its file written.
    EXPECT_FALSE(fs::exists(file));
}

}  // namespace
