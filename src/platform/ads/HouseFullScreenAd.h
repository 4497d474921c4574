// One house-ads full-screen ad of any format: it holds its card and whether it was shown, and
// leaves showing and the events to the SDK.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <type_traits>

#include "platform/ads/HouseAdsSdk.h"

namespace engine {

template <class Format>
class HouseFullScreenAd final : public Format {
public:
    HouseFullScreenAd(HouseAdsSdk& sdk, std::uint64_t id, HouseAdFill fill)
        : sdk_(&sdk), sdkAlive_(sdk.alive_), id_(id), fill_(std::move(fill)) {}
    ~HouseFullScreenAd() override { destroy(); }

    bool canShow() const override { return !destroyed_ && !shown_; }
    void destroy() override {
        if (destroyed_) return;
        destroyed_ = true;
        if (!sdkAlive_.expired()) sdk_->forgetFullScreen(id_);
    }
    std::optional<ResponseInfo> responseInfo() const override { return fill_.info; }

private:
    void present(RewardCallback onReward) override {
        // Without the SDK nothing could raise even the failure.
        if (sdkAlive_.expired()) return;
        constexpr bool sceneBound = !std::is_same_v<Format, AppOpenAd>;
        if (sdk_->present(id_, fill_.card, canShow(), std::move(onReward), sceneBound))
            shown_ = true;
    }

    HouseAdsSdk* sdk_;
    std::weak_ptr<const int> sdkAlive_;
    std::uint64_t id_;
    HouseAdFill fill_;
    bool shown_ = false;
    bool destroyed_ = false;
};

}  // namespace engine
