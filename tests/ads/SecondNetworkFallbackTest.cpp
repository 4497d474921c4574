// The ad service and its second network: the interstitial fallback and the reload that follows
// it, the network's reloads after every end of a show, and its load errors.
#include <ostream>
#include <string>

#include "ads/MainAdsManagerFixture.h"

namespace ads_testing {
namespace {

using engine::SecondNetworkCompletionState;

constexpr const char* kInterstitial = "Interstitial_Android";
constexpr const char* kRewarded = "Rewarded_Android";

class SecondNetworkFallback : public MainAdsManagerFixture {
protected:
    // Started, with both second-network placements loaded and no mobile ad held.
    MainAdsManager& started(AdsSetup setup = noConsent()) {
        addServices(setup);
        MainAdsManager& ads = createService();
        // Covers the network's start plus its load latency of two frames.
        frames(5);
        return ads;
    }
    // Counts over the whole log, the loads at start included, so a reload appears as one more than
    // an earlier count.
    int loadsOf(const std::string& placement) const {
        return captured->count("Loading second network ad: " + placement);
    }
};

TEST_F(SecondNetworkFallback, AnInterstitialNotReadyShowsTheNetworkAndLoadsOneForNextTime) {
    MainAdsManager& ads = started();
    ASSERT_TRUE(network->isLoaded(kInterstitial));

    ads.ShowAdMOBINTERRIAL();
    EXPECT_EQ(network->shownPlacement(), kInterstitial);
    EXPECT_FALSE(sdk->shownAd());
    EXPECT_TRUE(ads.isAdmobEvent);
    const int fallback = lineOf(std::string("Showing second network ad: ") + kInterstitial);
    const int load = lineOf("Loading admob interstitial ad Process.");
    // Guards the comparison below: a missing fallback line would give -1, which is less than any
    // real index.
    ASSERT_GE(fallback, 0);
    EXPECT_LT(fallback, load);

    // The network's ad has to leave the screen first. The 0.3 seconds then outlast the mobile
    // SDK's load latency of 0.1.
    network->finishShownAd(SecondNetworkCompletionState::Completed);
    runFor(0.3);
    // The load started by the fallback is what the next request shows.
    ads.ShowAdMOBINTERRIAL();
    EXPECT_TRUE(sdk->shownAd());
    // One, not two: the first request went to the second network and showed no mobile ad.
    EXPECT_EQ(captured->count("Showing admob interstitial ad."), 1);
    EXPECT_EQ(network->shownPlacement(), std::nullopt);
}

// Every way a second-network show ends reloads that placement, and only that one.
struct EndCase {
    const char* name;
    const char* placement;
    bool failsToShow;  // shown while the other placement is on screen
    // Read only when the show succeeds, so the rows that fail to show leave it at {}.
    SecondNetworkCompletionState state;

    friend void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }
};

class SecondNetworkEnd : public SecondNetworkFallback,
                         public ::testing::WithParamInterface<EndCase> {};

TEST_P(SecondNetworkEnd, ReloadsThePlacementThatWasShown) {
    const EndCase& c = GetParam();
    MainAdsManager& ads = started();
    // Wrapping one side in std::string compares the text; two plain pointers would compare
    // addresses.
    const std::string other = c.placement == std::string(kRewarded) ? kInterstitial : kRewarded;
    auto show = [&ads](const std::string& placement) {
        if (placement == kRewarded)
            ads.ShowSecondNetworkRewardAd();
        else
            ads.ShowSecondNetworkInterstitial();
    };
    // Fills the screen with the other placement, so that the show under test is refused as
    // AlreadyShowing.
    if (c.failsToShow) show(other);
    // Both counts are taken after the other placement went on screen and before the tested show.
    // In the failure rows that other ad is never finished, so its count must not move.
    const int loadsBefore = loadsOf(c.placement);
    const int otherLoadsBefore = loadsOf(other);

    show(c.placement);
    frames(3);
    if (c.failsToShow) {
        EXPECT_TRUE(captured->contains("Error showing Ad Unit " + std::string(c.placement) +
                                       ": AlreadyShowing - another ad is on screen"));
    } else {
        ASSERT_EQ(network->shownPlacement(), c.placement);
        EXPECT_EQ(loadsOf(c.placement), loadsBefore) << "no reload while it is on screen";
        // The three frames let the close arrive and start the reload. The 3.1 seconds then pass
        // the window after which isAdmobEvent clears.
        network->finishShownAd(c.state);
        frames(3);
        runFor(3.1);
        EXPECT_FALSE(ads.isAdmobEvent) << "cleared three seconds after the close";
    }
    // Holds for both branches: a refused show and a finished one each add exactly one load, for
    // example from 1 to 2.
    EXPECT_EQ(loadsOf(c.placement), loadsBefore + 1);
    EXPECT_EQ(loadsOf(other), otherLoadsBefore);
    // Gives the reload time to finish, so the placement is ready for another show.
    runFor(0.2);
    EXPECT_TRUE(network->isLoaded(c.placement));
}

// The end state makes no difference to the reload: completed, skipped and, for the rewarded
// placement, unknown shows all expect the same single load.
INSTANTIATE_TEST_SUITE_P(
    AdService, SecondNetworkEnd,
    ::testing::Values(
        EndCase{"InterstitialShowFailure", kInterstitial, true, {}},
        EndCase{"RewardedShowFailure", kRewarded, true, {}},
        EndCase{"InterstitialCompleted", kInterstitial, false,
                SecondNetworkCompletionState::Completed},
        EndCase{"InterstitialSkipped", kInterstitial, false, SecondNetworkCompletionState::Skipped},
        EndCase{"RewardedCompleted", kRewarded, false, SecondNetworkCompletionState::Completed},
        EndCase{"RewardedSkipped", kRewarded, false, SecondNetworkCompletionState::Skipped},
        EndCase{"RewardedUnknown", kRewarded, false, SecondNetworkCompletionState::Unknown}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SecondNetworkFallback, ALoadErrorIsLoggedWithPlacementErrorAndMessageAndNotRetried) {
    AdsSetup setup = noConsent();
    // Only the second network runs dry; the mobile SDK keeps its full rate, though no mobile ad is
    // requested here.
    setup.secondNetworkFillRate = 0.0;
    started(setup);
    // Together with the five frames in started, ten have run. A load takes two, so a retry
    // straight after the error would already have raised the counts above 1.
    frames(5);
    for (const char* placement : {kInterstitial, kRewarded}) {
        const std::string line =
            std::string("Error loading Ad Unit: ") + placement + " - NoFill - no house ad to show";
        EXPECT_EQ(captured->count(line), 1) << line;
        EXPECT_EQ(loadsOf(placement), 1) << placement;
    }
}

}  // namespace
}  // namespace ads_testing
