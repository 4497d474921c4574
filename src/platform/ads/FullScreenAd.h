// The full-screen ad formats the game shows: interstitial, rewarded and app-open. A loaded ad is
// shown once; its events are set by the owner and raised by the SDK on the main thread.
#pragma once

#include <functional>
#include <optional>

#include "platform/ads/AdValues.h"

namespace engine {

using RewardCallback = std::function<void(Reward)>;

class FullScreenAd {
public:
    virtual ~FullScreenAd() = default;

    virtual bool canShow() const = 0;
    // Releases the ad; it raises no events afterwards.
    virtual void destroy() = 0;
    virtual std::optional<ResponseInfo> responseInfo() const = 0;

    std::function<void(AdValue)> onAdPaid;
    std::function<void()> onAdImpressionRecorded;
    std::function<void()> onAdClicked;
    std::function<void()> onAdFullScreenContentOpened;
    std::function<void()> onAdFullScreenContentClosed;
    std::function<void(AdError)> onAdFullScreenContentFailed;

protected:
    FullScreenAd() = default;
    FullScreenAd(const FullScreenAd&) = delete;
    FullScreenAd& operator=(const FullScreenAd&) = delete;

    // One show path for all three formats; only the rewarded one passes a reward callback.
    virtual void present(RewardCallback onReward) = 0;
};

class InterstitialAd : public FullScreenAd {
public:
    void show() { present({}); }
};

class RewardedAd : public FullScreenAd {
public:
    // `onReward` runs once the user has watched the ad through; not when closed early.
    void show(RewardCallback onReward) { present(std::move(onReward)); }
};

class AppOpenAd : public FullScreenAd {
public:
    void show() { present({}); }
};

}  // namespace engine
