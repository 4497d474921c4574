// The in-game buttons and the nitro button of the gameplay manager.
#include "ads/MainAdsManager.h"
#include "gameplay/GameManager.h"
#include "gameplay/NosHolder.h"
#include "gameplay/PlayerCar.h"
#include "menu/MenuManager.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"
#include "platform/prefs/PreferenceStore.h"
#include "store/Keys.h"
#include "store/Progress.h"

namespace game {

namespace {

// Close to zero, so play all but stands still: a minute of real time moves scaled time on by
// 0.00006 seconds.
constexpr float kPausedTimeScale = 0.000001f;
constexpr float kNitroMinimumSpeed = 5.0f;  // km/h

}  // namespace

// Picks the action by comparing names, so the scene's buttons must send exactly these strings, odd
// spellings included; a name that matches nothing has no effect. Pausing leaves the time scale
// near zero, which is why the branches that resume play or load a scene set it back to 1.
void GameManager::allGamePlayButtonsClicks(const std::string& btnname) {
    if (btnname == "pausebtn") {
        BtnClickSound();
        hideallpanels();
        showPanel(3, true);
        setTimeScale(kPausedTimeScale);
        hidegameplayobjects();
        withAds(&MainAdsManager::ShowAdMOBINTERRIAL);
    } else if (btnname == "resumebtn") {
        BtnClickSound();
        hideallpanels();
        showPanel(1, true);
        setTimeScale(1.0f);
        setVolume(1.0f);
        showgameplayobjects();
    } else if (btnname == "retartbtn") {
        destroyGamePlayObjects();
        BtnClickSound();
        setVolume(1.0f);
        setTimeScale(1.0f);
        runtime().loadScene("GamePlay");
    } else if (btnname == "homebtn") {
        destroyGamePlayObjects();
        BtnClickSound();
        setTimeScale(1.0f);
        runtime().loadScene("MainMenu");
    } else if (btnname == "nextbtn") {
        BtnClickSound();
        setTimeScale(1.0f);
        setVolume(1.0f);
        nextLevel();
    } else if (btnname == "respawnbtn") {
        BtnClickSound();
        // respawn has the same check; testing it here as well leaves the respawn panel and the
        // time scale as they are when there is no start object.
        if (!checkpointsave) return;
        setTimeScale(1.0f);
        setVolume(1.0f);
        if (respawnpanel && respawnpanel->activeSelf()) respawnpanel->setActive(false);
        // Always the career spawn points, whatever the mode.
        Resetpos();
        engine::show(controlbuttonspanel, true);
    } else if (btnname == "respawnpanelclick") {
        BtnClickSound();
        setTimeScale(1.0f);
        setVolume(1.0f);
    } else if (btnname == "skipOnStartbtn") {
        BtnClickSound();
        hideallpanels();
        showPanel(0, true);
        log().debug("skip btn clicked check");
        invoke<"skipButtonDelay">(2.0);
    }
}

// Moves the stored level index on by one and reloads the gameplay scene; at a mode's limit, or in
// a mode without a branch here, the index stays and the main menu loads. With 18 stored, career
// and parking go on to 19, while challenge and bus stunt return to the menu.
void GameManager::nextLevel() {
    const auto advance = [this](std::string_view key, bool allowed) {
        if (!allowed) return false;
        prefs().setInt(key, prefs().getInt(key) + 1);
        return true;
    };
    const engine::PreferenceStore& store = prefs();
    const int gameMode = MenuManager::singleModeIntValue;
    // The limits differ by mode on purpose: the challenge and bus rows stop one level earlier.
    bool advanced = false;
    if (gameMode == mode::Career) {
        advanced = advance(keys::CurrentLvl, store.getInt(keys::CurrentLvl) <= 18);
    } else if (gameMode == mode::Challenge) {
        advanced = advance(keys::CurrentLvlTimer, store.getInt(keys::CurrentLvlTimer) < 18);
    } else if (gameMode == mode::Parking) {
        advanced = advance(keys::CurrentLvlParking, store.getInt(keys::CurrentLvlParking) <= 18);
    } else if (gameMode == mode::BusStunt) {
        advanced = advance(keys::CurrentLvlBusStunt, store.getInt(keys::CurrentLvlBusStunt) < 18);
    }
    runtime().loadScene(advanced ? "GamePlay" : "MainMenu");
}

void GameManager::BtnClickSound() {
    playSound(engine::element(allsounds, PlayerCar::kClickSound));
}

// Starts the nitro only with every wheel on the ground and a speed of at least 5 km/h; a failed
// check returns before the sound, flame, flag or particles change.
void GameManager::NosDown() {
    if (!carController) return;
    for (int wheel = 0; wheel < engine::CarController::kWheelCount; ++wheel) {
        if (!carController->wheelGrounded(wheel)) return;
    }
    if (carController->speed() < kNitroMinimumSpeed) return;

    playSound(engine::element(allsounds, PlayerCar::kNitroSound));
    if (playerCarfff) {
        // The flame is found by position, not by name: it has to stay the car's first child, or
        // NosDown and NosUp would switch another object.
        if (engine::SceneObject* flame = playerCarfff->transform().child(0)) flame->setActive(true);
        if (auto* nos = playerCarfff->get<NosHolder>()) nos->IsNosRun = true;
    }
    engine::show(nosParticle, true);
}

// Has none of NosDown's checks, so letting go ends the nitro even if the car has since left the
// ground or slowed down.
void GameManager::NosUp() {
    stopSound(engine::element(allsounds, PlayerCar::kNitroSound));
    if (playerCarfff) {
        if (engine::SceneObject* flame = playerCarfff->transform().child(0))
            flame->setActive(false);
    }
    engine::show(nosParticle, false);
    if (playerCarfff) {
        if (auto* nos = playerCarfff->get<NosHolder>()) nos->IsNosRun = false;
    }
}

}  // namespace game
