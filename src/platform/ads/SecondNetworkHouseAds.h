// The second ad network the game ships with: house ads the game draws itself, filled at a set
// rate after a set number of frames, every answer handed to the main thread a frame later.
// A shown card belongs to the scene that asked for it: when that scene ends, the card goes
// with it and the show completes in an unknown state, so it never turns up over a later scene.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "platform/ads/SecondNetwork.h"

namespace engine {

class MainThreadQueue;

struct SecondNetworkHouseAdsOptions {
    // Chance that a load finds an ad, 0 to 1.
    double fillRate = 1.0;
    // Frames from the call until the network has its answer; at least one.
    int loadLatencyFrames = 30;
    int initLatencyFrames = 1;
    // Seeds the fill draws, so a run repeats exactly.
    std::uint32_t seed = 1;
};

class SecondNetworkHouseAds : public SecondNetwork {
public:
    using Options = SecondNetworkHouseAdsOptions;

    explicit SecondNetworkHouseAds(MainThreadQueue& mainThread, Options options = {});
    SecondNetworkHouseAds(const SecondNetworkHouseAds&) = delete;
    SecondNetworkHouseAds& operator=(const SecondNetworkHouseAds&) = delete;

    void initialize(std::string_view gameId, bool testMode,
                    SecondNetworkInitListener& listener) override;
    bool isInitialized() const override { return initialized_; }
    void load(std::string_view placement, SecondNetworkLoadListener& listener) override;
    void show(std::string_view placement, SecondNetworkShowListener& listener) override;
    void forget(const void* listener) override;

    // Ends a card whose scene is gone, advances the pending work by one frame and hands what is
    // due to the main thread.
    void beginFrame(Runtime& runtime) override;

    // The house ad on screen, for the UI that draws it.
    std::optional<std::string> shownPlacement() const;
    // The user clicked or closed the shown ad; false when none is shown.
    bool clickShownAd();
    bool finishShownAd(SecondNetworkCompletionState state);

    bool isLoaded(std::string_view placement) const;
    bool testMode() const { return testMode_; }
    const std::string& gameId() const { return gameId_; }
    Options& options() { return options_; }

private:
    // Whom to tell: the listener's whole object and its registration at the time of the call.
    struct Recipient {
        const void* object;
        std::uint64_t epoch;
    };
    struct Pending {
        std::uint64_t dueFrame;
        std::function<void()> work;
    };
    struct Shown {
        std::string placement;
        SecondNetworkShowListener* listener;
        Recipient recipient;
        int scene;  // the runtime's scene-load count when it was shown; -1 before any frame
    };

    Recipient recipient(const void* object);
    void later(int frames, std::function<void()> work);
    void tell(Recipient to, std::function<void()> notify);

    MainThreadQueue& mainThread_;
    Options options_;
    std::mt19937 random_;
    std::uint64_t frame_ = 0;
    // The scene-load count seen at the start of this frame: the scene a show call comes from.
    int scene_ = -1;
    std::vector<Pending> pending_;
    std::map<const void*, std::uint64_t> epochs_;
    std::set<std::string, std::less<>> loaded_;
    std::optional<Shown> shown_;
    std::string gameId_;
    bool testMode_ = false;
    bool initialized_ = false;
    std::shared_ptr<const int> alive_ = std::make_shared<const int>(0);
};

}  // namespace engine
