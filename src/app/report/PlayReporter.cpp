/*
 * Writes a run's events to the stream by comparing, on each render, the current state with what
 * was last told. The scene is looked at first, then ads, analytics and finally the level, so a new
 * scene's line comes before its level's start. The level part belongs to the front-end's subclass,
 * which uses the shared helpers here for the driver and the result.
 */
#include "app/report/PlayReporter.h"

#include <ostream>

#include "app/report/GarageFlowReporter.h"
#include "app/report/MainFlowReporter.h"
#include "app/report/ReportLines.h"
#include "gameplay/DriveHud.h"
#include "platform/ads/HouseAdsSdk.h"
#include "platform/ads/SecondNetworkHouseAds.h"
#include "platform/analytics/LocalAnalytics.h"
#include "platform/core/SceneObject.h"
#include "platform/vehicle/Autopilot.h"

namespace app::report {

void PlayReporter::render(engine::Runtime& runtime) {
    watchScene(runtime);
    watchAds(runtime);
    watchAnalytics(runtime);
    watchLevel(runtime);
}

void PlayReporter::tell(const std::string& lines) {
    out_ << lines;
}

void PlayReporter::tellResult(bool won, int reward, int cash, const game::DriveHud* clock) {
    // The reward is passed on only for a win, and the time only when there is a clock; otherwise
    // those lines are left out.
    tell(resultLines(won ? Outcome::Win : Outcome::Fail, won ? std::optional(reward) : std::nullopt,
                     cash, clock ? std::optional(clock->elapsed()) : std::nullopt));
}

void PlayReporter::watchDriver(const engine::SceneObject* car) {
    const auto* autopilot = car ? car->get<engine::Autopilot>() : nullptr;
    // An autopilot that is present but disabled is not remembered, so it is told later, when it is
    // switched on. The same one is not told twice in a row.
    if (!autopilot || !autopilot->enabled() || autopilot == autopilot_.get()) return;
    autopilot_ = autopilot;
    tell(autopilotLine(autopilot->follower().route().size()));
}

void PlayReporter::watchScene(engine::Runtime& runtime) {
    const std::string& name = runtime.activeScene().name();
    // Compares names only, so loading the same scene again tells nothing.
    if (name == scene_) return;
    scene_ = name;
    tell(sceneLine(name));
}

void PlayReporter::watchAds(engine::Runtime& runtime) {
    std::string shown;
    if (const auto* sdk = runtime.service<engine::HouseAdsSdk>()) {
        if (const auto ad = sdk->shownAd())
            shown = (ad->rewarded ? "rewarded video: " : "full-screen ad: ") + ad->card.name;
        std::string banners;
        for (const auto& banner : sdk->visibleBanners())
            banners += banner.size == engine::AdSize::Banner ? " small" : " rectangle";
        // The joined sizes act as a fingerprint of what is visible. Hiding the last banner also
        // changes it, and is told as "none".
        if (banners != banners_) {
            banners_ = banners;
            tell(bannersLine(banners));
        }
    }
    // The second network is asked only when the first shows no full-screen ad, so one ad at a time
    // is told.
    if (const auto* network = runtime.service<engine::SecondNetworkHouseAds>();
        network && shown.empty()) {
        if (const auto placement = network->shownPlacement())
            shown = "second network ad: " + *placement;
    }
    if (shown == shownAd_) return;
    // A closed ad is stored as empty without a line, which lets the same ad be told again when it
    // next appears.
    shownAd_ = shown;
    if (!shown.empty()) tell(adLine(shown));
}

void PlayReporter::watchAnalytics(engine::Runtime& runtime) {
    const auto* analytics = runtime.service<engine::LocalAnalytics>();
    if (!analytics) return;
    const auto& events = analytics->events();
    // The index carries over between renders, so each event is told once, including those logged
    // before the first render.
    for (; analyticsSeen_ < events.size(); ++analyticsSeen_)
        tell(analyticsLine(events[analyticsSeen_]));
}

std::unique_ptr<PlayReporter> makeReporter(game::FrontEnd frontEnd, std::ostream& out) {
    if (frontEnd == game::FrontEnd::Garage) return std::make_unique<GarageFlowReporter>(out);
    return std::make_unique<MainFlowReporter>(out);
}

}  // namespace app::report
