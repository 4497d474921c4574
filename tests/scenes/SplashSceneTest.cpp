// The first scene: its loading bar, the consent form the game draws, the hand-over to the menu,
// and the ad screens that travel on with the ad service.
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "ads/MainAdsManager.h"
#include "ads/RewardedVideo.h"
#include "platform/ads/ConsentController.h"
#include "platform/ads/HouseAdsSdk.h"
#include "platform/ads/SecondNetworkHouseAds.h"
#include "platform/ui/Image.h"
#include "platform/ui/Tap.h"
#include "platform/ui/Text.h"
#include "scenes/SplashScene.h"
#include "support/RuntimeFixture.h"
#include "support/TempDirectory.h"

namespace {

using game::MainAdsManager;

engine::SceneRegistry splashFlow() {
    engine::SceneRegistry scenes;
    scenes.add("Splash", game::buildSplashScene);
    scenes.add("MainMenu", [](engine::Scene& s) { s.create("menu"); });
    return scenes;
}

class SplashSceneTest : public testing_support::RuntimeFixture {
protected:
    SplashSceneTest() : RuntimeFixture(splashFlow()) { MainAdsManager::Instance = nullptr; }

    // The services the game starts with, then the first scene; `consentFile` is what an
    // earlier run remembered.
    void launch(const std::optional<std::string>& consentFile = std::nullopt) {
        runtime->assets().setDirectory(SKYWAY_SOURCE_DIR "/assets");
        engine::HouseAdsOptions house;
        house.loadLatency = 0.1;
        sdk = &runtime->addService(
            std::make_unique<engine::HouseAdsSdk>(runtime->mainThread(), house));
        engine::SecondNetworkHouseAdsOptions second;
        second.loadLatencyFrames = 2;
        network = &runtime->addService(
            std::make_unique<engine::SecondNetworkHouseAds>(runtime->mainThread(), second));
        const auto file = dir.path() / engine::kConsentFileName;
        if (consentFile) std::ofstream(file) << *consentFile;
        consent = &runtime->addService(
            std::make_unique<engine::LocalConsentController>(runtime->mainThread(), log, file));
        ASSERT_TRUE(runtime->loadSceneNow("Splash"));
    }

    bool shown(const char* name) {
        engine::SceneObject* o = runtime->persistentScene().find(name);
        if (!o) o = scene().find(name);
        return o && o->activeInHierarchy();
    }
    // As a finger taps: nothing when it landed, else what stopped it.
    std::optional<std::string> press(const char* target) {
        return engine::tapButton(*runtime, target);
    }

