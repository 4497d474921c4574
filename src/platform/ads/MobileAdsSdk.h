// What the game's ad service needs of a mobile ads SDK. The house-ads stand-in or a real SDK sits
// behind it; every callback and event runs later on the main thread, never inside the call.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/ads/AdValues.h"
#include "platform/ads/BannerPlacement.h"
#include "platform/ads/BannerView.h"
#include "platform/ads/FullScreenAd.h"
#include "platform/core/Runtime.h"

namespace engine {

// Receives the ad or the error; a broken SDK may hand over neither, and callers check for that.
template <class Ad>
using AdLoadCallback = std::function<void(std::unique_ptr<Ad>, std::optional<AdError>)>;

class MobileAdsSdk : public RuntimeService {
public:
    // Set before anything else: ad events are raised on the game's main thread.
    virtual void setRaiseAdEventsOnMainThread(bool onMainThread) = 0;
    virtual bool raiseAdEventsOnMainThread() const = 0;

    // The callback receives no status when initialisation failed.
    virtual void initialize(std::function<void(std::optional<InitializationStatus>)> callback) = 0;

    virtual std::unique_ptr<BannerView> createBannerView(const std::string& adUnitId, AdSize size,
                                                         AdPosition position) = 0;
    virtual void loadInterstitial(const std::string& adUnitId, const AdRequest& request,
                                  AdLoadCallback<InterstitialAd> callback) = 0;
    virtual void loadRewarded(const std::string& adUnitId, const AdRequest& request,
                              AdLoadCallback<RewardedAd> callback) = 0;
    virtual void loadAppOpen(const std::string& adUnitId, const AdRequest& request,
                             AdLoadCallback<AppOpenAd> callback) = 0;
};

}  // namespace engine
