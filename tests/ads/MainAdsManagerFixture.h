// A headless runtime with the house-ads SDK, the local consent controller and the house second
// network, and helpers to create the ad service with test identifiers.
#pragma once

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "ads/MainAdsManager.h"
#include "platform/ads/ConsentController.h"
#include "platform/ads/HouseAdsSdk.h"
#include "platform/ads/SecondNetworkHouseAds.h"
#include "support/RuntimeFixture.h"

namespace ads_testing {

using game::MainAdsManager;

struct AdsSetup {
    double fillRate = 1.0;
    double secondNetworkFillRate = 1.0;
    bool withConsent = true;
    engine::LocalConsentOptions consent = {"desk-1", false, engine::ConsentFailure::None};
    // What an earlier run left in the consent file, if anything.
    std::optional<std::string> consentFile;
};

// The runs that keep the splash hand-over out of the way: no consent controller at all.
inline AdsSetup noConsent(double fillRate = 1.0) {
    AdsSetup setup;
    setup.fillRate = fillRate;
    setup.withConsent = false;
    return setup;
}

inline engine::SceneRegistry adsScenes() {
    engine::SceneRegistry scenes;
    scenes.add("MainMenu", [](engine::Scene&) {});
    scenes.add("Level", [](engine::Scene& s) { s.create("AdsManager").add<MainAdsManager>(); });
    return scenes;
}

class MainAdsManagerFixture : public testing_support::RuntimeFixture {
protected:
    MainAdsManagerFixture() : RuntimeFixture(adsScenes()) {
        MainAdsManager::Instance = nullptr;
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(name.begin(), name.end(), '/', '_');
        dir = std::filesystem::path(::testing::TempDir()) / ("ads-" + name);
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    ~MainAdsManagerFixture() override { std::filesystem::remove_all(dir); }

    void addServices(const AdsSetup& setup = {}) {
        engine::HouseAdsOptions houseOptions;
        houseOptions.fillRate = setup.fillRate;
        houseOptions.loadLatency = 0.1;
        sdk = &runtime->addService(
            std::make_unique<engine::HouseAdsSdk>(runtime->mainThread(), houseOptions));
        if (setup.withConsent) {
            const std::filesystem::path file = dir / engine::kConsentFileName;
            if (setup.consentFile) std::ofstream(file) << *setup.consentFile;
            consent = &runtime->addService(std::make_unique<engine::LocalConsentController>(
                runtime->mainThread(), log, file, setup.consent));
        }
        engine::SecondNetworkHouseAdsOptions netOptions;
        netOptions.fillRate = setup.secondNetworkFillRate;
        netOptions.loadLatencyFrames = 2;
        network = &runtime->addService(
            std::make_unique<engine::SecondNetworkHouseAds>(runtime->mainThread(), netOptions));
    }

    // The service as the splash creates it, with every identifier set; it starts next frame.
    MainAdsManager& createService() {
        engine::Scene::BuildScope build(scene());
        auto& ads = scene().create("AdsManager").add<MainAdsManager>();
        ads.adSettings.gpAdmobBannerID = "banner";
        ads.adSettings.gpAdmobBannerIDlarge = "rectangle";
        ads.adSettings.gpAdmobInterstitialID1 = "interstitial";
        ads.adSettings.gpAdmobRewardedVideoID = "rewarded";
        ads.adSettings.gpAdmobAppOpenID = "app-open";
        ads.adSettings.gpSecondNetworkGameID = "game";
        ads.SceneName = "MainMenu";
        return ads;
    }

    // Index of the first captured line containing `text`, or -1.
    int lineOf(const std::string& text) const {
        const auto lines = captured->lines();
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (lines[i].text.find(text) != std::string::npos) return static_cast<int>(i);
        }
        return -1;
    }
    bool loggedError(const std::string& text) const {
        for (const auto& line : captured->lines()) {
            if (line.level == engine::LogLevel::Error && line.text == text) return true;
        }
        return false;
    }

    std::filesystem::path dir;
    engine::HouseAdsSdk* sdk = nullptr;
    engine::LocalConsentController* consent = nullptr;
    engine::SecondNetworkHouseAds* network = nullptr;
};

}  // namespace ads_testing
