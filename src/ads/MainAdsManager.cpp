#include "ads/MainAdsManager.h"

#include "platform/core/Log.h"

namespace game {

void MainAdsManager::awake() { Instance = this; }

void MainAdsManager::onDestroy() {
    if (Instance == this) Instance = nullptr;
}

void MainAdsManager::request(const char* name) {
    requests_.emplace_back(name);
    log().debug(std::string("Ad request: ") + name);
}

void MainAdsManager::LoadADMOBINTERTIAL() { request("LoadADMOBINTERTIAL"); }
void MainAdsManager::LoadAdRECBANNER() { request("LoadAdRECBANNER"); }
void MainAdsManager::LoadAdBannerSmall() { request("LoadAdBannerSmall"); }
void MainAdsManager::LoadAdAPPOPEN() { request("LoadAdAPPOPEN"); }
void MainAdsManager::ShowAdmobSmallBanner() { request("ShowAdmobSmallBanner"); }
void MainAdsManager::ShowAdmobRECBanner() { request("ShowAdmobRECBanner"); }
void MainAdsManager::HideAdmobRECBanner() { request("HideAdmobRECBanner"); }
void MainAdsManager::ShowAdMOBINTERRIAL() { request("ShowAdMOBINTERRIAL"); }
void MainAdsManager::ShowAdAPPOPEN() { request("ShowAdAPPOPEN"); }
void MainAdsManager::ResetConsent() { request("ResetConsent"); }

}  // namespace game
