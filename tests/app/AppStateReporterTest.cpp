// Window focus reaches the ad service as the app leaving and coming back.
#include "ads/MainAdsManagerFixture.h"
#include "app/AppStateReporter.h"

namespace ads_testing {
namespace {

class AppStateReporterTest : public MainAdsManagerFixture {};

TEST_F(AppStateReporterTest, TheFirstFocusIsNoReturnAComebackShowsTheAppOpenAd) {
    addServices(noConsent());
    MainAdsManager& ads = createService();
    frames(1);
    ads.LoadAdAPPOPEN();
    runFor(0.3);
    const auto focus = app::appStateReporter(*runtime);

    focus(true);  // the window has just opened
    frames(1);
    EXPECT_FALSE(sdk->shownAd());

    focus(false);
    frames(1);
    EXPECT_FALSE(sdk->shownAd());
    focus(true);
    frames(2);
    EXPECT_TRUE(sdk->shownAd());
    EXPECT_TRUE(captured->contains("Showing app open ad."));
}

TEST_F(AppStateReporterTest, WithoutAnAdServiceFocusChangesDoNothing) {
    addServices(noConsent());
    const auto focus = app::appStateReporter(*runtime);
    focus(false);
    focus(true);
    frames(2);
    EXPECT_FALSE(sdk->shownAd());
    EXPECT_FALSE(captured->contains("App open ad is not ready yet."));
}

}  // namespace
}  // namespace ads_testing