    testing_support::TempDirectory dir{"splash"};
    engine::HouseAdsSdk* sdk = nullptr;
    engine::SecondNetworkHouseAds* network = nullptr;
    engine::LocalConsentController* consent = nullptr;
};

TEST_F(SplashSceneTest, TheBarFillsAtTheSplashPaceAndClearsTheOpenAdFlag) {
    prefs.setInt("openad", 1);
    launch();
    runFor(1.0);
    const auto* bar = scene().find("loadingbar")->get<engine::Image>();
    // 0.07 s a step of 0.01: about fourteen steps in the first second.
    EXPECT_NEAR(bar->fillAmount(), 0.14f, 0.011f);
    EXPECT_EQ(prefs.getInt("openad"), 0);
}

struct ConsentCase {
    const char* name;
    std::optional<std::string> earlierRun;
    const char* answer;  // the button pressed on the form, or nullptr when none is shown
};

class SplashConsent : public SplashSceneTest, public ::testing::WithParamInterface<ConsentCase> {};

TEST_P(SplashConsent, HandsOverToTheMenuFiveSecondsAfterTheRound) {
    const ConsentCase& c = GetParam();
    launch(c.earlierRun);
    runFor(0.5);
    ASSERT_EQ(shown("consentPanel"), c.answer != nullptr);
    if (c.answer) {
        runFor(1.0);  // the form waits for the player
        EXPECT_EQ(runtime->activeSceneName(), "Splash");
        ASSERT_EQ(press(c.answer), std::nullopt);
        EXPECT_FALSE(shown("consentPanel"));
    }
    // Without a form the round ended in the first frames, half a second ago.
    runFor(c.answer ? 4.8 : 4.3);
    EXPECT_EQ(runtime->activeSceneName(), "Splash");
    runFor(0.5);
    EXPECT_EQ(runtime->activeSceneName(), "MainMenu");
    EXPECT_EQ(captured->count("App open ad is not ready yet."), 1);

    // The service and its screens came along; no second hand-over follows.
    ASSERT_NE(MainAdsManager::Instance, nullptr);
    EXPECT_NE(runtime->persistentScene().find("AdCanvas"), nullptr);
    runFor(6.0);
    EXPECT_EQ(captured->count("App open ad is not ready yet."), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Splash, SplashConsent,
    ::testing::Values(ConsentCase{"FirstLaunchAccepted", std::nullopt, "consent.accept"},
                      ConsentCase{"FirstLaunchDeclined", std::nullopt, "consent.decline"},
                      ConsentCase{"RememberedFromAnEarlierRun",
                                  R"({"status": "obtained", "answer": "accepted"})", nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

class AdScreensTest : public SplashSceneTest {
protected:
    // In the menu, with the consent answered and every mobile ad loaded.
    MainAdsManager& inMenu() {
        launch(R"({"status": "obtained", "answer": "accepted"})");
        runFor(5.5);
        MainAdsManager& ads = *MainAdsManager::Instance;
        ads.LoadADMOBINTERTIAL();
        ads.LoadAdmobRewardedAd();
        ads.LoadAdBannerSmall();
        runFor(0.5);
        return ads;
    }
};

TEST_F(AdScreensTest, AnInterstitialIsDrawnUntilItsCloseButton) {
    MainAdsManager& ads = inMenu();
    ads.ShowAdMOBINTERRIAL();
    frames(2);
    ASSERT_TRUE(sdk->shownAd());
    EXPECT_TRUE(shown("fullScreenPanel"));
    const auto* title = runtime->persistentScene().find("adTitle")->get<engine::Text>();
    EXPECT_EQ(title->text, sdk->shownAd()->card.name);

    ASSERT_EQ(press("ad.close"), std::nullopt);
    frames(2);
    EXPECT_FALSE(sdk->shownAd());
    EXPECT_FALSE(shown("fullScreenPanel"));
}

TEST_F(AdScreensTest, TheSmallBannerIsDrawnWhileTheSdkShowsIt) {
    MainAdsManager& ads = inMenu();
    EXPECT_FALSE(shown("smallBanner"));
    ads.ShowAdmobSmallBanner();
    frames(1);
    EXPECT_TRUE(shown("smallBanner"));
    EXPECT_FALSE(shown("rectBanner"));
    ads.HideAdmobSmallBanner();
    frames(1);
    EXPECT_FALSE(shown("smallBanner"));
}

// The second network's card has no clock of its own: closing it before its time is a skip.
TEST_F(AdScreensTest, ASecondNetworkVideoClosedEarlyGrantsNothingWatchedThroughGrantsOnce) {
    inMenu();
    auto& component = scene().find("menu")->add<engine::Image>();
    int grants = 0;

    MainAdsManager::Instance->DestroyAd();
    game::playRewardedVideo(component, [&grants] { ++grants; });
    frames(1);
    ASSERT_EQ(network->shownPlacement(), "Rewarded_Android");
    runFor(2.0);
    ASSERT_EQ(press("ad.close"), std::nullopt);
    runFor(3.5);
    EXPECT_EQ(grants, 0);

    MainAdsManager::Instance->DestroyAd();  // no mobile video: the network plays again
    game::playRewardedVideo(component, [&grants] { ++grants; });
    frames(1);
    ASSERT_EQ(network->shownPlacement(), "Rewarded_Android");
    runFor(5.2);
    ASSERT_EQ(press("ad.close"), std::nullopt);
    frames(3);
    EXPECT_EQ(grants, 1);
    EXPECT_FALSE(shown("fullScreenPanel"));
}

// A card the menu asked for goes when the menu ends: it must not turn up over the next scene.
TEST_F(AdScreensTest, ASecondNetworkCardEndsWithTheSceneThatAskedForIt) {
    MainAdsManager& ads = inMenu();
    ads.DestroyAdMOBINTERTIAL();  // nothing of the mobile network ready: the fallback shows
    ads.ShowAdMOBINTERRIAL();
    frames(1);
    ASSERT_EQ(network->shownPlacement(), "Interstitial_Android");
    ASSERT_TRUE(shown("fullScreenPanel"));
    const int loads = captured->count("Loading second network ad: Interstitial_Android");

    runtime->loadScene("MainMenu");
    frames(3);
    EXPECT_FALSE(shown("fullScreenPanel"));
    EXPECT_EQ(network->shownPlacement(), std::nullopt);
    EXPECT_EQ(captured->count("Loading second network ad: Interstitial_Android"), loads + 1);
    runFor(3.1);
    EXPECT_FALSE(ads.isAdmobEvent);
    // The next fallback card shows as usual.
    ads.DestroyAdMOBINTERTIAL();
    ads.ShowAdMOBINTERRIAL();
    frames(1);
    EXPECT_TRUE(shown("fullScreenPanel"));
}

}  // namespace
