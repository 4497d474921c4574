// The mobile ads SDK the game ships with: it serves the game's own promotional cards. Loads answer
// after a latency counted in real frame time, with a seeded fill rate, and every callback and event
// is posted to the main-thread queue. The UI layer draws what is on screen and closes it.
// An interstitial or rewarded card belongs to the scene that showed it and closes when that
// scene ends; the app-open card is the ad service's own and may outlive a scene load.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/ads/HouseAdCard.h"
#include "platform/ads/MobileAdsSdk.h"

namespace engine {

class MainThreadQueue;
class HouseBannerView;
template <class Format>
class HouseFullScreenAd;

struct HouseAdsOptions {
    double fillRate = 1.0;        // share of loads answered with a card, 0..1
    double loadLatency = 0.5;     // real seconds from a load request to its answer
    double rewardedLength = 5.0;  // real seconds a rewarded card stays up before it pays out
    double autoCloseAfter = 0.0;  // real seconds; 0 keeps a shown ad up until closeShownAd()
    std::uint32_t seed = 20261223u;
    std::vector<HouseAdCard> cards = defaultHouseAdCards();
    Reward reward{10.0, "coins"};
    AdValue impressionValue{0, "USD"};  // our own cards earn nothing
};

// The full-screen card on screen, for the UI layer to draw.
struct ShownHouseAd {
    HouseAdCard card;
    bool rewarded = false;
    bool rewardEarned = false;
};

struct VisibleHouseBanner {
    HouseAdCard card;
    AdSize size = AdSize::Banner;
    AdPosition position = AdPosition::Top;
};

class HouseAdsSdk final : public MobileAdsSdk {
public:
    using Options = HouseAdsOptions;

    enum ErrorCode : int {
        kInvalidRequest = 1,  // empty ad unit id
        kNoFill = 3,
        kAlreadyShown = 10,
        kAnotherAdShowing = 11,
        kShowFailed = 12,  // failNextShow()
    };

    explicit HouseAdsSdk(MainThreadQueue& mainThread, Options options = {});
    HouseAdsSdk(const HouseAdsSdk&) = delete;
    HouseAdsSdk& operator=(const HouseAdsSdk&) = delete;
    ~HouseAdsSdk() override;

    // House ads raise their events on the main thread whatever this says; kept for the caller.
    void setRaiseAdEventsOnMainThread(bool onMainThread) override { onMainThread_ = onMainThread; }
    bool raiseAdEventsOnMainThread() const override { return onMainThread_; }
    void initialize(std::function<void(std::optional<InitializationStatus>)> callback) override;
    std::unique_ptr<BannerView> createBannerView(const std::string& adUnitId, AdSize size,
                                                 AdPosition position) override;
    void loadInterstitial(const std::string& adUnitId, const AdRequest& request,
                          AdLoadCallback<InterstitialAd> callback) override;
    void loadRewarded(const std::string& adUnitId, const AdRequest& request,
                      AdLoadCallback<RewardedAd> callback) override;
    void loadAppOpen(const std::string& adUnitId, const AdRequest& request,
                     AdLoadCallback<AppOpenAd> callback) override;

    void beginFrame(Runtime& runtime) override;
    // Moves pending loads and the shown ad on by `realSeconds`; due answers go to the queue.
    void advance(double realSeconds);

    // For the UI layer, headless runs and tests.
    std::optional<ShownHouseAd> shownAd() const;
    void closeShownAd();
    void clickShownAd();
    // The next show request fails to open, whatever it is.
    void failNextShow() { failNextShow_ = true; }
    std::vector<VisibleHouseBanner> visibleBanners() const;
    std::size_t pendingLoads() const { return loads_.size(); }

private:
    template <class Format>
    friend class HouseFullScreenAd;
    friend class HouseBannerView;

    struct LoadAnswer {
        std::optional<HouseAdFill> fill;
        AdError error;
    };
    struct PendingLoad {
        double remaining = 0.0;
        std::string adUnitId;
        std::function<void(const LoadAnswer&)> answer;  // runs on the main thread
    };
    struct Showing {
        std::uint64_t id = 0;
        HouseAdCard card;
        RewardCallback onReward;
        double shownFor = 0.0;
        bool rewardEarned = false;
        bool sceneBound = true;
        int scene = -1;  // the runtime's scene-load count when shown; -1 before any frame
    };

    template <class Format>
    void loadFullScreen(const std::string& adUnitId, AdLoadCallback<Format> callback);
    void requestLoad(const std::string& adUnitId, std::function<void(const LoadAnswer&)> answer);
    LoadAnswer decide(const std::string& adUnitId);
    void post(std::function<void()> callback);
    void raiseOnFullScreen(std::uint64_t id, std::function<void(FullScreenAd&)> raise);
    void raiseOnBanner(std::uint64_t id, std::function<void(HouseBannerView&)> raise);

    // Called by the ads themselves.
    bool present(std::uint64_t id, const HouseAdCard& card, bool canShow, RewardCallback onReward,
                 bool sceneBound);
    void forgetFullScreen(std::uint64_t id);
    void loadBanner(std::uint64_t id, const std::string& adUnitId);
    void bannerImpression(std::uint64_t id);
    void forgetBanner(std::uint64_t id);

    MainThreadQueue& mainThread_;
    Options options_;
    // The scene-load count seen at the start of this frame: the scene a show comes from.
    int scene_ = -1;
    std::mt19937 random_;
    bool onMainThread_ = false;
    bool failNextShow_ = false;
    std::uint64_t nextId_ = 1;  // ids are never reused, so a stale event finds no ad
    std::vector<PendingLoad> loads_;
    std::unordered_map<std::uint64_t, FullScreenAd*> fullScreen_;
    std::unordered_map<std::uint64_t, HouseBannerView*> banners_;
    std::optional<Showing> showing_;
    // Queued callbacks and ads that outlive the SDK see this expired and do nothing.
    std::shared_ptr<const int> alive_ = std::make_shared<const int>(0);
};

}  // namespace engine
