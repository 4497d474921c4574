/*
 * Copies the state of the ad and consent services onto UI panels, and passes the player's button
 * presses back to those services. The services own what is showing: each late update reads them
 * afresh and shows, hides or fills the panels to match. Apart from the panels, the state kept here
 * is the time at which the second network's card was first seen, which drives both its countdown
 * and the decision between a completed and a skipped view. A missing service counts as having
 * nothing to show.
 */
#include "ads/AdScreens.h"

#include <cmath>
#include <string>

#include "ads/MainAdsManager.h"
#include "platform/ads/ConsentController.h"
#include "platform/ads/HouseAdsSdk.h"
#include "platform/ads/SecondNetworkHouseAds.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Text.h"

namespace game {
namespace {

using engine::setText;

// The second network's placements are told apart by the service's own settings.
bool isRewardPlacement(engine::SceneObject& self, const std::string& placement) {
    // Looks for the settings on this same object; without them every placement counts as
    // unrewarded.
    const auto* ads = self.get<MainAdsManager>();
    return ads && placement == ads->adSettings.gpSecondNetworkRewardID;
}

// The rectangle banner is narrow for its height: its card is set in short lines. The limit is
// in characters, as the game code has no font metrics; 24 bold characters at the banner's
// size stay well inside its 450 pixels.
constexpr std::size_t kRectangleLineChars = 24;

// `text` broken at spaces into lines of at most `limit` characters (a longer word keeps a line
// of its own).
std::string wrapWords(const std::string& text, std::size_t limit) {
    std::string out;
    std::size_t lineLength = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find(' ', start);
        if (end == std::string::npos) end = text.size();
        const std::size_t word = end - start;
        // Empty words come from leading or repeated spaces; skipping them folds such runs into a
        // single separator.
        if (word > 0) {
            // The extra 1 is the space that would join the word. With a limit of 24, "More stunts,
            // more tracks, more cars." breaks after "More stunts, more" (17), since adding "
            // tracks," would make 25. An empty line takes a word of any length.
            if (lineLength > 0 && lineLength + 1 + word > limit) {
                out += '\n';
                lineLength = 0;
            } else if (lineLength > 0) {
                out += ' ';
                ++lineLength;
            }
            out.append(text, start, word);
            lineLength += word;
        }
        start = end + 1;
    }
    return out;
}

}  // namespace

void AdScreens::start() {
    lateUpdate();
}

void AdScreens::lateUpdate() {
    mirrorConsent();
    mirrorFullScreen();
    mirrorBanners();
}

void AdScreens::mirrorConsent() {
    auto* consent = runtime().service<engine::LocalConsentController>();
    engine::show(consentPanel, consent && consent->formShowing());
}

void AdScreens::mirrorFullScreen() {
    auto* sdk = runtime().service<engine::HouseAdsSdk>();
    auto* network = runtime().service<engine::SecondNetworkHouseAds>();
    const double now = runtime().clock().realtimeSinceStartup();

    // The first SDK takes precedence: while it has an ad up, the second network is not consulted
    // and its timer is cleared.
    if (const auto shown = sdk ? sdk->shownAd() : std::nullopt) {
        secondNetworkShownAt_ = -1.0;
        engine::show(fullScreenPanel, true);
        setText(adTitle, shown->card.name);
        setText(adTagline, shown->card.tagline);
        setText(adCountdown, !shown->rewarded      ? std::string("AD")
                             : shown->rewardEarned ? std::string("REWARD EARNED")
                                                   : std::string("WATCH TO EARN YOUR REWARD"));
        return;
    }
    const auto placement = network ? network->shownPlacement() : std::nullopt;
    if (!placement) {
        // A negative time means that no card is being timed, so the next placement starts its own
        // countdown.
        secondNetworkShownAt_ = -1.0;
        engine::show(fullScreenPanel, false);
        return;
    }
    // Stamped only on the first pass that sees the placement; doing it on every pass would hold
    // the countdown at its start.
    if (secondNetworkShownAt_ < 0.0) secondNetworkShownAt_ = now;
    engine::show(fullScreenPanel, true);
    setText(adTitle, "Skyway Stunts");
    setText(adTagline, "More stunts, more tracks, more cars.");
    const bool rewarded = isRewardPlacement(object(), *placement);
    const double left = kRewardedSeconds - (now - secondNetworkShownAt_);
    setText(adCountdown, !rewarded ? std::string("AD")
                         : left > 0.0
                             ? "REWARD IN " + std::to_string(static_cast<int>(std::ceil(left)))
                             : std::string("REWARD EARNED"));
}

void AdScreens::mirrorBanners() {
    auto* sdk = runtime().service<engine::HouseAdsSdk>();
    bool small = false;
    bool rect = false;
    if (sdk) {
        // There is one panel for the small size and one for all others, so if several banners
        // share a panel the last one listed supplies its text.
        for (const auto& banner : sdk->visibleBanners()) {
            if (banner.size == engine::AdSize::Banner) {
                small = true;
                setText(smallBannerText, banner.card.name + "\n" + banner.card.tagline);
            } else {
                rect = true;
                setText(rectBannerText, wrapWords(banner.card.name, kRectangleLineChars) + "\n\n" +
                                            wrapWords(banner.card.tagline, kRectangleLineChars));
            }
        }
    }
    engine::show(smallBanner, small);
    engine::show(rectBanner, rect);
}

void AdScreens::acceptConsent() {
    if (auto* consent = runtime().service<engine::LocalConsentController>()) consent->accept();
    // Refreshes the panel at once and does not wait for the next late update.
    mirrorConsent();
}

void AdScreens::declineConsent() {
    if (auto* consent = runtime().service<engine::LocalConsentController>()) consent->decline();
    mirrorConsent();
}

void AdScreens::closeAd() {
    auto* sdk = runtime().service<engine::HouseAdsSdk>();
    // Asks the services in the same order as `mirrorFullScreen`, so the close reaches the card
    // that is on screen.
    if (sdk && sdk->shownAd()) {
        sdk->closeShownAd();
    } else if (auto* network = runtime().service<engine::SecondNetworkHouseAds>();
               network && network->shownPlacement()) {
        const bool rewarded = isRewardPlacement(object(), *network->shownPlacement());
        // A card that was never timed counts as shown for 0 seconds, so a rewarded one closed then
        // is reported as skipped. An unrewarded card is reported as completed however soon it is
        // closed.
        const double shownFor =
            secondNetworkShownAt_ < 0.0
                ? 0.0
                : runtime().clock().realtimeSinceStartup() - secondNetworkShownAt_;
        // A rewarded card closed before its time is a skip: the network reports no reward.
        network->finishShownAd(rewarded && shownFor < kRewardedSeconds
                                   ? engine::SecondNetworkCompletionState::Skipped
                                   : engine::SecondNetworkCompletionState::Completed);
    }
    // Hides the panel right away, or fills it with whatever a service shows next.
    mirrorFullScreen();
}

void AdScreens::clickAd() {
    auto* sdk = runtime().service<engine::HouseAdsSdk>();
    if (sdk && sdk->shownAd()) {
        sdk->clickShownAd();
    } else if (auto* network = runtime().service<engine::SecondNetworkHouseAds>()) {
        network->clickShownAd();
    }
}

}  // namespace game
