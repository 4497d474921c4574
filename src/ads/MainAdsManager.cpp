/*
 * Runs the game's ads over two networks: banners, interstitial, rewarded and app open ads through
 * the mobile ads SDK, with the second network filling in when an interstitial or rewarded ad isn't
 * ready. On waking, the component reads its identifiers and settles which copy survives scene
 * loads; on starting, it gathers consent and initialises both networks, and the end of the consent
 * round starts the hand-over to the next scene. Requests that are recorded mostly pass to a
 * lower-case twin, which internal callers use directly so that the record holds outside requests
 * only. `isAdmobEvent` and `rewardHandOff_` are shared by both networks' callbacks.
 */
#include "ads/MainAdsManager.h"

#include <sstream>
#include <utility>

#include "platform/ads/ConsentController.h"
#include "platform/ads/MobileAdsSdk.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"

namespace game {

namespace {

// Without response info the result is empty, so the log line simply ends after its prefix.
std::string responseText(const std::optional<engine::ResponseInfo>& info) {
    return info ? info->toString() : std::string();
}

// The amount is printed in micros, unconverted: 2500 micros in USD for a banner reads "Banner view
// paid 2500 USD."
std::string paid(const std::string& what, const engine::AdValue& value) {
    return what + " paid " + std::to_string(value.valueMicros) + " " + value.currencyCode + ".";
}

}  // namespace

// Wraps a callback so that it does nothing once this component is gone. SDK answers can arrive
// long after the request, and the wrapped functions use `this`, so the token is tested before they
// run. Arguments are forwarded, which lets move-only ones such as a unique_ptr pass through.
template <class F>
auto MainAdsManager::guarded(F f) {
    return [alive = lifetimeToken(), f = std::move(f)](auto&&... args) mutable {
        if (!alive.expired()) f(std::forward<decltype(args)>(args)...);
    };
}

// The three full-screen formats load, keep and drop their ad the same way; only their log
// lines and the SDK call differ.
struct FullScreenAdLines {
    const char* destroying;
    const char* loading;
    const char* loadFailed;  // followed by the error's text
    const char* nullAd;
    const char* loaded;  // followed by the response, when `withResponse`
    bool withResponse;
    bool failuresAsErrors;  // the interstitial logs its failures as ordinary lines
};

// Tells the SDK object to destroy itself before the owning pointer lets go of it. An empty slot is
// left alone without a log line, so callers needn't check first.
template <class Ad>
void MainAdsManager::destroyFullScreen(std::unique_ptr<Ad>& slot, const FullScreenAdLines& lines) {
    if (!slot) return;
    log().debug(lines.destroying);
    slot->destroy();
    slot.reset();
}

// Requests a new ad for `slot`; `load` picks the SDK call and `listen` attaches the format's
// handlers once the ad is in. The callback keeps references to `slot` and `lines`: the slot must
// be a member of this object, which the guard covers, and the lines must have static storage.
template <class Ad>
void MainAdsManager::loadFullScreen(std::unique_ptr<Ad>& slot, const FullScreenAdLines& lines,
                                    const std::string& adUnitId, LoadCall<Ad> load,
                                    void (MainAdsManager::*listen)()) {
    // The old ad goes before the request is made, so the slot stays empty until the answer
    // arrives, and also if there is no SDK or the load fails.
    destroyFullScreen(slot, lines);
    log().debug(lines.loading);
    engine::MobileAdsSdk* ads = sdk();
    if (!ads) return;
    (ads->*load)(adUnitId, engine::AdRequest{},
                 guarded([this, &slot, &lines, listen](std::unique_ptr<Ad> ad,
                                                       std::optional<engine::AdError> error) {
                     const auto fail = [&](const std::string& line) {
                         lines.failuresAsErrors ? log().error(line) : log().debug(line);
                     };
                     // A failed load is not retried here. The slot stays empty, and the next show
                     // request for the format starts another load.
                     if (error) return fail(lines.loadFailed + error->message);
                     if (!ad) return fail(lines.nullAd);
                     log().debug(lines.withResponse
                                     ? lines.loaded + responseText(ad->responseInfo())
                                     : std::string(lines.loaded));
                     // The ad must be in its slot before `listen` runs, since the handlers are
                     // attached through the slot. The response is read above because `ad` is null
                     // after the move.
                     slot = std::move(ad);
                     (this->*listen)();
                 }));
}

namespace {

// Entries go by position. The two flags at the end leave the response out and log failures at
// debug level; the rewarded and app open sets turn both on.
const FullScreenAdLines kInterstitialLines{
    "Destroying admob  interstitial ad.",
    "Loading admob interstitial ad Process.",
    " admobInterstitial ad failed to load an ad with error : ",
    "admob Unexpected error: Interstitial load event fired with null ad and null error.",
    " admob Interstitial ad loaded with response",
    false,
    false};
const FullScreenAdLines kRewardedLines{
    "Destroying rewarded ad.",
    "Loading rewarded ad.",
    "Rewarded ad failed to load an ad with error : ",
    "Unexpected error: Rewarded load event fired with null ad and null error.",
    "Rewarded ad loaded with response : ",
    true,
    true};
const FullScreenAdLines kAppOpenLines{
    "Destroying app open ad.",
    "Loading app open ad Tarlo.",
    "App open ad failed to load an ad with error : ",
    "Unexpected error: App open ad load event fired with  null ad and null error.",
    "App open ad loaded with response : ",
    true,
    true};

}  // namespace

// Defined where the SDK headers are included, because the unique_ptr members need complete types
// to delete their ads.
MainAdsManager::~MainAdsManager() = default;

// --- the surviving service ---

bool MainAdsManager::registered() {
    // The token catches an instance that went away without clearing the pointer; the pointer
    // itself is only compared, never followed here.
    return Instance != nullptr && !instanceAlive_.expired();
}

// The pointer and its token must be set together, as registered() believes one only with the
// other. The object is kept across loads because LoadScene replaces the scene while ads and
// callbacks are still in use.
void MainAdsManager::registerAsInstance() {
    Instance = this;
    instanceAlive_ = lifetimeToken();
    runtime().keepAcrossLoads(object());
}

// Finds the service even before its awake has run, looking in the active scene first and then in
// the persistent one. The component found is registered at once, and its later awake recognises
// itself and stays. Returns null when neither scene has one.
MainAdsManager* MainAdsManager::findInstance(engine::Runtime& runtime) {
    if (registered()) return Instance;
    Instance = nullptr;
    MainAdsManager* found = runtime.activeScene().findComponent<MainAdsManager>();
    if (!found) found = runtime.persistentScene().findComponent<MainAdsManager>();
    if (found) found->registerAsInstance();
    return found;
}

void MainAdsManager::record(const char* name) {
    requests_.emplace_back(name);
}

// May return null, so each caller checks the result. awake and onDestroy look their service up
// directly instead, which avoids the "skipped" line when nothing was requested.
engine::MobileAdsSdk* MainAdsManager::sdk() const {
    auto* found = runtime().service<engine::MobileAdsSdk>();
    if (!found) log().debug("No mobile ads SDK; the request is skipped.");
    return found;
}

engine::ConsentController* MainAdsManager::consent() const {
    return runtime().service<engine::ConsentController>();
}

engine::SecondNetwork* MainAdsManager::network() const {
    auto* found = runtime().service<engine::SecondNetwork>();
    if (!found) log().debug("No second ad network; the request is skipped.");
    return found;
}

// --- lifecycle ---

void MainAdsManager::awake() {
    isAdmobEvent = false;
    if (auto* ads = runtime().service<engine::MobileAdsSdk>())
        ads->setRaiseAdEventsOnMainThread(true);

    // With no asset directory, the identifiers and scene name already set on the component are
    // used as they are.
    if (!assetDirectory.empty()) {
        AdSettingFile file = AdSetting::load(assetDirectory / "ads.json", log());
        adSettings = std::move(file.ids);
        // Without a readable file the scene's own choice stands, so the splash still moves on.
        if (!file.SceneName.empty()) SceneName = std::move(file.SceneName);
        // Unlike the scene name, this is taken over unconditionally: a missing key or an
        // unreadable file sets it to false.
        isSecondNetworkTestMode = file.isSecondNetworkTestMode;
    }
    // The load and show calls use these copies, so changing `adSettings` after this point has no
    // effect on them.
    admobBannerID = adSettings.gpAdmobBannerID;
    admobBannerIDlarge = adSettings.gpAdmobBannerIDlarge;
    admobInterstitialID1 = adSettings.gpAdmobInterstitialID1;
    admobrewardedlID = adSettings.gpAdmobRewardedVideoID;
    admobappopenlID = adSettings.gpAdmobAppOpenID;
    SecondNetworkGameID = adSettings.gpSecondNetworkGameID;
    _adUnitIdIntertialPlacement = adSettings.gpSecondNetworkInterstitialID;
    _adUnitRewardIdPlacement = adSettings.gpSecondNetworkRewardID;

    // Three cases: nobody is registered and this one takes the place; findInstance already
    // registered this one and nothing happens; another instance holds the place and this object is
    // destroyed.
    if (!registered()) {
        registerAsInstance();
    } else if (Instance != this) {
        object().destroy();
    }
}

void MainAdsManager::start() {
    if (Instance != this) return;  // a later copy, on its way out
    engine::ConsentController* controller = consent();
    // Permission may already be in place before this round is answered, so the SDK needn't wait
    // for it. onConsentGathered makes the same check, so the initialisation can be requested twice
    // in one run.
    if (controller && controller->canRequestAds()) InitializeAdmobSDK();
    InitializeAdsConsent();
    InitializeSecondNetworkSdk();
}

void MainAdsManager::onDestroy() {
    // The network was given `*this` as its listener and must drop it before the object dies. The
    // cast yields the address of the complete object, which is the same whichever base class the
    // pointer came through.
    if (auto* net = runtime().service<engine::SecondNetwork>())
        net->forget(dynamic_cast<const void*>(this));
    // A surplus copy also passes through here when it is destroyed, and it must not unregister the
    // survivor.
    if (Instance == this) Instance = nullptr;
}

// --- consent and initialisation ---

void MainAdsManager::InitializeAdsConsent() {
    engine::ConsentController* controller = consent();
    if (!controller) {
        log().debug("No consent controller; ads stay off.");
        return;
    }
    log().debug("Gathering consent.");
    engine::ConsentRequest request;
    request.underAgeOfConsent = false;
    for (std::string_view id : TestDeviceIdsForConcent)
        request.testDeviceIds.emplace_back(id);
    controller->gatherConsent(
        request, guarded([this](std::optional<std::string> error) { onConsentGathered(error); }));
}

void MainAdsManager::onConsentGathered(const std::optional<std::string>& error) {
    engine::ConsentController* controller = consent();
    if (error) {
        log().error("Failed to gather consent with error: " + *error);
    } else if (controller) {
        log().debug("Consent has been gathered. Consent status: " +
                    std::string(engine::toString(controller->consentStatus())));
    }
    // Asked after a failed round too, because the answer comes from the controller's state and not
    // from this round's result.
    if (controller && controller->canRequestAds()) InitializeAdmobSDK();
    // One hand-over per consent round, whether it failed, may request ads or may not.
    startHandOver();
}

// Runs the waiting hand-off at most once: the slot is emptied before the call, so a second reward
// event finds nothing to run. With nobody waiting it does nothing.
void MainAdsManager::grantReward() {
    // Taken out first, so a grant that asks for another video can set a new hand-off.
    auto grant = std::exchange(rewardHandOff_, nullptr);
    if (grant) grant();
}

// Stopping first means that a second consent round restarts the wait instead of leaving two
// sequences that would each load the scene.
void MainAdsManager::startHandOver() {
    stopSequence<"LoadScene">();
    startSequence<"LoadScene">();
}

void MainAdsManager::InitializeAdmobSDK() {
    engine::MobileAdsSdk* ads = sdk();
    if (!ads) return;
    // An empty status means that the initialisation failed. Either way the answer is only logged;
    // no ad is loaded from here.
    ads->initialize(guarded([this](std::optional<engine::InitializationStatus> status) {
        if (status)
            log().debug("Mobile Ads SDK initialization complete.");
        else
            log().error("Mobile Ads SDK initialization failed.");
    }));
}

void MainAdsManager::InitializeSecondNetworkSdk() {
    engine::SecondNetwork* net = network();
    if (!net) return;
    net->initialize(SecondNetworkGameID, isSecondNetworkTestMode, *this);
    // A network that already reports itself initialised is asked for ads at once; otherwise the
    // loads wait for OnInitializationComplete.
    if (net->isInitialized()) {
        loadSecondNetworkReward();
        loadSecondNetworkInterstitial();
    }
}

// Hands over about five seconds after the consent round. At four seconds the app open ad is shown,
// or requested if none is loaded; one second later the scene is loaded, whether or not an ad came
// up.
engine::Sequence MainAdsManager::LoadScene() {
    co_await engine::afterRealtime(4.0);
    showAppOpen();
    co_await engine::afterRealtime(1.0);
    if (SceneName.empty())
        log().warning("No scene to hand over to.");
    else
        runtime().loadScene(SceneName);
}

// Keeps the flag up for three more seconds after an ad ends, so the app's return to the foreground
// doesn't bring up an app open ad straight away. Callers stop a running sequence first: ads ending
// at 0 s and 2 s clear the flag at 5 s, not at 3 s.
engine::Sequence MainAdsManager::SetAdmobEvent() {
    co_await engine::afterRealtime(3.0);
    isAdmobEvent = false;
}

void MainAdsManager::ResetConsent() {
    record("ResetConsent");
    resetConsent();
}

// The new round ends like the first one, in startHandOver, so a reset during play also leads to
// loading `SceneName` again.
void MainAdsManager::resetConsent() {
    engine::ConsentController* controller = consent();
    if (!controller) {
        log().debug("No consent controller; nothing to reset.");
        return;
    }
    controller->reset();
    InitializeAdsConsent();
}

void MainAdsManager::OnAppStateChanged(AppState state) {
    // The flag is raised when an interstitial or rewarded ad is shown, by either network. Coming
    // back from such an ad must not put an app open ad on top.
    if (state == AppState::Foreground && !isAdmobEvent) showAppOpen();
}

// --- banners ---

void MainAdsManager::CreateBannerView() {
    record("CreateBannerView");
    createBannerView();
}
void MainAdsManager::CreateBannerViewREC() {
    record("CreateBannerViewREC");
    createBannerViewRec();
}
void MainAdsManager::LoadAdBannerSmall() {
    record("LoadAdBannerSmall");
    loadBannerSmall();
}
void MainAdsManager::LoadAdRECBANNER() {
    record("LoadAdRECBANNER");
    loadBannerRec();
}
// The pointer is null when no banner was created; showBanner then does nothing, and it doesn't
// load one either.
void MainAdsManager::ShowAdmobSmallBanner() {
    record("ShowAdmobSmallBanner");
    showBanner(_bannerViewSmall.get());
}
void MainAdsManager::ShowAdmobRECBanner() {
    record("ShowAdmobRECBanner");
    showBanner(_bannerViewrec.get());
}
void MainAdsManager::HideAdmobSmallBanner() {
    record("HideAdmobSmallBanner");
    hideBanner(_bannerViewSmall.get());
}
void MainAdsManager::HideAdmobRECBanner() {
    record("HideAdmobRECBanner");
    hideBanner(_bannerViewrec.get());
}
void MainAdsManager::DestroyAdBANNER() {
    record("DestroyAdBANNER");
    destroyBanner(_bannerViewSmall);
}
void MainAdsManager::DestroyAdRECBANNER() {
    record("DestroyAdRECBANNER");
    destroyBanner(_bannerViewrec);
}

// Replaces any earlier small banner. Without an SDK the old one is still destroyed and none takes
// its place, so callers must test the pointer afterwards.
void MainAdsManager::createBannerView() {
    log().debug("Creating banner view.");
    destroyBanner(_bannerViewSmall);
    engine::MobileAdsSdk* ads = sdk();
    if (!ads) return;
    _bannerViewSmall =
        ads->createBannerView(admobBannerID, engine::AdSize::Banner, engine::AdPosition::Top);
    // Handlers are attached before any load, so the first load's result is logged. The view is
    // then hidden and appears only on a show request.
    ListenToAdEventsSMALLBANNER();
    _bannerViewSmall->hide();
    log().debug("Banner view created.");
}

void MainAdsManager::createBannerViewRec() {
    log().debug("Creating banner view.");
    destroyBanner(_bannerViewrec);
    engine::MobileAdsSdk* ads = sdk();
    if (!ads) return;
    _bannerViewrec = ads->createBannerView(admobBannerIDlarge, engine::AdSize::MediumRectangle,
                                           engine::AdPosition::BottomLeft);
    ListenToAdEventsRECBANNER();
    _bannerViewrec->hide();
    log().debug("Banner view created.");
}

void MainAdsManager::loadBannerSmall() {
    if (!_bannerViewSmall) createBannerView();
    // Tested again because creating the view leaves the pointer null when there is no SDK.
    if (!_bannerViewSmall) return;
    log().debug("Loading banner ad.");
    _bannerViewSmall->loadAd(engine::AdRequest{});
    // Loading always ends hidden: a banner that was on screen disappears here and needs a new show
    // request.
    _bannerViewSmall->hide();
}

void MainAdsManager::loadBannerRec() {
    // Follows the same steps as the small banner, with its own view, so the two can be loaded and
    // shown independently.
    if (!_bannerViewrec) createBannerViewRec();
    if (!_bannerViewrec) return;
    log().debug("Loading banner ad.");
    _bannerViewrec->loadAd(engine::AdRequest{});
    _bannerViewrec->hide();
}

void MainAdsManager::showBanner(engine::BannerView* view) {
    if (!view) return;
    log().debug("Showing banner view.");
    view->show();
}

void MainAdsManager::hideBanner(engine::BannerView* view) {
    if (!view) return;
    log().debug("Hiding banner view.");
    view->hide();
}

// Takes the owning pointer by reference so that it can be emptied. A later load then sees that
// there is no view and creates one.
void MainAdsManager::destroyBanner(std::unique_ptr<engine::BannerView>& view) {
    if (!view) return;
    log().debug("Destroying banner view.");
    view->destroy();
    view.reset();
}

namespace {

// Both banners log the same lines.
void listenToBanner(engine::BannerView& view, engine::Log& log) {
    // The raw pointer is enough because the view holds this callback, so the callback doesn't
    // outlive it. The log is held by reference and must outlive the view.
    engine::BannerView* v = &view;
    view.onBannerAdLoaded = [v, &log] {
        log.debug("Banner view loaded an ad with response : " + responseText(v->responseInfo()));
    };
    view.onBannerAdLoadFailed = [&log](engine::AdError error) {
        log.error("Banner view failed to load an ad with error : " + error.message);
    };
    view.onAdPaid = [&log](engine::AdValue value) { log.debug(paid("Banner view", value)); };
    view.onAdImpressionRecorded = [&log] { log.debug("Banner view recorded an impression."); };
    view.onAdClicked = [&log] { log.debug("Banner view was clicked."); };
    view.onAdFullScreenContentOpened = [&log] {
        log.debug("Banner view full screen content opened.");
    };
    view.onAdFullScreenContentClosed = [&log] {
        log.debug("Banner view full screen content closed.");
    };
}

// The events every full-screen format logs alike; `what` is "Interstitial ad" and so on.
void listenToFullScreen(engine::FullScreenAd& ad, engine::Log& log, const std::string& what) {
    // `what` is copied into each handler. It refers to a temporary string built from the caller's
    // literal, which is gone by the time an event fires.
    ad.onAdPaid = [&log, what](engine::AdValue value) { log.debug(paid(what, value)); };
    ad.onAdImpressionRecorded = [&log, what] { log.debug(what + " recorded an impression."); };
    ad.onAdClicked = [&log, what] { log.debug(what + " was clicked."); };
    ad.onAdFullScreenContentOpened = [&log, what] {
        log.debug(what + " full screen content opened.");
    };
    ad.onAdFullScreenContentFailed = [&log, what](engine::AdError error) {
        log.error(what + " failed to open full screen content with error : " + error.message);
    };
}

}  // namespace

void MainAdsManager::ListenToAdEventsSMALLBANNER() {
    listenToBanner(*_bannerViewSmall, log());
}
void MainAdsManager::ListenToAdEventsRECBANNER() {
    listenToBanner(*_bannerViewrec, log());
}

// --- interstitial ---

void MainAdsManager::LoadADMOBINTERTIAL() {
    record("LoadADMOBINTERTIAL");
    loadInterstitial();
}
void MainAdsManager::ShowAdMOBINTERRIAL() {
    record("ShowAdMOBINTERRIAL");
    showInterstitial();
}
void MainAdsManager::DestroyAdMOBINTERTIAL() {
    record("DestroyAdMOBINTERTIAL");
    destroyInterstitial();
}

void MainAdsManager::destroyInterstitial() {
    destroyFullScreen(_interstitialAd, kInterstitialLines);
}

void MainAdsManager::loadInterstitial() {
    loadFullScreen(_interstitialAd, kInterstitialLines, admobInterstitialID1,
                   &engine::MobileAdsSdk::loadInterstitial,
                   &MainAdsManager::RegisterEventHandlersIntertial);
}

void MainAdsManager::showInterstitial() {
    // An ad can be held and still not be showable. That case takes the fallback below, and the
    // reload there destroys the held ad.
    if (_interstitialAd && _interstitialAd->canShow()) {
        // Raised before the ad opens, so that an app state change caused by the ad already finds
        // it set.
        isAdmobEvent = true;
        log().debug("Showing admob interstitial ad.");
        _interstitialAd->show();
        return;
    }
    // The second network covers this request, while the reload prepares the first network for the
    // next one.
    showSecondNetworkInterstitial();
    loadInterstitial();
}

void MainAdsManager::RegisterEventHandlersIntertial() {
    listenToFullScreen(*_interstitialAd, log(), "Interstitial ad");
    // Deferred: the reload destroys the ad whose event is running.
    _interstitialAd->onAdFullScreenContentClosed = [this, alive = lifetimeToken()] {
        runtime().mainThread().post([this, alive] {
            // Checked when the task runs, not when it is posted, since the manager may be
            // destroyed between the two.
            if (alive.expired()) return;
            // Restarts the three-second wait, so an earlier ad's sequence can't clear the flag too
            // soon after this one.
            stopSequence<"SetAdmobEvent">();
            startSequence<"SetAdmobEvent">();
            loadInterstitial();
            log().debug("Interstitial ad full screen content closed.");
        });
    };
}

// --- rewarded ---

void MainAdsManager::LoadAdmobRewardedAd() {
    record("LoadAdmobRewardedAd");
    loadRewarded();
}
void MainAdsManager::ShowAdmobRewardedAd() {
    record("ShowAdmobRewardedAd");
    showRewarded();
}
void MainAdsManager::DestroyAd() {
    record("DestroyAd");
    destroyRewarded();
}

void MainAdsManager::destroyRewarded() {
    destroyFullScreen(_rewardedAd, kRewardedLines);
}

void MainAdsManager::loadRewarded() {
    loadFullScreen(_rewardedAd, kRewardedLines, admobrewardedlID,
                   &engine::MobileAdsSdk::loadRewarded, &MainAdsManager::RegisterEventHandlers);
}

void MainAdsManager::showRewarded() {
    if (_rewardedAd && _rewardedAd->canShow()) {
        isAdmobEvent = true;
        log().debug("Showing rewarded ad.");
        // The reward comes through this callback, separately from the closing event. Whoever asked
        // for the video left its grant in `rewardHandOff_`, and grantReward runs it.
        _rewardedAd->show(guarded([this](engine::Reward reward) {
            std::ostringstream line;
            line << "Rewarded ad granted a reward: " << reward.amount << " " << reward.type;
            log().debug(line.str());
            grantReward();
        }));
        return;
    }
    // The hand-off stays in place for the second network, whose completion callback grants it or
    // drops it.
    showSecondNetworkReward();
    loadRewarded();
    log().error("Admob Rewarded ad is not ready yet.");
}

void MainAdsManager::RegisterEventHandlers() {
    listenToFullScreen(*_rewardedAd, log(), "Rewarded ad");
    // Replaces the logging handler set just above, so a copy of it is captured first and called
    // from the new one. An ad that failed to open can't earn anything, so the hand-off is dropped.
    _rewardedAd->onAdFullScreenContentFailed =
        [this, alive = lifetimeToken(),
         logFailure = _rewardedAd->onAdFullScreenContentFailed](engine::AdError error) {
            if (logFailure) logFailure(error);
            if (!alive.expired()) rewardHandOff_ = nullptr;
        };
    // Posted for the same reason as the interstitial's handler: the reload destroys this very ad.
    // The reward has to be granted before the task runs, because a reward arriving later finds no
    // hand-off.
    _rewardedAd->onAdFullScreenContentClosed = [this, alive = lifetimeToken()] {
        runtime().mainThread().post([this, alive] {
            if (alive.expired()) return;
            stopSequence<"SetAdmobEvent">();
            startSequence<"SetAdmobEvent">();
            // Closed before the reward was earned: the player gets nothing.
            rewardHandOff_ = nullptr;
            loadRewarded();
            log().debug("Rewarded ad full screen content closed.");
        });
    };
}

// --- app open ---

void MainAdsManager::LoadAdAPPOPEN() {
    record("LoadAdAPPOPEN");
    loadAppOpen();
}
void MainAdsManager::ShowAdAPPOPEN() {
    record("ShowAdAPPOPEN");
    showAppOpen();
}
void MainAdsManager::DestroyAdAPPOPEN() {
    record("DestroyAdAPPOPEN");
    destroyAppOpen();
}

void MainAdsManager::destroyAppOpen() {
    destroyFullScreen(_appOpenAd, kAppOpenLines);
}

void MainAdsManager::loadAppOpen() {
    loadFullScreen(_appOpenAd, kAppOpenLines, admobappopenlID, &engine::MobileAdsSdk::loadAppOpen,
                   &MainAdsManager::RegisterEventHandlersAPPOPEN);
}

// Without an ad this only starts a load and shows nothing. The loaded ad is not shown when it
// arrives; it waits for the next call, such as the next return to the foreground.
void MainAdsManager::showAppOpen() {
    if (_appOpenAd) {
        log().debug("Showing app open ad.");
        _appOpenAd->show();
        return;
    }
    log().error("App open ad is not ready yet.");
    loadAppOpen();
}

void MainAdsManager::RegisterEventHandlersAPPOPEN() {
    listenToFullScreen(*_appOpenAd, log(), "App open ad");
    // The reload is posted because it destroys the ad whose event is running, and it has an ad
    // ready for the next foreground change.
    _appOpenAd->onAdFullScreenContentClosed = [this, alive = lifetimeToken()] {
        runtime().mainThread().post([this, alive] {
            if (alive.expired()) return;
            log().debug("App open ad full screen content closed.");
            loadAppOpen();
        });
    };
}

void MainAdsManager::LogResponseInfo() {
    record("LogResponseInfo");
    if (_appOpenAd)
        log().debug("App open ad response : " + responseText(_appOpenAd->responseInfo()));
}

// --- second network ---

void MainAdsManager::LoadSecondNetworkReward() {
    record("LoadSecondNetworkReward");
    loadSecondNetworkReward();
}
void MainAdsManager::LoadSecondNetworkInterstitial() {
    record("LoadSecondNetworkInterstitial");
    loadSecondNetworkInterstitial();
}
void MainAdsManager::ShowSecondNetworkRewardAd() {
    record("ShowSecondNetworkRewardAd");
    showSecondNetworkReward();
}
void MainAdsManager::ShowSecondNetworkInterstitial() {
    record("ShowSecondNetworkInterstitial");
    showSecondNetworkInterstitial();
}

void MainAdsManager::loadSecondNetworkReward() {
    log().debug("Loading second network ad: " + _adUnitRewardIdPlacement);
    // Passing `*this` makes this object the listener, so the result arrives in
    // OnSecondNetworkAdLoaded or OnSecondNetworkFailedToLoad.
    if (engine::SecondNetwork* net = network()) net->load(_adUnitRewardIdPlacement, *this);
}

void MainAdsManager::loadSecondNetworkInterstitial() {
    log().debug("Loading second network ad: " + _adUnitIdIntertialPlacement);
    if (engine::SecondNetwork* net = network()) net->load(_adUnitIdIntertialPlacement, *this);
}

void MainAdsManager::showSecondNetworkReward() {
    isAdmobEvent = true;
    log().debug("Showing second network ad: " + _adUnitRewardIdPlacement);
    if (engine::SecondNetwork* net = network()) net->show(_adUnitRewardIdPlacement, *this);
}

void MainAdsManager::showSecondNetworkInterstitial() {
    isAdmobEvent = true;
    log().debug("Showing second network ad: " + _adUnitIdIntertialPlacement);
    if (engine::SecondNetwork* net = network()) net->show(_adUnitIdIntertialPlacement, *this);
}

void MainAdsManager::OnInitializationComplete() {
    loadSecondNetworkReward();
    loadSecondNetworkInterstitial();
    log().debug("Second network initialization complete.");
}

void MainAdsManager::OnInitializationFailed(engine::SecondNetworkInitError error,
                                            const std::string& message) {
    log().debug("Second network initialization failed: " + std::string(engine::toString(error)) +
                " - " + message);
}

void MainAdsManager::OnSecondNetworkAdLoaded(const std::string& placement) {
    (void)placement;
}

// Only logged, with no new attempt, so a placement that keeps failing doesn't cause an endless run
// of loads.
void MainAdsManager::OnSecondNetworkFailedToLoad(const std::string& placement,
                                                 engine::SecondNetworkLoadError error,
                                                 const std::string& message) {
    log().debug("Error loading Ad Unit: " + placement + " - " +
                std::string(engine::toString(error)) + " - " + message);
}

void MainAdsManager::OnSecondNetworkShowFailure(const std::string& placement,
                                                engine::SecondNetworkShowError error,
                                                const std::string& message) {
    log().debug("Error showing Ad Unit " + placement + ": " + std::string(engine::toString(error)) +
                " - " + message);
    // The placement tells which ad failed. A rewarded one also gives up its hand-off, so a later
    // video can't pay out for this request; a placement that matches neither is only logged.
    if (placement == _adUnitRewardIdPlacement) {
        rewardHandOff_ = nullptr;
        loadSecondNetworkReward();
    } else if (placement == _adUnitIdIntertialPlacement) {
        loadSecondNetworkInterstitial();
    }
}

void MainAdsManager::OnSecondNetworkShowStart(const std::string& placement) {
    (void)placement;
}

void MainAdsManager::OnSecondNetworkShowClick(const std::string& placement) {
    (void)placement;
}

// A rewarded placement that ends as Completed runs the grant and loads the next video; one that
// was skipped only loads the next. The interstitial placement never grants, whatever its end
// state.
void MainAdsManager::OnSecondNetworkShowComplete(const std::string& placement,
                                                 engine::SecondNetworkCompletionState state) {
    const bool rewarded = placement == _adUnitRewardIdPlacement;
    if (rewarded && state == engine::SecondNetworkCompletionState::Completed) {
        log().debug("Second network rewarded ad completed.");
        grantReward();
    }
    // Skipped or of unknown end: nothing is granted.
    if (rewarded) rewardHandOff_ = nullptr;
    // Done for every placement, since showing either kind of ad raised the flag.
    stopSequence<"SetAdmobEvent">();
    startSequence<"SetAdmobEvent">();
    if (rewarded)
        loadSecondNetworkReward();
    else if (placement == _adUnitIdIntertialPlacement)
        loadSecondNetworkInterstitial();
}

}  // namespace game
