/*
 * Checks how ad settings travel from a JSON file into the ad service. The earlier tests call
 * AdSetting::load directly and look at the identifiers, the scene name and the log. The last two
 * build a service, point its assetDirectory at a folder and run frames until the ad networks have
 * answered. Files written here go into the fixture's temporary directory.
 */
#include <fstream>
#include <string>

#include "ads/AdSetting.h"
#include "ads/MainAdsManagerFixture.h"

namespace ads_testing {
namespace {

using game::AdSetting;

class AdSettings : public MainAdsManagerFixture {
protected:
    std::filesystem::path write(const std::string& text) {
        const auto path = dir / "ads.json";
        // The unnamed stream closes at the end of this statement, so the text is written out
        // before a caller loads the path.
        std::ofstream(path) << text;
        return path;
    }
};

TEST_F(AdSettings, ShippedFileNamesEveryUnitAndTheMenu) {
    const auto file =
        AdSetting::load(std::filesystem::path(SKYWAY_SOURCE_DIR) / "assets/ads.json", log);
    EXPECT_EQ(file.SceneName, "MainMenu");
    EXPECT_FALSE(file.ids.gpAdmobInterstitialID1.empty());
    EXPECT_FALSE(file.ids.gpSecondNetworkGameID.empty());
    EXPECT_EQ(file.ids.gpSecondNetworkRewardID, "Rewarded_Android");
    EXPECT_TRUE(captured->lines().empty());
}

TEST_F(AdSettings, MissingFieldsKeepTheirDefaults) {
    // Only the banner identifier is given, so the values checked below it come from the defaults.
    const auto file = AdSetting::load(write(R"({"gpAdmobBannerID": "b"})"), log);
    EXPECT_EQ(file.ids.gpAdmobBannerID, "b");
    EXPECT_EQ(file.ids.gpSecondNetworkInterstitialID, "Interstitial_Android");
    EXPECT_EQ(file.ids.gpSecondNetworkRewardID, "Rewarded_Android");
    EXPECT_FALSE(file.isSecondNetworkTestMode);
}

TEST_F(AdSettings, MissingOrBadFileLogsOnceAndLeavesEveryIdentifierEmpty) {
    // A directory in the file's place reads as an error, not as an exception.
    std::filesystem::create_directories(dir / "folder.json");
    for (const auto& path : {dir / "absent.json", dir / "folder.json", write("{ not json"),
                             write(R"({"gpAdmobBannerID": 3})")}) {
        // Cleared on each pass, so the count below covers this load alone.
        captured->clear();
        const auto file = AdSetting::load(path, log);
        EXPECT_EQ(captured->lines().size(), 1u) << path;
        EXPECT_TRUE(file.ids.gpAdmobBannerID.empty());
        // A failed load does not keep the default placement names, unlike a readable file that
        // merely omits them.
        EXPECT_TRUE(file.ids.gpSecondNetworkInterstitialID.empty());
        EXPECT_TRUE(file.ids.gpSecondNetworkRewardID.empty());
        EXPECT_TRUE(file.SceneName.empty());
    }
}

TEST_F(AdSettings, ServiceReadsItsFileAtCreation) {
    write(R"({"gpSecondNetworkGameID": "g", "gpSecondNetworkRewardID": "R_Test",
              "isSecondNetworkTestMode": true, "SceneName": "MainMenu"})");
    addServices(noConsent());
    MainAdsManager* ads = nullptr;
    {
        engine::Scene::BuildScope build(scene());
        ads = &scene().create("AdsManager").add<MainAdsManager>();
        // The directory is set before the build scope closes. The settings are checked right after
        // it, before a frame has run, so they cannot come from a later start step.
        ads->assetDirectory = dir;
    }
    EXPECT_EQ(ads->SceneName, "MainMenu");
    EXPECT_TRUE(ads->isSecondNetworkTestMode);
    frames(5);
    EXPECT_TRUE(network->testMode());
    EXPECT_EQ(network->gameId(), "g");
    EXPECT_TRUE(network->isLoaded("R_Test"));
    EXPECT_TRUE(network->isLoaded("Interstitial_Android"));  // the default placement
}

TEST_F(AdSettings, EmptyIdentifiersAreAnsweredWithLoadFailures) {
    addServices(noConsent());
    MainAdsManager* ads = nullptr;
    {
        engine::Scene::BuildScope build(scene());
        ads = &scene().create("AdsManager").add<MainAdsManager>();
        ads->assetDirectory = dir / "missing";
    }
    frames(2);
    // The interstitial has to be requested, while the second network's failure comes from the
    // service's own start.
    ads->LoadADMOBINTERTIAL();
    runFor(0.3);
    EXPECT_TRUE(captured->contains(
        " admobInterstitial ad failed to load an ad with error : Invalid ad unit id"));
    EXPECT_TRUE(captured->contains("Second network initialization failed: InvalidArgument"));
}

}  // namespace
}  // namespace ads_testing
