/*
 * Ties the rectangle banner to this component being enabled or disabled; without an ad service
 * both callbacks do nothing.
 */
#include "ads/largebannercontrol.h"

#include "ads/MainAdsManager.h"

namespace game {

void largebannercontrol::onEnable() {
    if (auto* ads = MainAdsManager::findInstance(runtime())) ads->ShowAdmobRECBanner();
}

void largebannercontrol::onDisable() {
    if (auto* ads = MainAdsManager::findInstance(runtime())) ads->HideAdmobRECBanner();
}

}  // namespace game
