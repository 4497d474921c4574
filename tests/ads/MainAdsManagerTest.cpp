/*
 * Drives the ad service on a headless runtime with simulated networks, through the hand-over from
 * splash to next scene, consent rounds, duplicate services, full-screen ads and banners. Each test
 * registers the networks before it creates the service, then advances frames or time, because
 * loads, closes and hand-overs take effect later than the call behind them. Outcomes are read from
 * the active scene, the ads on show and the captured log, so changing a log text can break a test
 * whose behaviour is intact.
 */
#include <ostream>
#include <string>
#include <vector>

#include "ads/MainAdsManagerFixture.h"

namespace ads_testing {
namespace {

using engine::SecondNetworkCompletionState;
using game::AppState;

class HandOver : public MainAdsManagerFixture {};

TEST_F(HandOver, FirstLaunchFindsNoAppOpenAdAndStillLoadsTheSceneASecondLater) {
    addServices();
    MainAdsManager& ads = createService();
    EXPECT_TRUE(sdk->raiseAdEventsOnMainThread());  // switched at creation
    runtime->clock().setTimeScale(0.0f);            // a paused game still hands over

    // Just past four seconds the app open ad has been found missing, yet the scene is still Empty.
    // One more second brings MainMenu, so the checks place the load between 4.1 and 5.1 seconds.
    runFor(4.1);
    EXPECT_TRUE(loggedError("App open ad is not ready yet."));
    EXPECT_GE(lineOf("Loading app open ad Tarlo."), 0);
    EXPECT_EQ(runtime->activeSceneName(), "Empty");

    runFor(1.0);
    EXPECT_EQ(runtime->activeSceneName(), "MainMenu");
    EXPECT_EQ(MainAdsManager::Instance, &ads);  // survived the load
    EXPECT_TRUE(captured->contains("Mobile Ads SDK initialization complete."));
}

// Every way a consent round ends hands the splash over exactly once. Plain values only: g++ 12
// at -O2 takes strings held in a parameter table for uninitialised.
struct ConsentCase {
    const char* name;
    const char* deviceId;  // nullptr: the simulator's
    // InfoUpdate makes the consent update fail; None lets the round run normally.
    engine::ConsentFailure failure;
    const char* earlierRun;  // what an earlier run left in the consent file, if anything
    // Left unset where the test gives no answer. When set, the form must be showing or the test
    // stops.
    std::optional<engine::ConsentAnswer> answer;
    // Checked both ways: false requires the initialisation line to be absent from the log.
    bool sdkInitialised;
    const char* logged;

