// House-ads loads: when they answer, what they answer with, and where the answer runs.
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ads/HouseAdsSdk.h"
#include "platform/ads/MobileAdsFixture.h"
#include "platform/core/MainThreadQueue.h"

namespace {

using engine::HouseAdsSdk;
using mobile_ads_test::LoadResult;

// Drives the house-ads SDK and checks the path of an answer: a load waits for its latency, a step
// of the SDK posts the answer to the main-thread queue, and draining that queue runs the callback.
// Some tests let the fixture's frames do both steps. Others own a queue and an SDK and call
// advance and then drain themselves, in that order, since a drain before the advance would find
// nothing to run. Callbacks write into locals captured by reference, which therefore have to
// outlive the drain.
class MobileAdsLoadTest : public mobile_ads_test::MobileAdsFixture {};

TEST_F(MobileAdsLoadTest, AnswersAfterTheLatencyOnTheMainThreadNeverInsideTheCall) {
    auto& sdk = addSdk({.loadLatency = 0.5});
    LoadResult<engine::InterstitialAd> got;
    // Taken before the load, so that a strictly greater frame number in the result proves the
    // answer came in a later frame.
    const std::int64_t requestedIn = frameNow();
    sdk.loadInterstitial("house-interstitial", {}, recordInto(got));
    EXPECT_EQ(got.calls, 0);

    // 0.4 s falls short of the 0.5 s latency. The further 0.2 s makes 0.6 s, which leaves room for
    // the frame that hands the answer over.
    runFor(0.4);
    EXPECT_EQ(got.calls, 0) << "answered before the latency had passed";
    runFor(0.2);
    // Fatal on purpose: the checks below read fields that the callback fills in.
    ASSERT_EQ(got.calls, 1);
    EXPECT_EQ(got.thread, std::this_thread::get_id());
    EXPECT_GT(got.frame, requestedIn);
    ASSERT_NE(got.ad, nullptr);
    EXPECT_FALSE(got.error);
    EXPECT_TRUE(got.ad->canShow());
    EXPECT_EQ(sdk.pendingLoads(), 0u);
}

TEST_F(MobileAdsLoadTest, ZeroLatencyStillWaitsForALaterFrame) {
    auto& sdk = addSdk({.loadLatency = 0.0});
    LoadResult<engine::RewardedAd> got;
    sdk.loadRewarded("house-rewarded", {}, recordInto(got));
    frames(1);  // the frame's service step posts the answer after the queue was drained
    EXPECT_EQ(got.calls, 0);
    frames(1);
    EXPECT_EQ(got.calls, 1);
}

TEST_F(MobileAdsLoadTest, ResponseInfoNamesTheCardThatWasServed) {
    // With a single card in the options the served creative is known in advance.
    auto& sdk = addSdk({.cards = {{"Skyway Stunts: Bus Mania", "Buses on rooftops."}}});
    LoadResult<engine::AppOpenAd> got;
    sdk.loadAppOpen("house-app-open", {}, recordInto(got));
    runFor(1.0);
    ASSERT_NE(got.ad, nullptr);
    const auto info = got.ad->responseInfo();
    ASSERT_TRUE(info);
    EXPECT_FALSE(info->responseId.empty());
    EXPECT_EQ(info->creative, "Skyway Stunts: Bus Mania");
    // Looks for part of the title, so the layout of the text stays free to change.
    EXPECT_NE(info->toString().find("Bus Mania"), std::string::npos);
}

// One row of the table below; the name labels a failure through SCOPED_TRACE.
struct LoadCase {
    const char* name;
    double fillRate;
    std::string adUnitId;
    std::optional<int> errorCode;  // none: filled
};

TEST_F(MobileAdsLoadTest, FillRateAndAdUnitDecideEveryFormat) {
    // The empty unit is paired with full fill so that the fill rate cannot be the cause of its
    // failure. A rate of 7.0 has to act like 1.0.
    const std::vector<LoadCase> cases = {
        {"always fills", 1.0, "unit", std::nullopt},
        {"never fills", 0.0, "unit", HouseAdsSdk::kNoFill},
        {"empty unit with full fill", 1.0, "", HouseAdsSdk::kInvalidRequest},
        {"fill rate above one is clamped", 7.0, "unit", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared before the SDK that posts into it, so it is destroyed after the SDK.
        engine::MainThreadQueue queue;
        HouseAdsSdk sdk(queue, {.fillRate = c.fillRate, .loadLatency = 0.1});
        LoadResult<engine::InterstitialAd> interstitial;
        LoadResult<engine::RewardedAd> rewarded;
        LoadResult<engine::AppOpenAd> appOpen;
        sdk.loadInterstitial(c.adUnitId, {}, recordInto(interstitial));
        sdk.loadRewarded(c.adUnitId, {}, recordInto(rewarded));
        sdk.loadAppOpen(c.adUnitId, {}, recordInto(appOpen));
        // Stepping by exactly the latency is enough to make all three loads due; the drain then
        // runs their callbacks.
        sdk.advance(0.1);
        queue.drain();

        // Generic because the three results hold different ad types. A failed ASSERT leaves just
        // this lambda, so the other formats of the row are still checked.
        auto check = [&](const auto& result) {
            ASSERT_EQ(result.calls, 1);
            if (c.errorCode) {
                EXPECT_EQ(result.ad, nullptr);
                ASSERT_TRUE(result.error);
                EXPECT_EQ(result.error->code, *c.errorCode);
                EXPECT_FALSE(result.error->message.empty());
            } else {
                EXPECT_NE(result.ad, nullptr);
                EXPECT_FALSE(result.error);
            }
        };
        check(interstitial);
        check(rewarded);
        check(appOpen);
    }
}

// The fills of a partial rate, as a string of 1 (ad) and 0 (no fill).
std::string fillPattern(std::uint32_t seed) {
    engine::MainThreadQueue queue;
    HouseAdsSdk sdk(queue, {.fillRate = 0.5, .loadLatency = 0.0, .seed = seed});
    std::string pattern;
    for (int i = 0; i < 40; ++i) {
        sdk.loadInterstitial(
            "unit", {},
            [&pattern](std::unique_ptr<engine::InterstitialAd> ad, std::optional<engine::AdError>) {
                pattern += ad ? '1' : '0';
            });
    }
    // With zero latency a step of no time makes all 40 loads due. The drain has to come before the
    // return, because the callbacks write to the local pattern.
    sdk.advance(0.0);
    queue.drain();
    return pattern;
}

TEST(HouseAdsFill, PartialRateMixesFillsAndRepeatsForOneSeed) {
    const std::string first = fillPattern(11);
    ASSERT_EQ(first.size(), 40u);
    EXPECT_NE(first.find('1'), std::string::npos);
    EXPECT_NE(first.find('0'), std::string::npos);
    // The second call builds a new SDK, so the sequence starts again from the seed instead of
    // carrying on.
    EXPECT_EQ(fillPattern(11), first);
}

TEST_F(MobileAdsLoadTest, InitializeReportsAReadyStatusInALaterFrame) {
    auto& sdk = addSdk();
    sdk.setRaiseAdEventsOnMainThread(true);
    EXPECT_TRUE(sdk.raiseAdEventsOnMainThread());
    int calls = 0;
    std::optional<engine::InitializationStatus> status;
    sdk.initialize([&](std::optional<engine::InitializationStatus> s) {
        ++calls;
        status = std::move(s);
    });
    EXPECT_EQ(calls, 0);
    // One frame is enough here, while a load with zero latency takes two.
    frames(1);
    ASSERT_EQ(calls, 1);
    ASSERT_TRUE(status);
    // Guards the begin() below, which must not be dereferenced on an empty map.
    ASSERT_FALSE(status->adapters.empty());
    EXPECT_TRUE(status->adapters.begin()->second.ready);
}

TEST(HouseAdsLifetime, AnswersQueuedBeforeTheSdkIsGoneAreDropped) {
    engine::MainThreadQueue queue;
    int calls = 0;
    {
        HouseAdsSdk sdk(queue, {.loadLatency = 0.0});
        sdk.loadInterstitial("unit", {},
                             [&calls](std::unique_ptr<engine::InterstitialAd>,
                                      std::optional<engine::AdError>) { ++calls; });
        sdk.advance(0.0);
        // Proves that the answer was already queued, so the zero calls at the end come from
        // dropping it and not from a load that was still waiting.
        EXPECT_EQ(queue.pending(), 1u);
    }
    queue.drain();
    EXPECT_EQ(calls, 0);
}

}  // namespace
