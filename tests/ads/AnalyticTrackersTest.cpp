// The analytics component: readying the SDK when it starts, and sending events.
#include <memory>

#include <gtest/gtest.h>

#include "ads/AnalyticTrackers.h"
#include "platform/analytics/LocalAnalytics.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "support/RuntimeFixture.h"

namespace {

using engine::DependencyStatus;
using game::AnalyticTrackers;

class AnalyticTrackersTest : public testing_support::RuntimeFixture {
protected:
    // The runtime owns the service and the test keeps a reference to it. `reported` is the status
    // the check will answer with, which lets a test choose the outcome in advance.
    engine::LocalAnalytics& addSdk(DependencyStatus reported = DependencyStatus::Available) {
        return runtime->addService(std::make_unique<engine::LocalAnalytics>(
            runtime->mainThread(), log, std::nullopt,
            engine::LocalAnalytics::Options{.reportedStatus = reported}));
    }

    // Starts a tracker on a fresh object; the check is under way when this returns.
    AnalyticTrackers& startTracker(const char* name = "AnalyticTrackers") {
        // The component is only added here; the frame that follows is what lets it start and begin
        // the check.
        auto& tracker = scene().create(name).add<AnalyticTrackers>();
        frames(1);
        return tracker;
    }

    // Keeps only the Error lines, in the order they were logged, so tests can compare both their
    // number and their text.
    std::vector<std::string> errors() const {
        std::vector<std::string> out;
        for (const auto& line : captured->lines()) {
            if (line.level == engine::LogLevel::Error) out.push_back(line.text);
        }
        return out;
    }
};

TEST_F(AnalyticTrackersTest, AvailableSdkGivesTheAppAndEnablesCollection) {
    auto& sdk = addSdk();
    auto& tracker = startTracker();
    EXPECT_EQ(AnalyticTrackers::atAnalyticsInstance, &tracker);

    // Until the answer reaches the main thread nothing has changed.
    sdk.waitForCheck();
    // UnavailableOther is what the tracker holds before an answer arrives. waitForCheck() finishes
    // the check, but the result is not applied until the next frame runs.
    EXPECT_EQ(tracker.dependencyStatus, DependencyStatus::UnavailableOther);
    EXPECT_FALSE(tracker.app.has_value());
    EXPECT_FALSE(sdk.collectionEnabled());
    EXPECT_FALSE(captured->contains("Analytics ready"));

    frames(1);
    EXPECT_EQ(tracker.dependencyStatus, DependencyStatus::Available);
    // An ASSERT, so that the comparison below is made only with an app present.
    ASSERT_TRUE(tracker.app.has_value());
    EXPECT_EQ(tracker.app, sdk.defaultApp());
    EXPECT_TRUE(sdk.collectionEnabled());
    EXPECT_EQ(captured->count("Analytics ready"), 1);
    EXPECT_TRUE(errors().empty());
}

class UnavailableSdkTest : public AnalyticTrackersTest,
                           public ::testing::WithParamInterface<DependencyStatus> {};

// In the UnavailableOther case the status equals the one held before the answer, so there the
// error line is the only sign that the answer arrived.
TEST_P(UnavailableSdkTest, IsReportedOnceByNameAndLeavesNoApp) {
    auto& sdk = addSdk(GetParam());
    auto& tracker = startTracker();
    sdk.waitForCheck();
    // One frame is enough to deliver the answer; the extra two would bring out an error that is
    // repeated every frame.
    frames(3);

    EXPECT_EQ(tracker.dependencyStatus, GetParam());
    EXPECT_FALSE(tracker.app.has_value());
    EXPECT_FALSE(sdk.collectionEnabled());
    EXPECT_FALSE(captured->contains("Analytics ready"));
    const auto lines = errors();
    // Must stop the test on failure, since the next line reads the first element.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "Could not resolve all analytics dependencies: " +
                            std::string(engine::toString(GetParam())));
}

// Available is left out because it leads to the opposite result, which has its own test above.
INSTANTIATE_TEST_SUITE_P(Statuses, UnavailableSdkTest,
                         ::testing::Values(DependencyStatus::UnavailableMissing,
                                           DependencyStatus::UnavailableUpdating,
                                           DependencyStatus::UnavailableOther),
                         [](const auto& info) {
                             // The status name doubles as the test name, so a failure shows which
                             // status caused it.
                             return std::string(engine::toString(info.param));
                         });

TEST_F(AnalyticTrackersTest, WithoutAnSdkItLogsAnErrorAndGoesOn) {
    // No addSdk() call comes first, so the tracker starts in a runtime without the analytics
    // service. It must still register itself as the instance.
    auto& tracker = startTracker();
    frames(2);
    EXPECT_EQ(AnalyticTrackers::atAnalyticsInstance, &tracker);
    // Three frames have run by now, one in startTracker() and two here, so a count of one also
    // shows that the error is not repeated.
    EXPECT_EQ(errors().size(), 1u);
    EXPECT_FALSE(tracker.app.has_value());
    tracker.SendAnalytics("lvl_stunt_7_fail");  // nowhere to send it; must not fail
}

TEST_F(AnalyticTrackersTest, SendAnalyticsLogsOneEventBeforeAndAfterTheCheck) {
    auto& sdk = addSdk();
    auto& tracker = startTracker();
    // Sent while the tracker has not yet received the check's answer; the event must be logged all
    // the same, not dropped.
    tracker.SendAnalytics("lvl_stunt_7_fail");
    sdk.waitForCheck();
    frames(1);
    tracker.SendAnalytics("lvl_stunt_7_fail");
    EXPECT_EQ(sdk.count("lvl_stunt_7_fail"), 2);
    // The total equals the count for this name, so neither call logged an additional event under
    // another name.
    EXPECT_EQ(sdk.events().size(), 2u);
}

TEST_F(AnalyticTrackersTest, ATrackerDestroyedBeforeTheAnswerIgnoresIt) {
    auto& sdk = addSdk();
    auto& tracker = startTracker();
    // The answer is queued before the destroy: it reaches the frame that removes the tracker.
    sdk.waitForCheck();
    tracker.object().destroy();
    frames(1);
    // Destroying the tracker must clear the static pointer, or it would be left pointing at a
    // removed component.
    EXPECT_EQ(AnalyticTrackers::atAnalyticsInstance, nullptr);
    // A further frame gives a late reaction to the answer the chance to show up before the checks.
    frames(1);
    EXPECT_FALSE(captured->contains("Analytics ready"));
    EXPECT_FALSE(sdk.collectionEnabled());
}

TEST_F(AnalyticTrackersTest, OnlyTheCurrentInstanceClearsItself) {
    addSdk();
    auto& first = startTracker("first");
    auto& second = startTracker("second");
    // The newer tracker replaces the older one as the instance, so `first` is no longer current
    // when it is destroyed. Its removal must leave the pointer to `second` alone.
    EXPECT_EQ(AnalyticTrackers::atAnalyticsInstance, &second);
    first.object().destroy();
    frames(1);
    EXPECT_EQ(AnalyticTrackers::atAnalyticsInstance, &second);
}

}  // namespace
