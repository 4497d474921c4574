// Callbacks from other threads reach the main thread; the log fans out to its sinks.
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Scene.h"
#include "support/RuntimeFixture.h"

namespace {

// These tests check the two places where the runtime takes in work from many callers: the
// main-thread queue and the log. Callbacks posted from any thread are held until a frame runs them
// on the main thread. Log lines go to each sink attached when they are written.
class ThreadsAndLogTest : public testing_support::RuntimeFixture {};

TEST_F(ThreadsAndLogTest, PostedCallbacksRunOnTheMainThreadAtTheNextFrame) {
    const auto mainThread = std::this_thread::get_id();
    std::vector<std::thread::id> ranOn;
    std::vector<std::thread> workers;
    for (int i = 0; i < 4; ++i) {
        workers.emplace_back([&] {
            // ranOn has no lock: it relies on the callbacks running one after another on the main
            // thread, which the ids checked below confirm.
            runtime->mainThread().post([&] { ranOn.push_back(std::this_thread::get_id()); });
        });
    }
    for (auto& w : workers)
        w.join();
    // All posts are complete after the joins, so an empty list shows that posting runs nothing by
    // itself.
    EXPECT_TRUE(ranOn.empty());
    frames(1);
    ASSERT_EQ(ranOn.size(), 4u);
    for (const auto& id : ranOn)
        EXPECT_EQ(id, mainThread);
}

TEST_F(ThreadsAndLogTest, ACallbackPostedWhileDrainingWaitsAFrame) {
    int second = 0;
    // If the inner callback ran in the same frame, one that kept reposting itself would never let
    // the frame end.
    runtime->mainThread().post([&] { runtime->mainThread().post([&] { ++second; }); });
    frames(1);
    EXPECT_EQ(second, 0);
    frames(1);
    EXPECT_EQ(second, 1);
}

TEST_F(ThreadsAndLogTest, EverySinkSeesEveryLineUntilRemoved) {
    auto second = std::make_shared<engine::CaptureSink>();
    log.addSink(second);
    log.debug("Interstitial ad loaded");
    log.removeSink(*second);
    log.error("Rewarded ad failed to load");
    EXPECT_TRUE(captured->contains("Interstitial ad loaded"));
    EXPECT_TRUE(captured->contains("failed to load"));
    // The debug line arrived while the sink was attached, the error after it was removed.
    EXPECT_EQ(second->lines().size(), 1u);
    EXPECT_EQ(captured->lines().back().level, engine::LogLevel::Error);
}

}  // namespace
