// Showing house full-screen ads: the events around a show, its failures, and rewards.
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/ads/HouseAdsSdk.h"
#include "platform/ads/MobileAdsFixture.h"
#include "platform/core/MainThreadQueue.h"

namespace {

using engine::HouseAdsSdk;
using mobile_ads_test::LoadResult;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class MobileAdsFullScreenTest : public mobile_ads_test::MobileAdsFixture {
protected:
    // Starts a load and waits for the ad. The callback writes into the local result, so the load
    // has to finish before this returns; 0.5 s covers the 0.2 s latency. A failed expectation here
    // does not stop the test, so callers check the pointer again before using it.
    template <class Ad, class Load>
    std::unique_ptr<Ad> loaded(Load load) {
        LoadResult<Ad> got;
        load(recordInto(got));
        runFor(0.5);
        EXPECT_NE(got.ad, nullptr);
        // The move must be spelled out: a member of a local object is not moved from implicitly,
        // and a unique_ptr cannot be copied.
        return std::move(got.ad);
    }
    std::unique_ptr<engine::InterstitialAd> interstitial() {
        return loaded<engine::InterstitialAd>(
            [this](auto cb) { sdk->loadInterstitial("unit", {}, std::move(cb)); });
    }
    std::unique_ptr<engine::RewardedAd> rewarded() {
        return loaded<engine::RewardedAd>(
            [this](auto cb) { sdk->loadRewarded("unit", {}, std::move(cb)); });
    }
    std::unique_ptr<engine::AppOpenAd> appOpen() {
        return loaded<engine::AppOpenAd>(
            [this](auto cb) { sdk->loadAppOpen("unit", {}, std::move(cb)); });
    }

    void SetUp() override {
        // A rewarded ad has to stay up for 5 s before it earns the 25 "nitro" that the reward test
        // expects.
        sdk = &addSdk({.loadLatency = 0.2, .rewardedLength = 5.0, .reward = {25.0, "nitro"}});
    }

    HouseAdsSdk* sdk = nullptr;
    std::vector<std::string> events;
};

TEST_F(MobileAdsFullScreenTest, ShowOpensInALaterFrameAndCloseClosesIt) {
    auto ad = interstitial();
    ASSERT_NE(ad, nullptr);
    mobile_ads_test::recordEvents(*ad, events);

    ad->show();
    EXPECT_THAT(events, IsEmpty()) << "events must not run inside show()";
    // The state changes within show(): the ad is on screen and cannot be shown again, although its
    // events wait for the next frame.
    EXPECT_FALSE(ad->canShow());
    ASSERT_TRUE(sdk->shownAd());
    EXPECT_FALSE(sdk->shownAd()->rewarded);
    frames(1);
    EXPECT_THAT(events, ElementsAre("opened", "impression", "paid"));

    // Both calls queue their events, which arrive together in the next frame in the order of the
    // calls.
    sdk->clickShownAd();
    sdk->closeShownAd();
    EXPECT_FALSE(sdk->shownAd());
    frames(1);
    EXPECT_THAT(events, ElementsAre("opened", "impression", "paid", "clicked", "closed"));
}

TEST_F(MobileAdsFullScreenTest, AppOpenAdOpensAndCloses) {
    auto ad = appOpen();
    ASSERT_NE(ad, nullptr);
    mobile_ads_test::recordEvents(*ad, events);
    ad->show();
    frames(1);
    sdk->closeShownAd();
    frames(1);
    EXPECT_THAT(events, ElementsAre("opened", "impression", "paid", "closed"));
}

// An interstitial or rewarded card shown in one scene closes when that scene ends; the
// app-open card of the splash hand-over stays up over the next scene until it is closed.
TEST_F(MobileAdsFullScreenTest, SceneShownCardsCloseWithTheirSceneTheAppOpenCardStays) {
    auto inter = interstitial();
    auto video = rewarded();
    auto open = appOpen();
    ASSERT_TRUE(inter && video && open);
    // The common base lets one loop check both kinds, but show() still has to be called on the
    // concrete type, because a rewarded ad also takes a reward callback.
    for (auto* ad : {static_cast<engine::FullScreenAd*>(inter.get()),
                     static_cast<engine::FullScreenAd*>(video.get())}) {
        events.clear();
        mobile_ads_test::recordEvents(*ad, events);
        if (ad == inter.get())
            inter->show();
        else
            video->show([](engine::Reward) { ADD_FAILURE() << "no reward for a card cut short"; });
        frames(30);
        ASSERT_TRUE(sdk->shownAd()) << "it stays up while its scene runs";
        // The load is only requested here. The card is still up after the first frame, gone after
        // the second, and its closed event arrives in the third.
        runtime->loadScene("Empty");
        frames(1);
        EXPECT_TRUE(sdk->shownAd());
        frames(1);
        EXPECT_FALSE(sdk->shownAd());
        frames(1);
        EXPECT_THAT(events, ElementsAre("opened", "impression", "paid", "closed"));
    }

    events.clear();
    mobile_ads_test::recordEvents(*open, events);
    open->show();
    // Requested before any frame has run, so the ad's opening events are still queued when the
    // scene change begins. Five frames are more than the other cards needed to close.
    runtime->loadScene("Empty");
    frames(5);
    EXPECT_TRUE(sdk->shownAd());
    sdk->closeShownAd();
    frames(1);
    EXPECT_THAT(events, ElementsAre("opened", "impression", "paid", "closed"));
}

TEST_F(MobileAdsFullScreenTest, ShowFailuresRaiseFailedToOpenAndOpenNothing) {
    auto first = interstitial();
    auto second = interstitial();
    ASSERT_TRUE(first && second);
    std::vector<engine::AdError> failures;
    for (auto* ad : {first.get(), second.get()}) {
        mobile_ads_test::recordEvents(*ad, events);
        ad->onAdFullScreenContentFailed = [&](engine::AdError e) { failures.push_back(e); };
    }

    // All three calls come before any frame, and the first ad takes the screen at once. The
    // repeated show reports that this ad was already shown, although an ad is also on screen; the
    // other ad reports that another is showing.
    first->show();
    first->show();   // the same ad twice
    second->show();  // while the first is on screen
    frames(1);
    ASSERT_EQ(failures.size(), 2u);
    EXPECT_EQ(failures[0].code, HouseAdsSdk::kAlreadyShown);
    EXPECT_EQ(failures[1].code, HouseAdsSdk::kAnotherAdShowing);
    // Both ads record into this list, so a single set of events shows that only the first one
    // opened.
    EXPECT_THAT(events, ElementsAre("opened", "impression", "paid"));

    // Closing frees the screen at once. The next show therefore fails because of the switch and
    // not because another ad is in the way.
    sdk->closeShownAd();
    sdk->failNextShow();
    second->show();
    frames(1);
    ASSERT_EQ(failures.size(), 3u);
    EXPECT_EQ(failures[2].code, HouseAdsSdk::kShowFailed);
    EXPECT_FALSE(sdk->shownAd());

    // The switch covers one show only; the ad that failed to open can still be shown.
    EXPECT_TRUE(second->canShow());
    second->show();
    frames(1);
    EXPECT_TRUE(sdk->shownAd());
    EXPECT_EQ(failures.size(), 3u);
}

TEST_F(MobileAdsFullScreenTest, ClosedHandlerMayDestroyTheAdThatRaisedIt) {
    // The ad service reloads from inside the closed event, which destroys the held ad first.
    std::unique_ptr<engine::InterstitialAd> held = interstitial();
    ASSERT_NE(held, nullptr);
    std::string afterwards;
    // held is captured by reference so that the handler can empty the test's own pointer. note
    // lives inside the handler, which the ad stores, so reading it after the ad is destroyed works
    // only if the handler is kept alive until its call returns.
    held->onAdFullScreenContentClosed = [&held, &afterwards, note = std::string("reloaded")] {
        held->destroy();
        held.reset();
        afterwards = note;  // the handler's own state must still be there
    };
    held->show();
    frames(1);
    sdk->closeShownAd();
    frames(1);
    EXPECT_EQ(held, nullptr);
    EXPECT_EQ(afterwards, "reloaded");
}

TEST_F(MobileAdsFullScreenTest, DestroyedAdRaisesNothingQueuedAndLeavesTheScreen) {
    auto ad = interstitial();
    ASSERT_NE(ad, nullptr);
    mobile_ads_test::recordEvents(*ad, events);
    ad->show();
    // No frame has run since show(), so the opening events are still queued; destroying the ad has
    // to cancel them as well as take it off the screen.
    ad->destroy();
    EXPECT_FALSE(sdk->shownAd());
    EXPECT_FALSE(ad->canShow());
    frames(2);
    EXPECT_THAT(events, IsEmpty());
}

// watchedFor is the time in seconds between showing and closing, to be held against the length of
// 5 s set for the fixture.
struct RewardCase {
    const char* name;
    double watchedFor;
    bool rewarded;
};

TEST_F(MobileAdsFullScreenTest, RewardComesOnlyWhenTheAdIsWatchedThrough) {
    const std::vector<RewardCase> cases = {
        {"closed early", 2.0, false},
        {"watched through", 5.5, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();
        auto ad = rewarded();
        ASSERT_NE(ad, nullptr);
        mobile_ads_test::recordEvents(*ad, events);
        std::vector<engine::Reward> rewards;
        // The reward goes into the same list as the ad's events, which lets the test check that it
        // comes before "closed".
        ad->show([&](engine::Reward r) {
            rewards.push_back(r);
            events.push_back("reward");
        });
        ASSERT_TRUE(sdk->shownAd());
        EXPECT_TRUE(sdk->shownAd()->rewarded);
        runFor(c.watchedFor);
        // After 2 s the reward is not yet earned and closing forfeits it; after 5.5 s it is earned
        // and delivered.
        sdk->closeShownAd();
        frames(1);

        if (c.rewarded) {
            ASSERT_EQ(rewards.size(), 1u);
            EXPECT_DOUBLE_EQ(rewards[0].amount, 25.0);
            EXPECT_EQ(rewards[0].type, "nitro");
            EXPECT_THAT(events, ElementsAre("opened", "impression", "paid", "reward", "closed"));
        } else {
            EXPECT_THAT(rewards, IsEmpty());
            EXPECT_THAT(events, ElementsAre("opened", "impression", "paid", "closed"));
        }
    }
}

TEST(HouseAdsAutoClose, ShownAdClosesItselfAfterTheConfiguredTime) {
    // Works without a runtime: advance() moves the SDK's time and drain() delivers what it queued.
    // The queue is declared before the SDK that refers to it, and so is destroyed after it.
    engine::MainThreadQueue queue;
    HouseAdsSdk sdk(queue, {.loadLatency = 0.0, .rewardedLength = 1.0, .autoCloseAfter = 3.0});
    std::unique_ptr<engine::RewardedAd> ad;
    sdk.loadRewarded("unit", {},
                     [&ad](std::unique_ptr<engine::RewardedAd> loaded,
                           std::optional<engine::AdError>) { ad = std::move(loaded); });
    // With no latency, advancing by zero is enough to finish the load, but the callback that fills
    // ad still needs the drain.
    sdk.advance(0.0);
    queue.drain();
    ASSERT_NE(ad, nullptr);
    std::vector<std::string> events;
    mobile_ads_test::recordEvents(*ad, events);
    ad->show([&events](engine::Reward) { events.push_back("reward"); });

    // At 2 s the ad has passed its length of 1 s but not the closing time of 3 s, so the reward is
    // earned with the card still up. One more second reaches 3 s exactly, and that already closes
    // it.
    sdk.advance(2.0);
    EXPECT_TRUE(sdk.shownAd());
    EXPECT_TRUE(sdk.shownAd()->rewardEarned);
    sdk.advance(1.0);
    EXPECT_FALSE(sdk.shownAd());
    // Nothing was drained since the show, so all five events were waiting and come out in the
    // order they were raised.
    queue.drain();
    EXPECT_THAT(events, ElementsAre("opened", "impression", "paid", "reward", "closed"));
}

}  // namespace
