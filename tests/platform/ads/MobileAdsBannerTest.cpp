// House banner views: loading into a view, what is on screen, and destroying it.
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/ads/HouseAdsSdk.h"
#include "platform/ads/MobileAdsFixture.h"
#include "platform/core/MainThreadQueue.h"

namespace {

using engine::AdPosition;
using engine::AdSize;
using engine::HouseAdsSdk;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// All views made by a test report into the same lists, so events shows the order across views as
// well as within one.
class MobileAdsBannerTest : public mobile_ads_test::MobileAdsFixture {
protected:
    // Loads take 0.2 s, so running for 0.3 s completes one, and nothing has arrived right after
    // loadAd.
    void SetUp() override { sdk = &addSdk({.loadLatency = 0.2}); }

    // The handlers are attached before any load starts, so no event can be missed. They write into
    // the fixture, which outlives the views held by its tests.
    std::unique_ptr<engine::BannerView> banner(const std::string& unit = "banner",
                                               AdSize size = AdSize::Banner,
                                               AdPosition position = AdPosition::Top) {
        auto view = sdk->createBannerView(unit, size, position);
        view->onBannerAdLoaded = [this] { events.push_back("loaded"); };
        view->onBannerAdLoadFailed = [this](engine::AdError e) {
            events.push_back("failed");
            errors.push_back(e);
        };
        view->onAdImpressionRecorded = [this] { events.push_back("impression"); };
        view->onAdPaid = [this](engine::AdValue) { events.push_back("paid"); };
        return view;
    }

    HouseAdsSdk* sdk = nullptr;
    std::vector<std::string> events;
    std::vector<engine::AdError> errors;
};

TEST_F(MobileAdsBannerTest, LoadedViewShowsAndHidesItsCard) {
    auto view = banner("rect", AdSize::MediumRectangle, AdPosition::BottomLeft);
    // Hidden before loading, the view still loads its ad but earns no impression until it is first
    // shown.
    view->hide();
    view->loadAd({});
    EXPECT_THAT(events, IsEmpty());
    EXPECT_FALSE(view->responseInfo());
    runFor(0.3);
    EXPECT_THAT(events, ElementsAre("loaded"));
    ASSERT_TRUE(view->responseInfo());
    EXPECT_FALSE(view->responseInfo()->toString().empty());
    EXPECT_THAT(sdk->visibleBanners(), IsEmpty()) << "a hidden view is not drawn";

    view->show();
    const auto shown = sdk->visibleBanners();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].size, AdSize::MediumRectangle);
    EXPECT_EQ(shown[0].position, AdPosition::BottomLeft);
    EXPECT_EQ(shown[0].card.name, view->responseInfo()->creative);
    // The impression and the payment are raised in a frame after the view appears, not inside
    // show().
    frames(1);
    EXPECT_THAT(events, ElementsAre("loaded", "impression", "paid"));

    view->hide();
    EXPECT_THAT(sdk->visibleBanners(), IsEmpty());
    view->show();
    frames(1);
    EXPECT_EQ(sdk->visibleBanners().size(), 1u);
    EXPECT_THAT(events, ElementsAre("loaded", "impression", "paid")) << "one impression per ad";
}

// Impressions are counted for each loaded ad, not for each view. Hiding and showing the same ad
// adds none, while a second load brings a full new set of events.
TEST_F(MobileAdsBannerTest, ReloadIntoTheSameViewEarnsANewImpression) {
    auto view = banner();
    view->loadAd({});
    runFor(0.3);
    view->loadAd({});
    runFor(0.3);
    EXPECT_THAT(events,
                ElementsAre("loaded", "impression", "paid", "loaded", "impression", "paid"));
}

// A bad request is reported like any other load failure, through the handler and after the load
// call has returned. The view is left without a response and draws nothing.
TEST_F(MobileAdsBannerTest, EmptyAdUnitFailsToLoad) {
    auto view = banner("");
    view->loadAd({});
    runFor(0.3);
    EXPECT_THAT(events, ElementsAre("failed"));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].code, HouseAdsSdk::kInvalidRequest);
    EXPECT_FALSE(view->responseInfo());
    EXPECT_THAT(sdk->visibleBanners(), IsEmpty());
}

TEST_F(MobileAdsBannerTest, DestroyedViewLeavesTheScreenAndRaisesNothing) {
    auto loadedView = banner();
    loadedView->loadAd({});
    runFor(0.3);
    // Drops the events of the finished load, so whatever is in the list at the end came after the
    // views were destroyed.
    events.clear();
    auto pendingView = banner();
    pendingView->loadAd({});

    // One view is on screen and the other is still loading. The first must vanish at once, and a
    // later show() must not bring it back.
    loadedView->destroy();
    pendingView->destroy();
    loadedView->show();
    EXPECT_THAT(sdk->visibleBanners(), IsEmpty());
    // Runs past the 0.2 s latency, so the pending load would have reported by now had it survived.
    runFor(0.5);
    EXPECT_THAT(events, IsEmpty());
}

TEST_F(MobileAdsBannerTest, ViewMayOutliveTheSdk) {
    // Declared first so that it is destroyed last: the SDK is handed a reference to it.
    engine::MainThreadQueue queue;
    auto other = std::make_unique<HouseAdsSdk>(queue);
    auto view = other->createBannerView("banner", AdSize::Banner, AdPosition::Top);
    view->loadAd({});
    // The view is left with a load under way and no SDK behind it. Every later call on it must do
    // nothing, and draining the queue must not reach for the destroyed SDK.
    other.reset();
    view->show();
    view->loadAd({});
    view->destroy();
    queue.drain();
    EXPECT_FALSE(view->responseInfo());
}

}  // namespace
