/*
 * Plays an ad network by counting frames. Calls queue work through later(), beginFrame() runs what
 * has come due, and that work uses tell() to post the listener call to the main-thread queue. Each
 * notification carries the listener's epoch from the time of the call, so forget() can outdate it.
 * The shared state has no lock, so calls and beginFrame() must stay on one thread.
 */
#include "platform/ads/SecondNetworkHouseAds.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "platform/core/MainThreadQueue.h"

namespace engine {

SecondNetworkHouseAds::SecondNetworkHouseAds(MainThreadQueue& mainThread, Options options)
    : mainThread_(mainThread), options_(options), random_(options.seed) {}

void SecondNetworkHouseAds::initialize(std::string_view gameId, bool testMode,
                                       SecondNetworkInitListener& listener) {
    // The cast to void gives the address of the whole object, whichever listener base it is
    // reached through. An object with several listener interfaces thus has one key in epochs_, and
    // forget() must be given that same address.
    const Recipient to = recipient(dynamic_cast<const void*>(&listener));
    auto* l = &listener;
    if (gameId.empty()) {
        later(1, [this, to, l] {
            tell(to, [l] {
                l->onInitializationFailed(SecondNetworkInitError::InvalidArgument,
                                          "the game id is empty");
            });
        });
        return;
    }
    gameId_ = std::string(gameId);
    testMode_ = testMode;
    later(options_.initLatencyFrames, [this, to, l] {
        // Set outside tell(), so start-up still finishes when the listener has been forgotten
        // meanwhile.
        initialized_ = true;
        tell(to, [l] { l->onInitializationComplete(); });
    });
}

void SecondNetworkHouseAds::load(std::string_view placement, SecondNetworkLoadListener& listener) {
    const Recipient to = recipient(dynamic_cast<const void*>(&listener));
    auto* l = &listener;
    std::string name(placement);
    if (name.empty()) {
        later(1, [this, to, l] {
            tell(to, [l] {
                l->onFailedToLoad("", SecondNetworkLoadError::InvalidArgument,
                                  "the placement id is empty");
            });
        });
        return;
    }
    // Whether the network is ready is asked when the answer is due: a load made while it is
    // still starting up succeeds if start-up finishes first.
    later(options_.loadLatencyFrames, [this, to, l, name = std::move(name)] {
        if (!initialized_) {
            tell(to, [l, name] {
                l->onFailedToLoad(name, SecondNetworkLoadError::NotInitialized,
                                  "the network is not initialised");
            });
            return;
        }
        // options() lets callers change the rate at any time, and bernoulli_distribution requires
        // a chance from 0 to 1.
        const double rate = std::clamp(options_.fillRate, 0.0, 1.0);
        if (!std::bernoulli_distribution(rate)(random_)) {
            tell(to, [l, name] {
                l->onFailedToLoad(name, SecondNetworkLoadError::NoFill, "no house ad to show");
            });
            return;
        }
        // A set holds one entry per placement, so two loads of the same name still allow only one
        // show.
        loaded_.insert(name);
        tell(to, [l, name] { l->onAdLoaded(name); });
    });
}

void SecondNetworkHouseAds::show(std::string_view placement, SecondNetworkShowListener& listener) {
    const Recipient to = recipient(dynamic_cast<const void*>(&listener));
    auto* l = &listener;
    std::string name(placement);
    // The outer lambda may capture by reference because it runs only inside show(); the queued one
    // outlives the call and copies what it needs.
    auto fail = [&](SecondNetworkShowError error, std::string message) {
        later(1, [this, to, l, name, error, message = std::move(message)] {
            tell(to, [l, name, error, message] { l->onShowFailure(name, error, message); });
        });
    };
    if (!initialized_) return fail(SecondNetworkShowError::NotInitialized, "not initialised");
    if (name.empty()) return fail(SecondNetworkShowError::InvalidArgument, "empty placement id");
    if (shown_) return fail(SecondNetworkShowError::AlreadyShowing, "another ad is on screen");
    const auto it = loaded_.find(name);
    if (it == loaded_.end()) return fail(SecondNetworkShowError::NotReady, "not loaded");

    // A shown ad is used up; the next show needs a new load.
    loaded_.erase(it);
    // Taken at once rather than when the start is told, so a second show in the same frame gets
    // AlreadyShowing.
    shown_ = Shown{name, l, to, scene_};
    later(1, [this, to, l, name] { tell(to, [l, name] { l->onShowStart(name); }); });
}

bool SecondNetworkHouseAds::clickShownAd() {
    if (!shown_) return false;
    // Copies the card, since shown_ may be empty by the time the work runs.
    later(1, [this, shown = *shown_] {
        tell(shown.recipient,
             [l = shown.listener, name = shown.placement] { l->onShowClick(name); });
    });
    return true;
}

bool SecondNetworkHouseAds::finishShownAd(SecondNetworkCompletionState state) {
    if (!shown_) return false;
    // Empties shown_ now, so another show can begin before this completion is told.
    later(1, [this, shown = *std::exchange(shown_, std::nullopt), state] {
        tell(shown.recipient, [l = shown.listener, name = shown.placement, state] {
            l->onShowComplete(name, state);
        });
    });
    return true;
}

std::optional<std::string> SecondNetworkHouseAds::shownPlacement() const {
    if (!shown_) return std::nullopt;
    return shown_->placement;
}

bool SecondNetworkHouseAds::isLoaded(std::string_view placement) const {
    return loaded_.find(placement) != loaded_.end();
}

void SecondNetworkHouseAds::forget(const void* listener) {
    // Answers on their way hold the old epoch and are dropped in tell(). The entry stays, so a new
    // listener at the same address does not receive them.
    ++epochs_[listener];
}

void SecondNetworkHouseAds::beginFrame(Runtime& runtime) {
    // A scene load takes effect at the end of a frame, so this frame's calls come from the
    // scene seen now.
    scene_ = runtime.scenesLoaded();
    // A card shown before the first frame has scene -1 and adopts the first count seen.
    if (shown_ && shown_->scene < 0) shown_->scene = scene_;
    // Must come before the increment: at frame 10 the completion is queued for 11 and so runs in
    // this same call.
    if (shown_ && shown_->scene != scene_) finishShownAd(SecondNetworkCompletionState::Unknown);
    ++frame_;
    // Taken out first: due work may queue more (a failed show is answered a frame later).
    std::vector<Pending> due;
    // Stable, so work due together runs in call order and a show's start is told before its
    // completion.
    const auto split = std::stable_partition(
        pending_.begin(), pending_.end(), [this](const Pending& p) { return p.dueFrame > frame_; });
    std::move(split, pending_.end(), std::back_inserter(due));
    pending_.erase(split, pending_.end());
    for (auto& item : due)
        item.work();
}

SecondNetworkHouseAds::Recipient SecondNetworkHouseAds::recipient(const void* object) {
    return {object, epochs_[object]};
}

void SecondNetworkHouseAds::later(int frames, std::function<void()> work) {
    // A latency of 0 or less becomes one frame; at frame 5, a latency of 30 falls due at 35.
    pending_.push_back({frame_ + static_cast<std::uint64_t>(std::max(1, frames)), std::move(work)});
}

void SecondNetworkHouseAds::tell(Recipient to, std::function<void()> notify) {
    mainThread_.post(
        [alive = std::weak_ptr<const int>(alive_), self = this, to, notify = std::move(notify)] {
            // Checked before self is touched, as the queue may outlive this object. The epoch is
            // compared on delivery, so a forget() after posting still counts.
            if (alive.expired()) return;
            const auto it = self->epochs_.find(to.object);
            if (it != self->epochs_.end() && it->second != to.epoch) return;
            notify();
        });
}

}  // namespace engine