    // GoogleTest finds this by argument lookup and prints the case's name instead of its raw
    // bytes.
    friend void PrintTo(const ConsentCase& c, std::ostream* os) { *os << c.name; }
};

class ConsentRound : public MainAdsManagerFixture,
                     public ::testing::WithParamInterface<ConsentCase> {};

TEST_P(ConsentRound, HandsOverToTheNextSceneOnce) {
    const ConsentCase& c = GetParam();
    AdsSetup setup;
    // The else branch replaces the whole options value with the type's own defaults, dropping
    // desk-1. The failure is therefore assigned after this choice, or that branch would wipe it.
    if (c.deviceId)
        setup.consent.deviceId = c.deviceId;
    else
        setup.consent = {};
    setup.consent.failure = c.failure;
    // Has to be set before addServices, which writes the file just ahead of creating the
    // controller that receives its path.
    if (c.earlierRun) setup.consentFile = c.earlierRun;
    addServices(setup);
    createService();
    frames(2);
    if (c.answer) {
        ASSERT_TRUE(consent->formShowing());
        if (*c.answer == engine::ConsentAnswer::Accepted)
            consent->accept();
        else
            consent->decline();
    }
    // Counted after the answer, so the checks below cover only what follows. One hand-over takes
    // about five seconds, and the twelve seconds run here leave room for a late second one to
    // raise the count.
    const int loadsBefore = runtime->scenesLoaded();

    runFor(12.0);
    EXPECT_EQ(runtime->scenesLoaded(), loadsBefore + 1);
    EXPECT_EQ(runtime->activeSceneName(), "MainMenu");
    // A second hand-over in the same frame would be hidden by the one scene load, not here.
    EXPECT_EQ(captured->count("App open ad is not ready yet."), 1);
    EXPECT_EQ(captured->contains("Mobile Ads SDK initialization complete."), c.sdkInitialised);
    EXPECT_TRUE(captured->contains(c.logged));
}

// The two InfoUpdate rows differ in the earlier run: a stored "not required" status still lets the
// SDK initialise, while no file keeps it from doing so. Accepting and declining both log
// "obtained", so only sdkInitialised tells those rows apart.
INSTANTIATE_TEST_SUITE_P(
    AdService, ConsentRound,
    ::testing::Values(
        ConsentCase{"NotRequired", "desk-1", engine::ConsentFailure::None, nullptr, std::nullopt,
                    true, "Consent status: not required"},
        ConsentCase{"FailsWhileAdsAllowed", "desk-1", engine::ConsentFailure::InfoUpdate,
                    R"({"status": "not required"})", std::nullopt, true,
                    "Failed to gather consent with error: Consent information could not be "
                    "updated."},
        ConsentCase{"FailsWithoutAds", "desk-1", engine::ConsentFailure::InfoUpdate, nullptr,
                    std::nullopt, false, "Failed to gather consent with error: "},
        ConsentCase{"Accepted", nullptr, engine::ConsentFailure::None, nullptr,
                    engine::ConsentAnswer::Accepted, true, "Consent status: obtained"},
        ConsentCase{"DeclinedSoAdsMayNotBeRequested", nullptr, engine::ConsentFailure::None,
                    nullptr, engine::ConsentAnswer::Declined, false, "Consent status: obtained"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HandOver, ResetConsentHandsOverAgainAboutFiveSecondsLater) {
    addServices();
    createService();
    runFor(5.5);
    ASSERT_EQ(runtime->activeSceneName(), "MainMenu");
    const int loadsBefore = runtime->scenesLoaded();

    // The first hand-over has already replaced the scene that created the service, so it is
    // reached through Instance. The reset gathers consent a second time: no scene load after 4.5
    // seconds, exactly one by 5.5.
    MainAdsManager::Instance->ResetConsent();
    runFor(4.5);
    EXPECT_EQ(runtime->scenesLoaded(), loadsBefore);
    runFor(1.0);
    EXPECT_EQ(runtime->scenesLoaded(), loadsBefore + 1);
    EXPECT_EQ(captured->count("Gathering consent."), 2);
}

class SecondCopy : public MainAdsManagerFixture {};

// The Level scene builds a service of its own. That newcomer has to go, while the first one lives
// on in the persistent scene, which is why the active scene ends up holding none.
TEST_F(SecondCopy, InALaterSceneDestroysItselfAndInstanceKeepsTheFirst) {
    addServices(noConsent());
    MainAdsManager& first = createService();
    frames(1);
    runtime->loadScene("Level");
    frames(2);

    EXPECT_EQ(MainAdsManager::Instance, &first);
    EXPECT_EQ(MainAdsManager::findInstance(*runtime), &first);
    EXPECT_TRUE(scene().findComponents<MainAdsManager>().empty());
    EXPECT_EQ(runtime->persistentScene().findComponents<MainAdsManager>().size(), 1u);
}

TEST_F(SecondCopy, LookupFindsALoadedServiceWhenNoneIsRegistered) {
    addServices(noConsent());
    MainAdsManager& ads = createService();
    frames(1);
    // With the pointer cleared, findInstance has to search the loaded objects, and it also stores
    // what it finds back into Instance.
    MainAdsManager::Instance = nullptr;

    EXPECT_EQ(MainAdsManager::findInstance(*runtime), &ads);
    EXPECT_EQ(MainAdsManager::Instance, &ads);
    // MainMenu builds no service, so the one found afterwards is the survivor and not a new copy.
    runtime->loadScene("MainMenu");
    frames(1);
    EXPECT_EQ(MainAdsManager::findInstance(*runtime), &ads);
}

// Without a consent controller nothing hands over, so the splash sequence stays out of the way.
class FullScreen : public MainAdsManagerFixture {
protected:
    // Returns a started service holding an interstitial, a rewarded and an app open ad. The single
    // frame lets the service start before loads are requested, and 0.3 seconds outlasts the SDK's
    // load latency of 0.1.
    MainAdsManager& ready() {
        addServices(noConsent());
        MainAdsManager& ads = createService();
        frames(1);
        ads.LoadADMOBINTERTIAL();
        ads.LoadAdmobRewardedAd();
        ads.LoadAdAPPOPEN();
        runFor(0.3);
        return ads;
    }
};

struct FlagCase {
    const char* name;
    // A member pointer, so one test body covers both kinds of full-screen ad.
    void (MainAdsManager::*show)();
    const char* closedLine;

    friend void PrintTo(const FlagCase& c, std::ostream* os) { *os << c.name; }
};

class AppOpenWindow : public FullScreen, public ::testing::WithParamInterface<FlagCase> {};

// Showing an ad sets isAdmobEvent, and the flag holds back the app open ad until about three
// seconds after the close. At 2.5 seconds a return to the foreground shows nothing; at 3.5 the
// flag is clear and the next return shows the ad.
TEST_P(AppOpenWindow, ForegroundShowsNoAppOpenWithinThreeSecondsOfAClose) {
    MainAdsManager& ads = ready();
    (ads.*GetParam().show)();
    ASSERT_TRUE(sdk->shownAd());
    EXPECT_TRUE(ads.isAdmobEvent);
    sdk->closeShownAd();
    frames(3);
    ASSERT_TRUE(captured->contains(GetParam().closedLine));
    runtime->clock().setTimeScale(0.0f);  // the window runs on real time

    runFor(2.5);
    ads.OnAppStateChanged(AppState::Foreground);
    EXPECT_FALSE(sdk->shownAd());
    EXPECT_TRUE(ads.isAdmobEvent);

    runFor(1.0);
    EXPECT_FALSE(ads.isAdmobEvent);
    // Leaving must not show an ad by itself, even with the window over; the return does that.
    ads.OnAppStateChanged(AppState::Background);
    EXPECT_FALSE(sdk->shownAd());
    ads.OnAppStateChanged(AppState::Foreground);
    EXPECT_TRUE(captured->contains("Showing app open ad."));
    EXPECT_TRUE(sdk->shownAd());
}

INSTANTIATE_TEST_SUITE_P(
    AdService, AppOpenWindow,
    ::testing::Values(FlagCase{"Interstitial", &MainAdsManager::ShowAdMOBINTERRIAL,
                               "Interstitial ad full screen content closed."},
                      FlagCase{"Rewarded", &MainAdsManager::ShowAdmobRewardedAd,
                               "Rewarded ad full screen content closed."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FullScreen, ClosedInterstitialIsReplacedByAFreshLoad) {
    MainAdsManager& ads = ready();
    ads.ShowAdMOBINTERRIAL();
    sdk->closeShownAd();
    // The close is handled within these frames: the old ad is destroyed and a new load begins,
    // which the 0.3 seconds below let finish.
    frames(3);
    EXPECT_TRUE(captured->contains("Destroying admob  interstitial ad."));
    runFor(0.3);
    ads.ShowAdMOBINTERRIAL();
    EXPECT_EQ(captured->count("Showing admob interstitial ad."), 2);
    // Had the second request found no ad, the second network would be on screen instead.
    EXPECT_FALSE(network->shownPlacement());
}

TEST_F(FullScreen, RewardedNotReadyFallsBackThenLoadsThenLogs) {
    // Zero fill applies to the mobile SDK only. The second network keeps its default rate of 1.0,
    // so it has a rewarded ad to fall back on.
    addServices(noConsent(0.0));
    MainAdsManager& ads = createService();
    frames(5);  // the second network initialises and loads its placements
    ASSERT_TRUE(network->isLoaded("Rewarded_Android"));

    ads.ShowAdmobRewardedAd();
    const int fallback = lineOf("Showing second network ad: Rewarded_Android");
    const int load = lineOf("Loading rewarded ad.");
    const int notReady = lineOf("Admob Rewarded ad is not ready yet.");
    // lineOf gives -1 for a missing line. Requiring the first index to be at least 0 and the
    // others to rise from it proves that all three lines exist, in the order fallback, load,
    // error.
    EXPECT_GE(fallback, 0);
    EXPECT_LT(fallback, load);
    EXPECT_LT(load, notReady);
    EXPECT_TRUE(loggedError("Admob Rewarded ad is not ready yet."));
    EXPECT_TRUE(ads.isAdmobEvent);
    EXPECT_EQ(network->shownPlacement(), "Rewarded_Android");

    runFor(0.3);  // the mobile SDK has no fill
    EXPECT_TRUE(loggedError("Rewarded ad failed to load an ad with error : No fill"));

    network->finishShownAd(SecondNetworkCompletionState::Completed);
    frames(2);
    EXPECT_TRUE(captured->contains("Second network rewarded ad completed."));
    runFor(3.1);
    EXPECT_FALSE(ads.isAdmobEvent);
    EXPECT_TRUE(network->isLoaded("Rewarded_Android"));  // reloaded after the show
    // One entry only: the fallback show and the loads that followed are not recorded as requests.
    EXPECT_EQ(ads.requests(), std::vector<std::string>{"ShowAdmobRewardedAd"});
}

TEST_F(FullScreen, RewardedShownLogsTheReward) {
    MainAdsManager& ads = ready();
    ads.ShowAdmobRewardedAd();
    runFor(5.5);  // the house card pays out after five seconds
    sdk->closeShownAd();
    frames(3);
    EXPECT_TRUE(captured->contains("Rewarded ad granted a reward: 10 coins"));
}

class Banners : public MainAdsManagerFixture {};

TEST_F(Banners, OperationsBeforeAnyLoadDoNothing) {
    addServices(noConsent());
    MainAdsManager& ads = createService();
    frames(1);
    for (auto op : {&MainAdsManager::ShowAdmobSmallBanner, &MainAdsManager::ShowAdmobRECBanner,
                    &MainAdsManager::HideAdmobSmallBanner, &MainAdsManager::HideAdmobRECBanner,
                    &MainAdsManager::DestroyAdBANNER, &MainAdsManager::DestroyAdRECBANNER})
        (ads.*op)();
    frames(2);
    // Without its first letter the text matches both "Banner view" and "banner view", so creating
    // or loading a view would be caught.
    EXPECT_EQ(lineOf("anner view"), -1);
    EXPECT_TRUE(sdk->visibleBanners().empty());
}

TEST_F(Banners, LoadCreatesTheViewOnceHiddenAndShowPutsItInPlace) {
    addServices(noConsent());
    MainAdsManager& ads = createService();
    frames(1);
    ads.LoadAdBannerSmall();
    ads.LoadAdRECBANNER();
    runFor(0.3);
    EXPECT_TRUE(sdk->visibleBanners().empty());
    EXPECT_EQ(captured->count("Banner view loaded an ad with response : "), 2);

    ads.ShowAdmobSmallBanner();
    ads.ShowAdmobRECBanner();
    auto shown = sdk->visibleBanners();
    ASSERT_EQ(shown.size(), 2u);
    // Sorted so that the checks do not depend on the order in which the SDK lists its banners.
    std::sort(shown.begin(), shown.end(),
              [](const auto& a, const auto& b) { return a.size < b.size; });
    EXPECT_EQ(shown[0].size, engine::AdSize::Banner);
    EXPECT_EQ(shown[0].position, engine::AdPosition::Top);
    EXPECT_EQ(shown[1].size, engine::AdSize::MediumRectangle);
    EXPECT_EQ(shown[1].position, engine::AdPosition::BottomLeft);

    ads.LoadAdBannerSmall();  // reuses the view, and hides it again
    // Still two creations, one for each view, so the third load made none. The one banner left
    // visible is the rectangle, as the small one was hidden by its reload.
    EXPECT_EQ(captured->count("Creating banner view."), 2);
    EXPECT_EQ(sdk->visibleBanners().size(), 1u);

    // With the small banner hidden and the rectangle destroyed, a show request has no view to
    // bring back, so the list must be empty.
    ads.DestroyAdRECBANNER();
    ads.ShowAdmobRECBanner();
    EXPECT_TRUE(sdk->visibleBanners().empty());
}

}  // namespace
}  // namespace ads_testing
