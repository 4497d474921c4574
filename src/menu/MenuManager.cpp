#include "menu/MenuManager.h"

#include <cstddef>
#include <string>

#include "ads/MainAdsManager.h"
#include "cameras/CameraGlide.h"
#include "cameras/Camera_system.h"
#include "cameras/MyCamera1.h"
#include "cameras/ZoomCam.h"
#include "garage/store.h"
#include "menu/ProfileScript.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/input/InputState.h"
#include "platform/links/ExternalLinks.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/Camera.h"
#include "platform/ui/Tap.h"
#include "store/Keys.h"
#include "store/Progress.h"

namespace game {
namespace {

using engine::show;

void showButton(const engine::Ref<engine::Button>& button) {
    if (button) button->object().setActive(true);
}

void makeUsable(const engine::Ref<engine::Button>& button) {
    if (button) button->interactable = true;
}

bool showing(const engine::Ref<engine::SceneObject>& panel) {
    return panel && panel->activeSelf();
}

template <class T>
void enableOn(engine::SceneObject* holder, bool enabled) {
    if (!holder) return;
    if (T* component = holder->get<T>()) component->setEnabled(enabled);
}

}  // namespace

void MenuManager::awake() {
    instance = this;
    singleModeIntValue = mode::None;
    modeselectionInt = 0;
}

void MenuManager::onDestroy() {
    if (instance == this) instance = nullptr;
}

void MenuManager::start() {
    auto& store = prefs();

    // Each mode button opens once four of its levels are done; nothing locks it again.
    if (store.getInt(keys::LevelComplete) > kModeLockThreshold) show(MODE2LOCKED, false);
    if (store.getInt(keys::LevelCompleteTimer) > kModeLockThreshold) show(MODE3LOCKED, false);
    if (store.getInt(keys::LevelCompleteBusStunt) > kModeLockThreshold) show(MODE4LOCKED, false);

    withAds(&MainAdsManager::LoadADMOBINTERTIAL);
    withAds(&MainAdsManager::LoadAdRECBANNER);
    withAds(&MainAdsManager::LoadAdBannerSmall);
    withAds(&MainAdsManager::LoadAdAPPOPEN);

    runtime().clock().setTimeScale(1.0f);
    show(store_assets, false);

    // The race has ten levels; a count of ten would point past the last one.
    if (store.getInt(keys::LevelCompleteMultiPlayer) == 10) {
        store.setInt(keys::LevelCompleteMultiPlayer, 9);
    }
    store.setInt(keys::unlockclassicmode, 1);

    lockcheckBustStunt();
    lockcheck();
    lockcheckTimer();
    lockcheckParking();
    lockcheckMultiPlayer();

    // The next level to play, kept inside the grid once a mode is finished.
    const auto next = [&store](const levelgrid::GridKeys& grid) {
        return levelgrid::preselectIndex(store.getInt(grid.progressKey), grid.handled);
    };
    select_level(next(levelgrid::career));
    select_level_timer(next(levelgrid::challenge));
    select_level_parking(next(levelgrid::parking));
    select_level_busstunt(next(levelgrid::busStunt));
    select_level_multiplayer(next(levelgrid::race));

    if (store.getInt(keys::unlockclassicmode) == 1) makeUsable(classicmode_btnfor_unlock);
    // The challenge mode opens with the overlay over its button: four career levels done.
    if (store.getInt(keys::LevelComplete) > kModeLockThreshold) {
        store.setInt(keys::unlockchallengemode, 1);
    }
    if (store.getInt(keys::unlockchallengemode) == 1) {
        makeUsable(challengemode_btnfor_unlock);
        show(challengingclickbtn, false);
        show(challengingclickmsg, false);
    }
    show(accept_button, store.getInt(keys::policyAccepted) == 0);
    // The header shows the stored profile on every visit, not only after editing it.
    Set_avatar();

    withAds(&MainAdsManager::ShowAdmobSmallBanner);
}

void MenuManager::update() {
    const std::string cash = std::to_string(prefs().getInt(keys::TotalCash));
    for (const auto& text : TotalCash) {
        if (text) text->text = cash;
    }
    refreshIndicators();
    if (engine::InputState::of(runtime()).backPressed()) back();
}

void MenuManager::refreshIndicators() {
    const bool muted = prefs().getInt(keys::sound) != 0;
    show(sound_onbtn, !muted);
    show(sound_offbtn, muted);
    engine::AudioMixer::of(runtime()).setPaused(muted);

    const int control = prefs().getInt(keys::carcontrols);
    if (control < 0 || control > 2) return;  // an unknown control leaves the ticks alone
    show(button_select, control == 0);
    show(steering_select, control == 1);
    show(tilt_select, control == 2);
}

// Panel flow.

void MenuManager::playGame() {
    show(menu, false);
    show(Store, true);
    show(store_assets, true);
    withAds(&MainAdsManager::ShowAdmobSmallBanner);
    // The rig's orbit starts circling the car as the camera lands in the garage.
    if (Camera_system* rig = cameraRig()) rig->play_button();
}

void MenuManager::store_back() {
    show(Store, false);
    show(store_assets, false);
    show(menu, true);
    if (Camera_system* rig = cameraRig()) rig->store_back();
}

Camera_system* MenuManager::cameraRig() const {
    return cameraSystemObj ? cameraSystemObj->get<Camera_system>() : nullptr;
}

void MenuManager::after_car_selection() {
    show(Store, false);
    show(store_assets, false);
    show(single_player_modes_panel, true);
}

void MenuManager::mode_selection_back() {
    show(store_assets, true);
    show(Store, true);
}

void MenuManager::single_player_mode_selection() {
    modeselectionInt = 1;
    showButton(modeselection_select_btn);
}

void MenuManager::multi_player_mode_selection() {
    modeselectionInt = 2;
    showButton(modeselection_select_btn);
}

void MenuManager::showSinglePlayerPanel() {
    if (modeselectionInt == 1) show(single_player_modes_panel, true);
    if (modeselectionInt == 2) {
        // A mode looked at earlier must not turn the multiplayer start into that mode's level.
        singleModeIntValue = mode::None;
        // In place of the modes, not over them; its back step brings them back.
        show(single_player_modes_panel, false);
        show(multiplayer_level_selection, true);
    }
}

void MenuManager::single_player_mode_back() {
    show(single_player_modes_panel, false);
}

void MenuManager::single_player_all_modes_btns(int indexMode) {
    if (indexMode < mode::Free || indexMode > mode::Parking) return;
    singleModeIntValue = indexMode;
    showButton(singlePlayer_select_btn);
}

void MenuManager::showLoadingSinglePlayer_selectbtn() {
    const int chosen = singleModeIntValue;
    if (chosen < mode::Free || chosen > mode::Parking) return;
    show(single_player_modes_panel, false);
    // Free mode has no grid: its loading bar already runs while the environment is picked.
    if (chosen == mode::Free) show(loading, true);
    show(envirmetnselection, true);
}

void MenuManager::selectenviemtmountain() {
    chooseEnvironment(0);
}
void MenuManager::selectenviemtsnow() {
    chooseEnvironment(1);
}
void MenuManager::selectenviemtdesert() {
    chooseEnvironment(2);
}
void MenuManager::selectenviemtcity() {
    chooseEnvironment(3);
}

void MenuManager::chooseEnvironment(int environment) {
    prefs().setInt(keys::env, environment);

    const Object* target = nullptr;
    switch (singleModeIntValue) {
        case mode::Free:
            target = &loading;
            break;
        case mode::Career:
            target = &level_selection;
            break;
        case mode::Challenge:
            target = &level_selection_timer;
            break;
        case mode::BusStunt:
            target = &level_selection_busstunt;
            break;
        case mode::Parking:
            target = &level_selection_parking;
            break;
        default:
            break;
    }
    if (target) {
        show(single_player_modes_panel, false);
        show(*target, true);
    }
    withAds(&MainAdsManager::ShowAdMOBINTERRIAL);
}

MenuManager::Object* MenuManager::levelPanelOf(int gameMode) {
    switch (gameMode) {
        case mode::Career:
            return &level_selection;
        case mode::Challenge:
            return &level_selection_timer;
        case mode::BusStunt:
            return &level_selection_busstunt;
        case mode::Parking:
            return &level_selection_parking;
        default:
            return nullptr;
    }
}

void MenuManager::Load_level() {
    // A levelled mode chosen earlier wins over the multiplayer panel, whose start is a race.
    const Object* levelPanel = levelPanelOf(singleModeIntValue);
    const bool race = !levelPanel && showing(multiplayer_level_selection);
    const int starting = levelPanel ? singleModeIntValue : race ? mode::AiRace : mode::None;
    const int level = starting == mode::None ? 0 : prefs().getInt(currentLevelKey(starting));
    // A locked level must not start, whatever its key says: levels open one after another.
    if (starting != mode::None && !levelOpen(starting, level)) {
        showLevelLocked(starting);
        return;
    }

    if (levelPanel) {
        show(*levelPanel, false);
        show(loading, true);
    } else if (race) {
        singleModeIntValue = mode::AiRace;
        ProfileScript* plate = profile ? profile.get() : ProfileScript::instance;
        if (plate) {
            if (plate->PlayerAvatarOnMP && Avatar) plate->PlayerAvatarOnMP->sprite = Avatar->sprite;
            if (plate->PlayerNameOnMP) plate->PlayerNameOnMP->text = prefs().getString(keys::Name);
        }
        if (multiplayerRaceTitle) multiplayerRaceTitle->text = "RACE " + std::to_string(level + 1);
        show(multiplayer_level_selection, false);
        show(loadingMultiPlayer, true);
    }

    // The garage set and the camera rig are put away while the bar runs; they stay, so that a
    // step back from the loading panel finds a usable garage. The scene change ends them.
    putAwayGarage(true);
}

void MenuManager::putAwayGarage(bool away) {
    show(store_assets, false);
    show(cameraSystemObj, !away);
    show(cameraCenterPointObj, !away);
}

void MenuManager::levels_back() {
    show(single_player_modes_panel, true);
    if (showing(level_selection)) {
        show(level_selection, false);
    } else {
        show(level_selection_timer, false);
    }
}

void MenuManager::privacyOpen() {
    show(menu, false);
    show(privacy_panel, true);
    show(accept_button, prefs().getInt(keys::policyAccepted) == 0);
}

void MenuManager::accept_privacy() {
    prefs().setInt(keys::policyAccepted, 1);
    show(privacy_panel, false);
    show(menu, true);
}

void MenuManager::cancel_privacy() {
    show(privacy_panel, false);
    show(menu, true);
}

void MenuManager::edit_profile() {
    show(menu, false);
    show(ProfilePanel, true);
}

void MenuManager::exit_profile() {
    show(ProfilePanel, false);
    show(menu, true);
}

void MenuManager::setting() {
    show(menu, false);
    show(settings, true);
}

void MenuManager::setting_cross() {
    show(settings, false);
    show(menu, true);
}

void MenuManager::exit() {
    show(menu, false);
    show(exit_panel, true);
}

void MenuManager::no() {
    show(exit_panel, false);
    show(menu, true);
}

void MenuManager::yes() {
    runtime().quit();
}

// Going back.

namespace {

using Step = MenuManager::BackStep;
const Step kBackSteps[] = {
    {&MenuManager::exit_panel, &MenuManager::no, "no"},
    {&MenuManager::settings, &MenuManager::setting_cross, "setting_cross"},
    {&MenuManager::privacy_panel, &MenuManager::cancel_privacy, "cancel_privacy"},
    {&MenuManager::ProfilePanel, &MenuManager::close_profile, "close_profile"},
    // In free mode the environment panel lies over the running loading bar.
    {&MenuManager::envirmetnselection, &MenuManager::environment_back, "environment_back"},
    {&MenuManager::loadingMultiPlayer, &MenuManager::loading_back, "loading_back"},
    {&MenuManager::loading, &MenuManager::loading_back, "loading_back"},
    {&MenuManager::level_selection, &MenuManager::level_panel_back, "level_panel_back"},
    {&MenuManager::level_selection_timer, &MenuManager::level_panel_back, "level_panel_back"},
    {&MenuManager::level_selection_busstunt, &MenuManager::level_panel_back, "level_panel_back"},
    {&MenuManager::level_selection_parking, &MenuManager::level_panel_back, "level_panel_back"},
    {&MenuManager::multiplayer_level_selection, &MenuManager::multiplayer_back, "multiplayer_back"},
    {&MenuManager::single_player_modes_panel, &MenuManager::modes_back, "modes_back"},
    {&MenuManager::costomization_panel, &MenuManager::back_Customization, "back_Customization"},
    {&MenuManager::Store, &MenuManager::store_back, "store_back"},
};

// The panel's own back button, found by the call it is bound to.
const engine::Button* backButtonIn(const engine::SceneObject& panel, const std::string& binding) {
    if (const auto* b = panel.get<engine::Button>(); b && b->binding == binding) return b;
    for (const engine::SceneObject* child : panel.transform().children()) {
        if (const engine::Button* b = backButtonIn(*child, binding)) return b;
    }
    return nullptr;
}

}  // namespace

const MenuManager::BackStep* MenuManager::backStepOf(Object MenuManager::*panel) {
    for (const Step& step : kBackSteps)
        if (step.panel == panel) return &step;
    return nullptr;
}

void MenuManager::back() {
    for (const Step& step : kBackSteps) {
        const Object& panel = this->*step.panel;
        if (!showing(panel)) continue;
        // A key goes back only where a finger could: not from under a full-screen ad.
        const engine::Button* button = backButtonIn(*panel, std::string(step.handler) + "()");
        if (button && engine::whyUnreachable(runtime(), *button)) return;
        (this->*step.step)();
        return;
    }
}

void MenuManager::close_profile() {
    // A new player confirms the profile first; there is nothing behind it yet.
    if (prefs().getInt(keys::ProfileSetUp) == 0) return;
    exit_profile();
    Set_avatar();
}

void MenuManager::modes_back() {
    show(single_player_modes_panel, false);
    mode_selection_back();
}

void MenuManager::environment_back() {
    show(envirmetnselection, false);
    show(loading, false);  // free mode's bar, already running
    show(single_player_modes_panel, true);
}

void MenuManager::level_panel_back() {
    levels_back();
    for (Object* panel : {&level_selection, &level_selection_timer, &level_selection_busstunt,
                          &level_selection_parking})
        show(*panel, false);
}

void MenuManager::multiplayer_back() {
    show(multiplayer_level_selection, false);
    show(single_player_modes_panel, true);
}

void MenuManager::loading_back() {
    putAwayGarage(false);
    if (showing(loadingMultiPlayer)) {
        show(loadingMultiPlayer, false);
        // Backed out of the race: no mode is chosen until the panel's start records it again.
        singleModeIntValue = mode::None;
        show(multiplayer_level_selection, true);
        return;
    }
    show(loading, false);
    show(envirmetnselection, false);
    if (Object* panel = levelPanelOf(singleModeIntValue)) {
        show(*panel, true);
    } else {
        show(single_player_modes_panel, true);
    }
}

// Messages. A second press does not push the hide back: the first pending hide still runs.

void MenuManager::showMODE2Msg() {
    show(MODE3MSG, false);
    show(MODE4MSG, false);
    show(MODE2MSG, true);
    invoke<"hideMODE2Msg">(kModeMsgDelay);
}

void MenuManager::showMODE3Msg() {
    show(MODE2MSG, false);
    show(MODE4MSG, false);
    show(MODE3MSG, true);
    invoke<"hideMODE3Msg">(kModeMsgDelay);
}

void MenuManager::showMODE4Msg() {
    show(MODE2MSG, false);
    show(MODE3MSG, false);
    show(MODE4MSG, true);
    invoke<"hideMODE4Msg">(kModeMsgDelay);
}

void MenuManager::hideMODE2Msg() {
    show(MODE2MSG, false);
}
void MenuManager::hideMODE3Msg() {
    show(MODE3MSG, false);
}
void MenuManager::hideMODE4Msg() {
    show(MODE4MSG, false);
}

void MenuManager::showchallengingMsg() {
    show(challengingclickmsg, true);
    invoke<"hidechallengingMsg">(kChallengingMsgDelay);
}

void MenuManager::hidechallengingMsg() {
    show(challengingclickmsg, false);
}

void MenuManager::video_not_avail() {
    show(video_not_available, true);
    invoke<"hidevideonot">(kVideoMsgDelay);
}

void MenuManager::hidevideonot() {
    show(video_not_available, false);
}

void MenuManager::watch_video() {
    give_cash = true;
}

// Customisation view: the camera moves for 1.2 s before the other view's controls appear.

void MenuManager::Car_Customization() {
    show(custom_btn, false);
    show(Store, false);
    if (cameraAnimation) cameraAnimation->setEnabled(false);
    // The camera flies to where the orbit will hold it, and remembers the store's view.
    if (Camera) storeCameraPose_ = {Camera->transform().position(), Camera->transform().rotation()};
    if (Center_point) {
        pivotPose_ = {Center_point->transform().position(), Center_point->transform().rotation()};
    }
    MyCamera1* orbit = Camera ? Camera->get<MyCamera1>() : nullptr;
    if (CameraGlide* glide = Camera ? Camera->get<CameraGlide>() : nullptr; glide && orbit) {
        glide->glideTo(orbit->restingPose(), static_cast<float>(kCameraMoveDelay));
    }
    invoke<"custom_cam">(kCameraMoveDelay);
}

void MenuManager::custom_cam() {
    show(Center_point, true);
    show(costomization_panel, true);
    enableOn<MyCamera1>(Camera.get(), true);
    enableOn<ZoomCam>(&object(), true);
    show(drag, true);
}

void MenuManager::back_Customization() {
    // A colour only previewed, never bought, does not leave with the player.
    if (store* shop = Store ? Store->get<store>() : nullptr) shop->back_color();
    show(Center_point, false);
    show(drag, false);
    show(costomization_panel, false);
    enableOn<MyCamera1>(Camera.get(), false);
    enableOn<ZoomCam>(&object(), false);
    if (Camera) {
        if (auto* lens = Camera->get<engine::Camera>()) lens->fieldOfView = kMenuFieldOfView;
        // Back to the store's view, and the turntable back to where the store left it.
        if (pivotPose_ && Center_point) {
            Center_point->transform().setPositionAndRotation(pivotPose_->position,
                                                             pivotPose_->rotation);
        }
        if (auto* glide = Camera->get<CameraGlide>(); glide && storeCameraPose_) {
            glide->glideTo(*storeCameraPose_, static_cast<float>(kCameraMoveDelay));
        }
    }
    invoke<"menu_camera">(kCameraMoveDelay);
}

void MenuManager::menu_camera() {
    show(custom_btn, true);
    show(Store, true);
    // The camera has landed back on the store's view: its own animation goes on from there.
    storeback_camera();
}

void MenuManager::store_camera() {
    show(Store, true);
}

void MenuManager::storeback_camera() {
    if (cameraAnimation) cameraAnimation->setEnabled(true);
}

void MenuManager::all_links(const std::string& link) {
    openExternal(link);
}

void MenuManager::BIKECP() {
    openExternal(otherGameLink);
}

void MenuManager::openExternal(std::string_view link) {
    if (link.empty()) return;
    // The service keeps to its allow-list of http(s) pages; without it nothing is opened.
    if (auto* links = runtime().service<engine::ExternalLinks>()) {
        links->open(link);
    } else {
        log().debug("MenuManager: no link opener for " + std::string(link));
    }
}

// Level grids.

void MenuManager::openLevels(const Grid& grid, const levelgrid::GridKeys& keys) {
    levelgrid::openLevels(grid, prefs().getInt(keys.progressKey), keys.handled);
}

void MenuManager::selectLevel(const Grid& grid, const levelgrid::GridKeys& keys, int level) {
    // The key is written even for a closed level: the button's own setup decides tappability.
    prefs().setInt(keys.currentLevelKey, level);
    levelgrid::markSelected(grid, level, prefs().getInt(keys.progressKey), keys.handled);
}

void MenuManager::lockcheck() {
    openLevels(levels, levelgrid::career);
}
void MenuManager::lockcheckTimer() {
    openLevels(levelsTimer, levelgrid::challenge);
}
void MenuManager::lockcheckBustStunt() {
    openLevels(levelsBusStunt, levelgrid::busStunt);
}
void MenuManager::lockcheckParking() {
    openLevels(levelsParking, levelgrid::parking);
}
void MenuManager::lockcheckMultiPlayer() {
    openLevels(levelsMultiPlayer, levelgrid::race);
}

void MenuManager::select_level(int level) {
    selectLevel(levels, levelgrid::career, level);
}
void MenuManager::select_level_timer(int level) {
    selectLevel(levelsTimer, levelgrid::challenge, level);
}
void MenuManager::select_level_busstunt(int level) {
    selectLevel(levelsBusStunt, levelgrid::busStunt, level);
}
void MenuManager::select_level_parking(int level) {
    selectLevel(levelsParking, levelgrid::parking, level);
}
void MenuManager::select_level_multiplayer(int race) {
    selectLevel(levelsMultiPlayer, levelgrid::race, race);
}

namespace {

const levelgrid::GridKeys* gridKeysOf(int gameMode) {
    switch (gameMode) {
        case mode::Career:
            return &levelgrid::career;
        case mode::Challenge:
            return &levelgrid::challenge;
        case mode::BusStunt:
            return &levelgrid::busStunt;
        case mode::Parking:
            return &levelgrid::parking;
        case mode::AiRace:
            return &levelgrid::race;
        default:
            return nullptr;
    }
}

}  // namespace

bool MenuManager::levelOpen(int gameMode, int level) const {
    const levelgrid::GridKeys* keys = gridKeysOf(gameMode);
    return keys && levelgrid::isOpen(level, prefs().getInt(keys->progressKey), keys->handled);
}

void MenuManager::pickLevel(int gameMode, int level) {
    if (!levelOpen(gameMode, level)) {
        showLevelLocked(gameMode);
        return;
    }
    switch (gameMode) {
        case mode::Career:
            select_level(level);
            break;
        case mode::Challenge:
            select_level_timer(level);
            break;
        case mode::BusStunt:
            select_level_busstunt(level);
            break;
        case mode::Parking:
            select_level_parking(level);
            break;
        case mode::AiRace:
            select_level_multiplayer(level);
            break;
        default:
            break;
    }
}

void MenuManager::showLevelLocked(int gameMode) {
    const bool race = gameMode == mode::AiRace && racelockedmsg;
    show(race ? racelockedmsg : levellockedmsg, true);
    invoke<"hideLevelLocked">(kLevelLockedMsgDelay);
}

void MenuManager::hideLevelLocked() {
    show(levellockedmsg, false);
    show(racelockedmsg, false);
}

// Settings. "sound" 1 is the muted state; the per-frame refresh applies it.

void MenuManager::sound_on() {
    prefs().setInt(keys::sound, 1);
}
void MenuManager::sound_off() {
    prefs().setInt(keys::sound, 0);
}
void MenuManager::Set_controls(int control) {
    prefs().setInt(keys::carcontrols, control);
}

void MenuManager::Set_avatar() {
    ProfileScript* pictures = profile ? profile.get() : ProfileScript::instance;
    if (Avatar && pictures) {
        const int index = prefs().getInt(keys::Avatar);
        if (index >= 0 && static_cast<std::size_t>(index) < pictures->Avatars.size()) {
            Avatar->sprite = pictures->Avatars[static_cast<std::size_t>(index)];
        }
    }
    if (NamePlayer) NamePlayer->text = prefs().getString(keys::Name);
}

}  // namespace game
