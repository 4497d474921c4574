/*
 * Passes each button press to the ad service that findInstance returns; without one, nothing
 * happens.
 */
#include "ads/TestAds.h"

#include "ads/MainAdsManager.h"

namespace game {

void TestAds::showad() {
    auto* ads = MainAdsManager::findInstance(runtime());
    if (!ads) return;
    ads->ShowAdmobSmallBanner();
    ads->ShowAdMOBINTERRIAL();
}

void TestAds::Reset() {
    if (auto* ads = MainAdsManager::findInstance(runtime())) ads->ResetConsent();
}

}  // namespace game
