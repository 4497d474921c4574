// The one ad service of the process, reached through MainAdsManager::Instance. Callers only fire
// requests and never wait for an answer; with no service alive a request is simply skipped.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace game {

class MainAdsManager : public engine::Behaviour<MainAdsManager> {
public:
    static inline MainAdsManager* Instance = nullptr;

    void awake() override;
    void onDestroy() override;

    void LoadADMOBINTERTIAL();
    void LoadAdRECBANNER();
    void LoadAdBannerSmall();
    void LoadAdAPPOPEN();
    void ShowAdmobSmallBanner();
    void ShowAdmobRECBanner();
    void HideAdmobRECBanner();
    void ShowAdMOBINTERRIAL();
    void ShowAdAPPOPEN();
    void ResetConsent();

    // The requests made so far, by operation name, oldest first.
    const std::vector<std::string>& requests() const { return requests_; }

private:
    void request(const char* name);
    std::vector<std::string> requests_;
};

// Fires `call` on the ad service if one exists: `withAds(&MainAdsManager::ShowAdmobSmallBanner)`.
inline void withAds(void (MainAdsManager::*call)()) {
    if (MainAdsManager::Instance) (MainAdsManager::Instance->*call)();
}

}  // namespace game
