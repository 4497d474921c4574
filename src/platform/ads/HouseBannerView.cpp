/*
 * Keeps a banner's visibility and card, and leaves loading and events to the SDK, which finds the
 * view by id. A load ends in setFill(), and the card's impression is raised once the view is both
 * filled and visible.
 */
#include "platform/ads/HouseBannerView.h"

#include "platform/ads/HouseAdsSdk.h"

namespace engine {

HouseBannerView::HouseBannerView(HouseAdsSdk& sdk, std::uint64_t id, std::string adUnitId,
                                 AdSize size, AdPosition position)
    : sdk_(&sdk),
      sdkAlive_(sdk.alive_),
      id_(id),
      adUnitId_(std::move(adUnitId)),
      size_(size),
      position_(position) {}

HouseBannerView::~HouseBannerView() {
    destroy();
}

HouseAdsSdk* HouseBannerView::sdk() const {
    // The view may outlive the SDK, so callers must check for null.
    return sdkAlive_.expired() ? nullptr : sdk_;
}

void HouseBannerView::loadAd(const AdRequest&) {
    if (destroyed_) return;
    if (auto* s = sdk()) s->loadBanner(id_, adUnitId_);
}

void HouseBannerView::show() {
    if (destroyed_) return;
    visible_ = true;
    // Hiding and showing the same card again doesn't count twice; setFill() clears the flag for
    // the next card.
    if (fill_ && !impressed_) {
        impressed_ = true;
        if (auto* s = sdk()) s->bannerImpression(id_);
    }
}

void HouseBannerView::hide() {
    visible_ = false;
}

void HouseBannerView::destroy() {
    if (destroyed_) return;
    destroyed_ = true;
    visible_ = false;
    if (auto* s = sdk()) s->forgetBanner(id_);
}

std::optional<ResponseInfo> HouseBannerView::responseInfo() const {
    if (!fill_) return std::nullopt;
    return fill_->info;
}

void HouseBannerView::setFill(HouseAdFill fill) {
    fill_ = std::move(fill);
    impressed_ = false;
}

}  // namespace engine
