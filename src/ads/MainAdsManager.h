// The one ad service of the process: gathers consent, starts both ad networks, hands the splash
// over to the next scene and shows banners and full-screen ads for the rest of the game.
// Callers only fire requests; interstitial and rewarded fall back to the second network.
#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ads/AdSetting.h"
#include "platform/ads/BannerView.h"
#include "platform/ads/FullScreenAd.h"
#include "platform/ads/MobileAdsSdk.h"
#include "platform/ads/SecondNetwork.h"
#include "platform/core/Component.h"

namespace engine {
class ConsentController;
class MobileAdsSdk;
}  // namespace engine

namespace game {

struct FullScreenAdLines;  // what one full-screen format logs as it loads and goes

enum class AppState { Foreground, Background };

class MainAdsManager : public engine::Behaviour<MainAdsManager>,
                       public engine::SecondNetworkInitListener,
                       public engine::SecondNetworkLoadListener,
                       public engine::SecondNetworkShowListener {
public:
    // The surviving service; withAds() goes through it.
    static inline MainAdsManager* Instance = nullptr;
    // The surviving service, or else the first one among the loaded objects, which is then
    // registered and kept across scene loads.
    static MainAdsManager* findInstance(engine::Runtime& runtime);

    // The consent request places these devices in the European Economic Area.
    static constexpr std::array<std::string_view, 2> TestDeviceIdsForConcent = {
        "SIMULATOR", "5F3A9C07D1E84B26A0C3E9F1B7D24C68"};

    // Set by whoever creates the service: ads.json is read from here once, at creation. Left
    // empty, `adSettings` is used as it stands.
    std::filesystem::path assetDirectory;
    AdSetting adSettings;
    bool isSecondNetworkTestMode = false;
    std::string SceneName;
    bool isAdmobEvent = false;

    ~MainAdsManager() override;

    void awake() override;
    void start() override;
    void onDestroy() override;

    void CreateBannerView();
    void CreateBannerViewREC();
    void LoadAdBannerSmall();
    void LoadAdRECBANNER();
    void ShowAdmobSmallBanner();
    void ShowAdmobRECBanner();
    void HideAdmobSmallBanner();
    void HideAdmobRECBanner();
    void DestroyAdBANNER();
    void DestroyAdRECBANNER();
    void LoadADMOBINTERTIAL();
    void ShowAdMOBINTERRIAL();
    void DestroyAdMOBINTERTIAL();
    void LoadAdmobRewardedAd();
    void ShowAdmobRewardedAd();
    void DestroyAd();
    void LoadAdAPPOPEN();
    void ShowAdAPPOPEN();
    void DestroyAdAPPOPEN();
    void LoadSecondNetworkReward();
    void LoadSecondNetworkInterstitial();
    void ShowSecondNetworkRewardAd();
    void ShowSecondNetworkInterstitial();
    void LogResponseInfo();
    void ResetConsent();

    // The app layer reports going to and returning from the background.
    void OnAppStateChanged(AppState state);

    // The grant of the rewarded video about to be shown: it runs once the player has earned the
    // reward, and is dropped when the video closes early, is skipped or fails to show.
    void setRewardHandOff(std::function<void()> grant) { rewardHandOff_ = std::move(grant); }
    bool rewardHandOffPending() const { return static_cast<bool>(rewardHandOff_); }

    void OnInitializationComplete();
    void OnInitializationFailed(engine::SecondNetworkInitError error, const std::string& message);
    void OnSecondNetworkAdLoaded(const std::string& placement);
    void OnSecondNetworkFailedToLoad(const std::string& placement,
                                     engine::SecondNetworkLoadError error,
                                     const std::string& message);
    void OnSecondNetworkShowFailure(const std::string& placement,
                                    engine::SecondNetworkShowError error,
                                    const std::string& message);
    void OnSecondNetworkShowStart(const std::string& placement);
    void OnSecondNetworkShowClick(const std::string& placement);
    void OnSecondNetworkShowComplete(const std::string& placement,
                                     engine::SecondNetworkCompletionState state);

    engine::Sequence SetAdmobEvent();
    engine::Sequence LoadScene();

    static constexpr auto operations =
        engine::operations(engine::operation("SetAdmobEvent", &MainAdsManager::SetAdmobEvent),
                           engine::operation("LoadScene", &MainAdsManager::LoadScene));

    // The public ad operations called from outside, by name, oldest first.
    const std::vector<std::string>& requests() const { return requests_; }

private:
    // The second network's listener interfaces, forwarded to the handlers above.
    void onInitializationComplete() override { OnInitializationComplete(); }
    void onInitializationFailed(engine::SecondNetworkInitError error,
                                const std::string& message) override {
        OnInitializationFailed(error, message);
    }
    void onAdLoaded(const std::string& placement) override { OnSecondNetworkAdLoaded(placement); }
    void onFailedToLoad(const std::string& placement, engine::SecondNetworkLoadError error,
                        const std::string& message) override {
        OnSecondNetworkFailedToLoad(placement, error, message);
    }
    void onShowFailure(const std::string& placement, engine::SecondNetworkShowError error,
                       const std::string& message) override {
        OnSecondNetworkShowFailure(placement, error, message);
    }
    void onShowStart(const std::string& placement) override { OnSecondNetworkShowStart(placement); }
    void onShowClick(const std::string& placement) override { OnSecondNetworkShowClick(placement); }
    void onShowComplete(const std::string& placement,
                        engine::SecondNetworkCompletionState state) override {
        OnSecondNetworkShowComplete(placement, state);
    }

    static bool registered();
    void registerAsInstance();
    void record(const char* name);

    engine::MobileAdsSdk* sdk() const;
    engine::ConsentController* consent() const;
    engine::SecondNetwork* network() const;

    void InitializeAdsConsent();
    void InitializeAdmobSDK();
    void InitializeSecondNetworkSdk();
    void onConsentGathered(const std::optional<std::string>& error);
    void startHandOver();
    void grantReward();

    void ListenToAdEventsSMALLBANNER();
    void ListenToAdEventsRECBANNER();
    void RegisterEventHandlersIntertial();
    void RegisterEventHandlers();
    void RegisterEventHandlersAPPOPEN();

    // The operations themselves; the public ones record the request and run these.
    void createBannerView();
    void createBannerViewRec();
    void loadBannerSmall();
    void loadBannerRec();
    void showBanner(engine::BannerView* view);
    void hideBanner(engine::BannerView* view);
    void destroyBanner(std::unique_ptr<engine::BannerView>& view);
    void loadInterstitial();
    void showInterstitial();
    void destroyInterstitial();
    void loadRewarded();
    void showRewarded();
    void destroyRewarded();
    void loadAppOpen();
    void showAppOpen();
    void destroyAppOpen();
    void loadSecondNetworkReward();
    void loadSecondNetworkInterstitial();
    void showSecondNetworkReward();
    void showSecondNetworkInterstitial();
    void resetConsent();

    // Wraps an SDK callback so it does nothing once this service is gone.
    template <class F>
    auto guarded(F f);

    template <class Ad>
    using LoadCall = void (engine::MobileAdsSdk::*)(const std::string&, const engine::AdRequest&,
                                                    engine::AdLoadCallback<Ad>);
    template <class Ad>
    void destroyFullScreen(std::unique_ptr<Ad>& slot, const FullScreenAdLines& lines);
    template <class Ad>
    void loadFullScreen(std::unique_ptr<Ad>& slot, const FullScreenAdLines& lines,
                        const std::string& adUnitId, LoadCall<Ad> load,
                        void (MainAdsManager::*listen)());

    std::string admobBannerID;
    std::string admobBannerIDlarge;
    std::string admobInterstitialID1;
    std::string admobrewardedlID;
    std::string admobappopenlID;
    std::string SecondNetworkGameID;
    std::string _adUnitIdIntertialPlacement;
    std::string _adUnitRewardIdPlacement;
    std::unique_ptr<engine::AppOpenAd> _appOpenAd;
    std::unique_ptr<engine::BannerView> _bannerViewSmall;
    std::unique_ptr<engine::BannerView> _bannerViewrec;
    std::unique_ptr<engine::InterstitialAd> _interstitialAd;
    std::unique_ptr<engine::RewardedAd> _rewardedAd;

    std::vector<std::string> requests_;
    std::function<void()> rewardHandOff_;
    static inline std::weak_ptr<const void> instanceAlive_;
};

// Fires `call` on the ad service if one exists: `withAds(&MainAdsManager::ShowAdmobSmallBanner)`.
inline void withAds(void (MainAdsManager::*call)()) {
    if (MainAdsManager::Instance) (MainAdsManager::Instance->*call)();
}

}  // namespace game
