// A headless runtime with the house-ads SDK as a service, and recorders for what ads raise.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/ads/HouseAdsSdk.h"
#include "support/RuntimeFixture.h"

namespace mobile_ads_test {

// What one load callback received, and on which thread and frame.
template <class Ad>
struct LoadResult {
    int calls = 0;
    std::unique_ptr<Ad> ad;
    std::optional<engine::AdError> error;
    std::thread::id thread;
    std::int64_t frame = -1;
};

class MobileAdsFixture : public testing_support::RuntimeFixture {
protected:
    engine::HouseAdsSdk& addSdk(engine::HouseAdsOptions options = {}) {
        return runtime->addService(
            std::make_unique<engine::HouseAdsSdk>(runtime->mainThread(), std::move(options)));
    }

    template <class Ad>
    engine::AdLoadCallback<Ad> recordInto(LoadResult<Ad>& result) {
        return [this, &result](std::unique_ptr<Ad> ad, std::optional<engine::AdError> error) {
            ++result.calls;
            result.ad = std::move(ad);
            result.error = std::move(error);
            result.thread = std::this_thread::get_id();
            result.frame = runtime->clock().frameCount();
        };
    }

    std::int64_t frameNow() const { return runtime->clock().frameCount(); }
};

// Appends the name of every event an ad raises, in order.
template <class Ad>
void recordEvents(Ad& ad, std::vector<std::string>& events) {
    ad.onAdPaid = [&events](engine::AdValue) { events.push_back("paid"); };
    ad.onAdImpressionRecorded = [&events] { events.push_back("impression"); };
    ad.onAdClicked = [&events] { events.push_back("clicked"); };
    ad.onAdFullScreenContentOpened = [&events] { events.push_back("opened"); };
    ad.onAdFullScreenContentClosed = [&events] { events.push_back("closed"); };
}

}  // namespace mobile_ads_test
