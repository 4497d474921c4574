// The small ad components and the rewarded-video hand-off, against the shipped house networks.
#include <string>
#include <vector>

#include "ads/MainAdsManagerFixture.h"
#include "ads/RewardAdFilter.h"
#include "ads/RewardedVideo.h"
#include "ads/TestAds.h"
#include "ads/largebannercontrol.h"

namespace ads_testing {
namespace {

using engine::SecondNetworkCompletionState;

class Placements : public MainAdsManagerFixture {
protected:
    // A panel carrying the rectangle-banner control, hidden as scenes build it.
    engine::SceneObject& bannerPanel() {
        // The scope closes on return, after setActive(false), so the panel is already hidden when
        // building ends and the first setActive(true) in a test is a real change.
        engine::Scene::BuildScope build(scene());
        engine::SceneObject& panel = scene().create("pausePanel");
        panel.add<game::largebannercontrol>();
        panel.setActive(false);
        return panel;
    }
};

TEST_F(Placements, BannerPanelBeforeAnyLoadDoesNothingAndLogsNothing) {
    addServices(noConsent());
    MainAdsManager& ads = createService();
    frames(1);
    engine::SceneObject& panel = bannerPanel();
    panel.setActive(true);
    panel.setActive(false);
    frames(2);
    // Leaving off the first letter matches both "Banner" and "banner"; -1 means that no such line
    // was logged.
    EXPECT_EQ(lineOf("anner"), -1);
    // Both requests still reach the service, one for showing the panel and one for hiding it,
    // although no banner was ever loaded.
    EXPECT_EQ(ads.requests(),
              (std::vector<std::string>{"ShowAdmobRECBanner", "HideAdmobRECBanner"}));
}

TEST_F(Placements, BannerPanelShowsTheRectangleExactlyWhileItIsShown) {
    addServices(noConsent());
    MainAdsManager& ads = createService();
    frames(1);
    ads.LoadAdRECBANNER();
    runFor(0.3);
    engine::SceneObject& panel = bannerPanel();
    // Loading alone must leave the screen empty, otherwise the banner seen below could not be
    // credited to the panel.
    ASSERT_TRUE(sdk->visibleBanners().empty());

    panel.setActive(true);
    // This has to be an ASSERT, because the next line reads element 0.
    ASSERT_EQ(sdk->visibleBanners().size(), 1u);
    EXPECT_EQ(sdk->visibleBanners()[0].size, engine::AdSize::MediumRectangle);
    panel.setActive(false);
    EXPECT_TRUE(sdk->visibleBanners().empty());
}

TEST_F(Placements, DebugButtonsAskForTheirAdsInOrder) {
    addServices(noConsent());
    MainAdsManager& ads = createService();
    frames(1);
    engine::Scene::BuildScope build(scene());
    auto& debug = scene().create("TestAds").add<game::TestAds>();
    debug.showad();
    debug.Reset();
    // Two button calls leave three requests, and comparing the whole list checks their order as
    // well as that nothing else was asked for.
    EXPECT_EQ(ads.requests(), (std::vector<std::string>{"ShowAdmobSmallBanner",
                                                        "ShowAdMOBINTERRIAL", "ResetConsent"}));
}

TEST_F(Placements, PauseWithNoInterstitialReadyShowsTheSecondNetworks) {
    addServices(noConsent(0.0));  // the mobile SDK never fills
    MainAdsManager& ads = createService();
    frames(5);
    ads.LoadADMOBINTERTIAL();
    runFor(0.3);
    ads.ShowAdMOBINTERRIAL();
    // The mobile SDK has nothing on screen, so the interstitial found on the second network is the
    // fallback for the same request.
    EXPECT_FALSE(sdk->shownAd());
    EXPECT_EQ(network->shownPlacement(), "Interstitial_Android");
    EXPECT_TRUE(ads.isAdmobEvent);
}

TEST_F(Placements, TheFirstRewardFilterStaysRegistered) {
    // Instance is static and could still hold a filter from elsewhere, so it is cleared to let the
    // first one made here register.
    game::RewardAdFilter::Instance = nullptr;
    // The pointers carry the filters out of the inner block, whose end closes the build scope
    // before any check runs.
    game::RewardAdFilter* made[2] = {};
    {
        engine::Scene::BuildScope build(scene());
        made[0] = &scene().create("filter").add<game::RewardAdFilter>();
        made[1] = &scene().create("filter2").add<game::RewardAdFilter>();
    }
    auto& first = *made[0];
    auto& second = *made[1];
    EXPECT_EQ(game::RewardAdFilter::Instance, &first);
    // Syncing the second filter must change its own type only; the registered one keeps
    // UpGradeChAd.
    second.SyncAdFilter(game::AdFilterType::BonusCashAd);
    EXPECT_EQ(second.AdFilterType, game::AdFilterType::BonusCashAd);
    EXPECT_EQ(first.AdFilterType, game::AdFilterType::UpGradeChAd);
}

// How a rewarded video ends decides whether the reward the player chose is granted.
struct RewardCase {
    // Becomes the last part of the test's name, so it may hold only characters that GoogleTest
    // accepts there.
    const char* name;
    double mobileFill;    // 0: the second network's video plays instead
    double watchSeconds;  // how long the player keeps it up
    bool closeBySecondNetwork;
    // Read only when closeBySecondNetwork is true; the two mobile cases carry Completed merely to
    // fill the slot.
    SecondNetworkCompletionState secondNetworkEnd;
    int grants;
};

class RewardHandOff : public MainAdsManagerFixture,
                      public ::testing::WithParamInterface<RewardCase> {};

// Plays one video through the hand-off, ends it as the case says and counts the grants, then plays
// a second one to show that the first choice is not kept.
TEST_P(RewardHandOff, GrantsOnlyAVideoWatchedToTheEnd) {
    const RewardCase& c = GetParam();
    addServices(noConsent(c.mobileFill));
    MainAdsManager& ads = createService();
    frames(5);
    ads.LoadAdmobRewardedAd();
    runFor(0.3);
    engine::Scene::BuildScope build(scene());
    auto& owner = scene().create("winPanel").add<game::RewardAdFilter>();

    int grants = 0;
    // The callback holds a reference to the local counter, so the counter must stay in scope for
    // all the frames run below.
    game::playRewardedVideo(owner, [&grants] { ++grants; });
    runFor(c.watchSeconds);
    if (c.closeBySecondNetwork)
        network->finishShownAd(c.secondNetworkEnd);
    else
        sdk->closeShownAd();
    // The outcome is counted only after another half second of frames, which gives the close time
    // to reach the callback.
    runFor(0.5);
    EXPECT_EQ(grants, c.grants);
    // The hand-off must be over in the refused cases too, not just after a grant.
    EXPECT_FALSE(ads.rewardHandOffPending());

    // A later video that is not watched through grants nothing for the earlier choice.
    runFor(3.0);
    // This asks the service directly instead of going through playRewardedVideo, so no new
    // callback is given and a rise in the count could only come from the earlier one.
    ads.ShowAdmobRewardedAd();
    runFor(0.5);
    sdk->closeShownAd();
    // The second video ends after 0.5 s, less than the 2.0 s of ClosedEarly. Both networks are
    // told to end it, so the same lines serve cases with either fill.
    network->finishShownAd(SecondNetworkCompletionState::Skipped);
    runFor(0.5);
    EXPECT_EQ(grants, c.grants);
}

// The two mobile cases differ only in watch time: 5.5 s earns the grant and 2.0 s does not. The
// three second-network cases all run for 1.0 s, so there the completion state alone decides, and
// only Completed grants.
INSTANTIATE_TEST_SUITE_P(Ads, RewardHandOff,
                         ::testing::Values(RewardCase{"WatchedThrough", 1.0, 5.5, false,
                                                      SecondNetworkCompletionState::Completed, 1},
                                           RewardCase{"ClosedEarly", 1.0, 2.0, false,
                                                      SecondNetworkCompletionState::Completed, 0},
                                           RewardCase{"SecondNetworkCompleted", 0.0, 1.0, true,
                                                      SecondNetworkCompletionState::Completed, 1},
                                           RewardCase{"SecondNetworkSkipped", 0.0, 1.0, true,
                                                      SecondNetworkCompletionState::Skipped, 0},
                                           RewardCase{"SecondNetworkUnknown", 0.0, 1.0, true,
                                                      SecondNetworkCompletionState::Unknown, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Placements, ARewardWhoseOwnerIsGoneIsNotGranted) {
    addServices(noConsent());
    MainAdsManager& ads = createService();
    frames(1);
    ads.LoadAdmobRewardedAd();
    runFor(0.3);
    engine::SceneObject* panel = nullptr;
    {
        engine::Scene::BuildScope build(scene());
        panel = &scene().create("winPanel");
    }
    int grants = 0;
    game::playRewardedVideo(panel->add<game::RewardAdFilter>(), [&grants] { ++grants; });
    // The owner goes after the video was requested but before it ends, so the callback is already
    // handed over when its owner disappears.
    panel->destroy();
    // The same 5.5 s as in WatchedThrough, long enough for the reward to be earned.
    runFor(5.5);
    sdk->closeShownAd();
    runFor(0.5);
    // The log line proves that the ad itself paid out, so the zero below comes from the missing
    // owner and not from a video closed too early.
    EXPECT_TRUE(captured->contains("Rewarded ad granted a reward: 10 coins"));
    EXPECT_EQ(grants, 0);
}

TEST_F(Placements, WithoutAnAdServiceNoVideoAndNoReward) {
    // The networks are added but createService() is not called, so the request finds no ad service
    // to go to.
    addServices(noConsent());
    engine::Scene::BuildScope build(scene());
    auto& owner = scene().create("winPanel").add<game::RewardAdFilter>();
    int grants = 0;
    game::playRewardedVideo(owner, [&grants] { ++grants; });
    // Longer than the 5.5 s that earns a reward elsewhere, so a video that did play would have had
    // time to grant one.
    runFor(6.0);
    EXPECT_FALSE(sdk->shownAd());
    EXPECT_EQ(grants, 0);
}

}  // namespace
}  // namespace ads_testing
