/*
 * Answers ad loads with promotional cards and runs at most one full-screen card at a time. A load
 * waits in loads_ until advance() has counted down its latency; a card or an error is then picked,
 * and the answer is posted. Ads and banners belong to the caller: the SDK keeps raw pointers by
 * id, which their destroy() removes. Events carry that id and look it up only when they run, so
 * one raised for a destroyed ad is dropped. Time moves only through beginFrame() or advance().
 */
#include "platform/ads/HouseAdsSdk.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "platform/ads/HouseBannerView.h"
#include "platform/ads/HouseFullScreenAd.h"
#include "platform/core/MainThreadQueue.h"

namespace engine {

namespace {

// Runs a copy: a handler may destroy the ad that holds it (the ad service reloads, and so
// destroys, the closed ad from inside its closed event).
template <class... Args, class... Values>
void fire(const std::function<void(Args...)>& handler, Values&&... values) {
    const auto copy = handler;
    if (copy) copy(std::forward<Values>(values)...);
}

}  // namespace

// The seed is read from options_ because the parameter has been moved from by then; this relies on
// options_ being declared before random_.
HouseAdsSdk::HouseAdsSdk(MainThreadQueue& mainThread, Options options)
    : mainThread_(mainThread), options_(std::move(options)), random_(options_.seed) {
    // std::bernoulli_distribution requires a probability within 0..1, so a rate of 1.5 becomes 1.0
    // here.
    options_.fillRate = std::clamp(options_.fillRate, 0.0, 1.0);
}

HouseAdsSdk::~HouseAdsSdk() = default;

void HouseAdsSdk::initialize(std::function<void(std::optional<InitializationStatus>)> callback) {
    InitializationStatus status;
    status.adapters["HouseAds"] = AdapterStatus{true, "Local promotional cards"};
    post([callback = std::move(callback), status] {
        if (callback) callback(status);
    });
}

std::unique_ptr<BannerView> HouseAdsSdk::createBannerView(const std::string& adUnitId, AdSize size,
                                                          AdPosition position) {
    const std::uint64_t id = nextId_++;
    auto view = std::make_unique<HouseBannerView>(*this, id, adUnitId, size, position);
    banners_[id] = view.get();
    return view;
}

void HouseAdsSdk::loadInterstitial(const std::string& adUnitId, const AdRequest&,
                                   AdLoadCallback<InterstitialAd> callback) {
    loadFullScreen<InterstitialAd>(adUnitId, std::move(callback));
}

void HouseAdsSdk::loadRewarded(const std::string& adUnitId, const AdRequest&,
                               AdLoadCallback<RewardedAd> callback) {
    loadFullScreen<RewardedAd>(adUnitId, std::move(callback));
}

void HouseAdsSdk::loadAppOpen(const std::string& adUnitId, const AdRequest&,
                              AdLoadCallback<AppOpenAd> callback) {
    loadFullScreen<AppOpenAd>(adUnitId, std::move(callback));
}

template <class Format>
void HouseAdsSdk::loadFullScreen(const std::string& adUnitId, AdLoadCallback<Format> callback) {
    requestLoad(adUnitId, [this, callback = std::move(callback)](const LoadAnswer& answer) {
        // Without a callback nobody could own the ad, so none is built and no id is used.
        if (!callback) return;
        if (!answer.fill) {
            callback(nullptr, answer.error);
            return;
        }
        const std::uint64_t id = nextId_++;
        auto ad = std::make_unique<HouseFullScreenAd<Format>>(*this, id, *answer.fill);
        // Registered before the callback runs, so a show() made inside it can already raise
        // events. If the callback drops the ad, its destructor removes this entry.
        fullScreen_[id] = ad.get();
        callback(std::move(ad), std::nullopt);
    });
}

void HouseAdsSdk::requestLoad(const std::string& adUnitId,
                              std::function<void(const LoadAnswer&)> answer) {
    // The latency is fixed at the request. Even a latency of 0 waits for the next advance().
    loads_.push_back(PendingLoad{options_.loadLatency, adUnitId, std::move(answer)});
}

HouseAdsSdk::LoadAnswer HouseAdsSdk::decide(const std::string& adUnitId) {
    if (adUnitId.empty()) return {std::nullopt, AdError{kInvalidRequest, "Invalid ad unit id"}};
    // With no cards the test stops before the random draw, and size() - 1 below can't wrap around.
    if (options_.cards.empty() || !std::bernoulli_distribution(options_.fillRate)(random_))
        return {std::nullopt, AdError{kNoFill, "No fill"}};
    std::uniform_int_distribution<std::size_t> pick(0, options_.cards.size() - 1);
    const HouseAdCard& card = options_.cards[pick(random_)];
    // Responses share the counter with ads and banners. If two first loads fall due together they
    // become house-1 and house-2, and their ads then take ids 3 and 4.
    const std::string responseId = "house-" + std::to_string(nextId_++);
    return {HouseAdFill{card, ResponseInfo{responseId, "HouseAds", card.name}}, AdError{}};
}

void HouseAdsSdk::beginFrame(Runtime& runtime) {
    // A scene load takes effect at the end of a frame, so this frame's shows come from the
    // scene seen now.
    scene_ = runtime.scenesLoaded();
    // A card shown before the first frame carries -1. It adopts the first scene seen, or the next
    // line would take that for a scene change and close it.
    if (showing_ && showing_->scene < 0) showing_->scene = scene_;
    // Closing comes before advance(), so a card whose scene has ended can't earn its reward from
    // this frame's time.
    if (showing_ && showing_->sceneBound && showing_->scene != scene_) closeShownAd();
    advance(runtime.clock().unscaledDeltaTime());
}

void HouseAdsSdk::advance(double realSeconds) {
    // Answers are decided in request order so one seed gives one sequence of fills.
    std::vector<PendingLoad> due;
    for (auto& load : loads_)
        load.remaining -= realSeconds;
    // The stable partition keeps request order in both groups. With a latency of 0.5 and frames of
    // 0.2 seconds, a load stands at about 0.3, 0.1 and then -0.1, so it is due on the third frame.
    const auto firstWaiting = std::stable_partition(
        loads_.begin(), loads_.end(), [](const PendingLoad& l) { return l.remaining <= 0.0; });
    std::move(loads_.begin(), firstWaiting, std::back_inserter(due));
    loads_.erase(loads_.begin(), firstWaiting);
    // decide() runs here, while the capture is built, and not when the queued answer runs.
    for (auto& load : due)
        post([this, answer = std::move(load.answer), result = decide(load.adUnitId)] {
            answer(result);
        });

    if (!showing_) return;
    showing_->shownFor += realSeconds;
    // The reward is tested before the automatic close, so when one step reaches both limits the
    // reward is queued ahead of the closed event. rewardEarned keeps it to a single payout.
    if (showing_->onReward && !showing_->rewardEarned &&
        showing_->shownFor >= options_.rewardedLength) {
        showing_->rewardEarned = true;
        // The callback is copied because showing_ may be reset before the queue runs. The ad
        // itself goes unused, but it must still be registered for the reward to be paid.
        raiseOnFullScreen(showing_->id, [onReward = showing_->onReward, reward = options_.reward](
                                            FullScreenAd&) { onReward(reward); });
    }
    if (options_.autoCloseAfter > 0.0 && showing_->shownFor >= options_.autoCloseAfter)
        closeShownAd();
}

std::optional<ShownHouseAd> HouseAdsSdk::shownAd() const {
    if (!showing_) return std::nullopt;
    return ShownHouseAd{showing_->card, static_cast<bool>(showing_->onReward),
                        showing_->rewardEarned};
}

void HouseAdsSdk::closeShownAd() {
    if (!showing_) return;
    const std::uint64_t id = showing_->id;
    // The slot is freed at once and only the event is queued, so a second close does nothing and
    // another ad may be shown before the closed event runs.
    showing_.reset();
    raiseOnFullScreen(id, [](FullScreenAd& ad) { fire(ad.onAdFullScreenContentClosed); });
}

void HouseAdsSdk::clickShownAd() {
    if (!showing_) return;
    raiseOnFullScreen(showing_->id, [](FullScreenAd& ad) { fire(ad.onAdClicked); });
}

std::vector<VisibleHouseBanner> HouseAdsSdk::visibleBanners() const {
    std::vector<VisibleHouseBanner> visible;
    for (const auto& [id, view] : banners_) {
        // A new view counts as visible before it has a card, so the fill is checked too. The order
        // of the result follows the hash map and is unspecified.
        if (view->visible() && view->fill())
            visible.push_back({view->fill()->card, view->size(), view->position()});
    }
    return visible;
}

// Returns true only when the card goes up. On false the ad doesn't mark itself shown, so one
// refused because another ad was showing can be tried again later.
bool HouseAdsSdk::present(std::uint64_t id, const HouseAdCard& card, bool canShow,
                          RewardCallback onReward, bool sceneBound) {
    std::optional<AdError> error;
    if (failNextShow_)
        error = AdError{kShowFailed, "The ad failed to show"};
    else if (!canShow)
        error = AdError{kAlreadyShown, "The ad has already been shown"};
    else if (showing_)
        error = AdError{kAnotherAdShowing, "Another ad is showing"};
    // Cleared on each show request, so a forced failure affects exactly one.
    failNextShow_ = false;
    if (error) {
        raiseOnFullScreen(
            id, [e = *error](FullScreenAd& ad) { fire(ad.onAdFullScreenContentFailed, e); });
        return false;
    }
    showing_ = Showing{id, card, std::move(onReward), 0.0, false, sceneBound, scene_};
    // One queued call per event: each looks the ad up again, as a handler may destroy it.
    raiseOnFullScreen(id, [](FullScreenAd& ad) { fire(ad.onAdFullScreenContentOpened); });
    raiseOnFullScreen(id, [](FullScreenAd& ad) { fire(ad.onAdImpressionRecorded); });
    raiseOnFullScreen(
        id, [value = options_.impressionValue](FullScreenAd& ad) { fire(ad.onAdPaid, value); });
    return true;
}

void HouseAdsSdk::forgetFullScreen(std::uint64_t id) {
    fullScreen_.erase(id);
    // Destroying the ad on screen takes its card down without a closed event.
    if (showing_ && showing_->id == id) showing_.reset();
}

void HouseAdsSdk::loadBanner(std::uint64_t id, const std::string& adUnitId) {
    // Captures the id and not the view, which may be destroyed while the load is waiting.
    requestLoad(adUnitId, [this, id](const LoadAnswer& answer) {
        const auto it = banners_.find(id);
        if (it == banners_.end()) return;
        HouseBannerView& view = *it->second;
        if (!answer.fill) {
            fire(view.onBannerAdLoadFailed, answer.error);
            return;
        }
        // The card is stored before the event, so the loaded handler already sees the new response
        // info.
        view.setFill(*answer.fill);
        fire(view.onBannerAdLoaded);
        // The loaded handler may have destroyed the view.
        const auto again = banners_.find(id);
        // For a view already on screen, show() only records the new card's impression, and does
        // nothing more if the handler has called it. A hidden view records it when it is next
        // shown.
        if (again != banners_.end() && again->second->visible()) again->second->show();
    });
}

void HouseAdsSdk::bannerImpression(std::uint64_t id) {
    raiseOnBanner(id, [](HouseBannerView& view) { fire(view.onAdImpressionRecorded); });
    raiseOnBanner(id, [value = options_.impressionValue](HouseBannerView& view) {
        fire(view.onAdPaid, value);
    });
}

void HouseAdsSdk::forgetBanner(std::uint64_t id) {
    banners_.erase(id);
}

void HouseAdsSdk::post(std::function<void()> callback) {
    // The queue holds a weak token because a shared one would keep alive_ from expiring when the
    // SDK is destroyed.
    mainThread_.post([alive = std::weak_ptr<const int>(alive_), callback = std::move(callback)] {
        if (!alive.expired()) callback();
    });
}

void HouseAdsSdk::raiseOnFullScreen(std::uint64_t id, std::function<void(FullScreenAd&)> raise) {
    post([this, id, raise = std::move(raise)] {
        const auto it = fullScreen_.find(id);
        // The handler may destroy the ad, so nothing touches it after this call.
        if (it != fullScreen_.end()) raise(*it->second);
    });
}

void HouseAdsSdk::raiseOnBanner(std::uint64_t id, std::function<void(HouseBannerView&)> raise) {
    post([this, id, raise = std::move(raise)] {
        const auto it = banners_.find(id);
        if (it != banners_.end()) raise(*it->second);
    });
}

}  // namespace engine
