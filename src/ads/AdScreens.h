// The ad screens the game draws itself: the consent form, the full-screen house ad with its
// close button, and the two banners. Each frame they mirror what the ad stand-ins have on
// screen; their buttons answer the form and close or click the ad.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class SceneObject;
class Text;
}  // namespace engine

namespace game {

class AdScreens : public engine::Behaviour<AdScreens> {
public:
    using Object = engine::Ref<engine::SceneObject>;

    // A rewarded card of the second network pays out once it has been up this long.
    static constexpr double kRewardedSeconds = 5.0;

    Object consentPanel;
    Object fullScreenPanel;
    engine::Ref<engine::Text> adTitle;
    engine::Ref<engine::Text> adTagline;
    engine::Ref<engine::Text> adCountdown;
    Object smallBanner;
    engine::Ref<engine::Text> smallBannerText;
    Object rectBanner;
    engine::Ref<engine::Text> rectBannerText;

    void start() override;
    void lateUpdate() override;

    void acceptConsent();
    void declineConsent();
    void closeAd();
    void clickAd();

    static constexpr auto operations =
        engine::operations(engine::operation("acceptConsent", &AdScreens::acceptConsent),
                           engine::operation("declineConsent", &AdScreens::declineConsent),
                           engine::operation("closeAd", &AdScreens::closeAd),
                           engine::operation("clickAd", &AdScreens::clickAd));

private:
    void mirrorConsent();
    void mirrorFullScreen();
    void mirrorBanners();

    // When the second network's card went up, in real time; it has no clock of its own.
    double secondNetworkShownAt_ = -1.0;
};

}  // namespace game
