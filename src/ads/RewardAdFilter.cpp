#include "ads/RewardAdFilter.h"

namespace game {

void RewardAdFilter::awake() {
    // The first one stays registered; later copies leave it in place.
    if (!Instance) Instance = this;
}

void RewardAdFilter::onDestroy() {
    if (Instance == this) Instance = nullptr;
}

}  // namespace game
