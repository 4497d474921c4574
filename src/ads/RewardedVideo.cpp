/*
 * Stores the grant on the ad service first, then requests the show.
 */
#include "ads/RewardedVideo.h"

#include <utility>

#include "ads/MainAdsManager.h"

namespace game {

void playRewardedVideo(engine::Component& owner, std::function<void()> grant) {
    MainAdsManager* ads = MainAdsManager::findInstance(owner.runtime());
    if (!ads) return;
    // Captures a lifetime token because the owner may be destroyed before the reward arrives.
    ads->setRewardHandOff([alive = owner.lifetimeToken(), grant = std::move(grant)] {
        if (!alive.expired()) grant();
    });
    ads->ShowAdmobRewardedAd();
}

}  // namespace game
