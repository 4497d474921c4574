// A banner ad view: created hidden or shown at a fixed place, filled by loadAd, reused for later
// loads. Its events are set by the owner and raised by the SDK on the main thread.
#pragma once

#include <functional>
#include <optional>

#include "platform/ads/AdValues.h"

namespace engine {

class BannerView {
public:
    BannerView() = default;
    BannerView(const BannerView&) = delete;
    BannerView& operator=(const BannerView&) = delete;
    virtual ~BannerView() = default;

    virtual void loadAd(const AdRequest& request) = 0;
    virtual void show() = 0;
    virtual void hide() = 0;
    // Removes the view from the screen for good; it raises no events afterwards.
    virtual void destroy() = 0;
    virtual std::optional<ResponseInfo> responseInfo() const = 0;

    std::function<void()> onBannerAdLoaded;
    std::function<void(AdError)> onBannerAdLoadFailed;
    std::function<void(AdValue)> onAdPaid;
    std::function<void()> onAdImpressionRecorded;
    std::function<void()> onAdClicked;
    std::function<void()> onAdFullScreenContentOpened;
    std::function<void()> onAdFullScreenContentClosed;
};

}  // namespace engine
