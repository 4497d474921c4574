// The ad unit identifiers of one build, read from assets/ads.json when the ad service is created.
#pragma once

#include <filesystem>
#include <string>

namespace engine {
class Log;
}

namespace game {

struct AdSettingFile;

struct AdSetting {
    std::string AdmobAppID;
    std::string gpAdmobBannerID;
    std::string gpAdmobBannerIDlarge;
    std::string gpAdmobInterstitialID1;
    std::string gpAdmobRewardedVideoID;
    std::string gpAdmobrewardedinitID;
    std::string gpAdmobAppOpenID;
    std::string gpSecondNetworkGameID;
    std::string gpSecondNetworkInterstitialID = "Interstitial_Android";
    std::string gpSecondNetworkRewardID = "Rewarded_Android";

    // A missing or unreadable file logs one line and leaves every identifier empty, so the ad
    // networks answer each load with a failure instead of the game stopping.
    static AdSettingFile load(const std::filesystem::path& path, engine::Log& log);
};

// Everything ads.json carries: the identifiers plus the two values the service takes directly.
struct AdSettingFile {
    AdSetting ids;
    std::string SceneName;
    bool isSecondNetworkTestMode = false;
};

}  // namespace game
