// A house-ads banner view: where it sits, whether it is on screen and which card it holds. Loads
// and events go through the SDK.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/ads/BannerPlacement.h"
#include "platform/ads/BannerView.h"
#include "platform/ads/HouseAdCard.h"

namespace engine {

class HouseAdsSdk;

class HouseBannerView final : public BannerView {
public:
    HouseBannerView(HouseAdsSdk& sdk, std::uint64_t id, std::string adUnitId, AdSize size,
                    AdPosition position);
    ~HouseBannerView() override;

    void loadAd(const AdRequest& request) override;
    void show() override;
    void hide() override;
    void destroy() override;
    std::optional<ResponseInfo> responseInfo() const override;

    bool visible() const { return visible_; }
    AdSize size() const { return size_; }
    AdPosition position() const { return position_; }
    const std::optional<HouseAdFill>& fill() const { return fill_; }

private:
    friend class HouseAdsSdk;

    HouseAdsSdk* sdk() const;
    // A new card replaces the old one and earns its own impression.
    void setFill(HouseAdFill fill);

    HouseAdsSdk* sdk_;
    std::weak_ptr<const int> sdkAlive_;
    std::uint64_t id_;
    std::string adUnitId_;
    AdSize size_;
    AdPosition position_;
    // Like a real SDK, a new view is on screen until hidden.
    bool visible_ = true;
    bool destroyed_ = false;
    bool impressed_ = false;
    std::optional<HouseAdFill> fill_;
};

}  // namespace engine
