// The gameplay manager's level start, per-frame settings, radio and level objects.
#include "gameplay/GameManager.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "ads/MainAdsManager.h"
#include "gameplay/AssetPaths.h"
#include "gameplay/DriveHud.h"
#include "gameplay/LevelIntroCue.h"
#include "gameplay/NosHolder.h"
#include "gameplay/PlayerCar.h"
#include "gameplay/ghost/GhostRun.h"
#include "gameplay/race/RaceStandings.h"
#include "gameplay/race/RaceStart.h"
#include "garage/DrivenCar.h"
#include "menu/MenuManager.h"
#include "platform/analytics/AnalyticsSdk.h"
#include "platform/assets/DataTemplate.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/AssetRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/RenderSettings.h"
#include "platform/vehicle/FollowCamera.h"
#include "platform/vehicle/MobileCarInput.h"
#include "store/DriveSettings.h"
#include "store/Keys.h"
#include "store/Progress.h"

namespace game {

namespace {}  // namespace

// ---- small helpers shared by the manager's files ----

void GameManager::showTextObject(const Ref<engine::Text>& text, bool shown) {
    // Switches the whole object that holds the text, not just the text on it.
    if (text) text->object().setActive(shown);
}

void GameManager::setText(const Ref<engine::Text>& text, const std::string& value) {
    if (text) text->text = value;
}

void GameManager::playSound(const Object& holder) {
    if (!holder) return;
    if (auto* source = holder->get<engine::AudioSource>()) source->play();
}

void GameManager::stopSound(const Object& holder) {
    if (!holder) return;
    if (auto* source = holder->get<engine::AudioSource>()) source->stop();
}

// The level index counted from 0, or -1 for a mode without a level key. Spawn lists take it as it
// is; asset paths and the number on screen take it plus 1.
int GameManager::currentLevel() const {
    const std::string_view key = currentLevelKey(MenuManager::singleModeIntValue);
    return key.empty() ? -1 : prefs().getInt(key);
}

void GameManager::showPanel(int index, bool shown) {
    engine::show(engine::element(gamePlayPanels, index), shown);
}

void GameManager::setTimeScale(float scale) {
    runtime().clock().setTimeScale(scale);
}

void GameManager::setVolume(float volume) {
    engine::AudioMixer::of(runtime()).setVolume(volume);
}

// The analytics service is optional: without one the event is dropped.
void GameManager::logAnalytics(const std::string& event) {
    if (auto* sdk = runtime().service<engine::AnalyticsSdk>()) sdk->logEvent(event);
}

// ---- level start ----

void GameManager::start() {
    // Fetched before the music call, which does nothing without a source.
    audioSource = object().get<engine::AudioSource>();
    PlayNextTrackrandum();

    const int env = prefs().getInt(keys::env);
    // The stored index is used only if it is 0 to 3 and the list has such an entry; otherwise the
    // scene keeps the skybox it has.
    if (env >= 0 && env <= 3 && env < static_cast<int>(skyboxes.size())) {
        engine::RenderSettings::of(scene()).skybox = skyboxes[static_cast<std::size_t>(env)];
    }

    // Cleared here because update() acts on winbool and failbool from the first frame.
    cash_double = false;
    skiplevel = false;
    instance = this;
    winbool = false;
    failbool = false;
    lvlscore = 0;

    // A level that opens with an intro gets its car when the intro ends or is skipped.
    if (!LevelIntroCue::opensLevel(scene())) skipButtonDelay();

    const int gameMode = MenuManager::singleModeIntValue;
    const int level = currentLevel();
    switch (gameMode) {
        case mode::Free:
            createLevel(gameMode, 1);
            engine::show(freemodelvlgui, false);
            engine::show(freemodelifegui, false);
            // Free roam has no finish, and its own count-down.
            engine::show(drivetimepill, false);
            engine::show(driveprogressbar, false);
            engine::show(freemodeheli, true);
            // No intro lands a car here, so the banner (and the clock after it) starts now.
            setText(objectiveText, kFreeRoamObjective);
            // Free mode has no spawn list, so this is the car the scene provides, not one made by
            // skipButtonDelay().
            if (playerCarfff) {
                if (auto* car = playerCarfff->get<PlayerCar>()) car->showobjectivepanelforGM();
            }
            break;
        case mode::Career:
        case mode::Challenge:
        case mode::BusStunt:
            if (gameMode == mode::BusStunt) setFollowCamera(15.0f, 5.0f, 20.0f);
            createLevel(gameMode, level + 1);
            setText(levelnumbertxt, std::to_string(level + 1));
            // The handling settings are one shared instance, so a preset from the level played
            // before would otherwise carry over into this one.
            ControllerSettings().setBehaviorPreset(engine::HandlingPreset::Fun);
            break;
        case mode::Parking:
            setFollowCamera(4.74f, 3.0f, 31.0f);
            createLevel(gameMode, level + 1);
            setText(levelnumbertxt, std::to_string(level + 1));
            ControllerSettings().setBehaviorPreset(engine::HandlingPreset::Custom);
            break;
        case mode::AiRace:
            startRaceLevel(level + 1);
            setText(levelnumbertxt, std::to_string(level + 1));
            break;
        default:
            break;
    }

    withAds(&MainAdsManager::ShowAdmobSmallBanner);
}

// Reads the preferences anew each frame, so a change made on any panel takes effect in the running
// level without a call to this manager.
void GameManager::update() {
    CarControlSettings();

    // Failure is tested first, so with both flags set only the failure is handled.
    if (failbool) {
        handleFailure();
    } else if (winbool) {
        handleWin();
    }

    // Nonzero means paused: the 1 written by sound_on() pauses the mixer, and the 0 written by
    // sound_off() lets it play.
    engine::AudioMixer::of(runtime()).setPaused(prefs().getInt(keys::sound) != 0);

    // Shows one set of controls and hides the other two; any other value leaves all three as they
    // are. CarControlSettings() switches on the same numbers, so a new scheme needs a case in
    // both.
    switch (prefs().getInt(keys::carcontrols)) {
        case 0:
            engine::show(button_select, true);
            engine::show(steering_select, false);
            engine::show(tilt_select, false);
            break;
        case 1:
            engine::show(button_select, false);
            engine::show(steering_select, true);
            engine::show(tilt_select, false);
            break;
        case 2:
            engine::show(button_select, false);
            engine::show(steering_select, false);
            engine::show(tilt_select, true);
            break;
        default:
            break;
    }

    // Panel 1 is the one skipButtonDelay() shows when driving begins, so the count is written only
    // while it is up.
    if (const Object driving = engine::element(gamePlayPanels, 1);
        driving && driving->activeSelf()) {
        setText(showLives, std::to_string(PlayerCar::counterCheck));
    }
}

void GameManager::onDestroy() {
    // Other components reach the manager through this; it must not outlive the scene.
    if (instance == this) instance = nullptr;
}

// Looks the shared settings up on first use and keeps the pointer for later calls.
engine::ControllerSettings& GameManager::ControllerSettings() {
    if (controllerSettingsInstance == nullptr) {
        controllerSettingsInstance = &engine::ControllerSettings::Instance();
    }
    return *controllerSettingsInstance;
}

// Hands the level to the player: makes the car at the level's spawn point if the mode has a spawn
// list, connects it through driveCar(), then swaps the intro panels for the driving ones.
void GameManager::skipButtonDelay() {
    engine::show(mainCamera, true);

    const int gameMode = MenuManager::singleModeIntValue;
    if (const std::vector<Object>* spawns = spawnPointsOf(gameMode)) {
        // A level without a spawn point gives an empty object here, and no car is made.
        const Object spawn = engine::element(*spawns, currentLevel());
        // Only an owned car is driven, in the paint the garage gave it.
        if (spawn) {
            // The result can be null; playerCarfff is then left as it was, so a car already set
            // there is still the one driven.
            if (engine::SceneObject* made =
                    spawnDrivenCar(scene(), gameMode, spawn->transform().position(),
                                   spawn->transform().rotation()))
                playerCarfff = made;
        }
    }
    // Made here or provided by the scene (free mode), the car answers to the player.
    if (playerCarfff) driveCar(*playerCarfff);

    showPanel(0, false);
    showPanel(1, true);
    // The intro's skip button goes with the intro: a second press would make a second car.
    showPanel(2, false);
    log().debug("checkf");
    engine::show(carDragPanel, true);

    // driveCar() has already set this when there is a car; the line matters when there is none, as
    // it then clears the old controller.
    carController = playerCarfff ? playerCarfff->get<engine::CarController>() : nullptr;
}

// Makes `car` the one that the camera, input, nitro, read-outs and ghost run work with. Each call
// starts the HUD clock from zero again, so it belongs at the start of a run.
void GameManager::driveCar(engine::SceneObject& car) {
    playerCarfff = &car;
    // The follow camera only knows the car it was given; point it at this one.
    if (mainCamera) {
        if (auto* follow = mainCamera->get<engine::FollowCamera>()) {
            follow->setTarget(&car);
            // Straight behind the car: the camera was wherever the intro left it.
            follow->snapToTarget();
        }
    }
    // A car that already has the input component keeps it, so a second call for the same car adds
    // no second one.
    if (!car.get<engine::MobileCarInput>()) giveDriverInput(car);
    // A car the scene provides was made before this manager, so its nitro found no camera.
    if (auto* nos = car.get<NosHolder>(); nos && !nos->mainCam) nos->mainCam = mainCamera;
    carController = car.get<engine::CarController>();
    if (driveHud) driveHud->startRun(car);
    // The ghost key takes the level number counted from 1, as the asset paths do.
    GhostRun::of(object()).begin(
        car, mainFlowGhostKey(MenuManager::singleModeIntValue, currentLevel() + 1));
}

// The player's keys, pad and on-screen controls; it gives way to an autopilot.
void GameManager::giveDriverInput(engine::SceneObject& car) {
    auto& input = car.add<engine::MobileCarInput>();
    // The callbacks capture nothing and look up `instance` at each press. A press after the
    // manager is destroyed finds null and does nothing, where a captured `this` would dangle.
    input.onNitroDown = [] {
        if (instance) instance->NosDown();
    };
    input.onNitroUp = [] {
        if (instance) instance->NosUp();
    };
}

// Places the level at the origin and keeps it in gameplaylevelobjshide3, through which it is later
// hidden or destroyed. Without a path or a loaded asset, nothing changes.
void GameManager::createLevel(int gameMode, int levelNumber) {
    const auto path = levelAssetPath(gameMode, levelNumber);
    if (!path) return;
    if (const auto level = assets().load(*path)) {
        gameplaylevelobjshide3 =
            scene().instantiate(*level, glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        // Only a DataTemplate carries a route; with any other kind of level the HUD keeps the
        // route it had.
        if (const auto* data = dynamic_cast<const engine::DataTemplate*>(level.get());
            data && driveHud)
            driveHud->setRoute(data->route());
    }
}

void GameManager::startRaceLevel(int levelNumber) {
    // Rivals and player drive one handling, whatever the mode played before: a race is only
    // fair, and repeatable, on the same cars.
    ControllerSettings().setBehaviorPreset(engine::HandlingPreset::Fun);
    const auto path = levelAssetPath(mode::AiRace, levelNumber);
    // A race needs the template's data for both the field and the route. A missing asset and one
    // of another type both give null here, and the start ends before the race HUD is shown.
    const auto data =
        path ? std::dynamic_pointer_cast<const engine::DataTemplate>(assets().load(*path))
             : nullptr;
    if (!data) return;
    gameplaylevelobjshide3 =
        scene().instantiate(*data, glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    // The level object is dereferenced here, so it has to be placed first.
    raceStandings = &startRace(*this, *gameplaylevelobjshide3, *data);
    if (driveHud) driveHud->setRoute(data->route());
    engine::show(racehud, true);
    if (const Object loop = engine::element(allsounds, PlayerCar::kRaceLoopSound)) playSound(loop);
}

// Changes only the camera's settings; the target stays the one driveCar() gave it.
void GameManager::setFollowCamera(float distance, float height, float pitch) {
    if (!mainCamera) return;
    if (auto* follow = mainCamera->get<engine::FollowCamera>()) {
        follow->distance = distance;
        follow->height = height;
        follow->pitchAngle = pitch;
    }
}

// ---- music ----

void GameManager::PlayNextTrackrandum() {
    // Without the check for an empty list there would be no valid index to pick.
    if (!audioSource || musicTracks.empty()) return;
    // The pick is used as an index without a further check. currentTrackIndex is not touched, so
    // PlayNextTrack() goes through its own order whatever was picked here.
    const int pick = random().range(0, static_cast<int>(musicTracks.size()));
    audioSource->clip = musicTracks[static_cast<std::size_t>(pick)];
    audioSource->play();
}

void GameManager::PlayNextTrack() {
    if (!audioSource) return;
    audioSource->stop();
    // The old track is already stopped at this point, so an index outside the list leaves the
    // radio silent. The index goes 0, 1, 2, 3, 4, 0, which counts on at least five tracks.
    if (currentTrackIndex < 0 || currentTrackIndex >= static_cast<int>(musicTracks.size())) return;
    audioSource->clip = musicTracks[static_cast<std::size_t>(currentTrackIndex)];
    audioSource->play();
    // The radio only ever cycles the first five tracks.
    currentTrackIndex = currentTrackIndex >= 4 ? 0 : currentTrackIndex + 1;
}

void GameManager::Stopradio() {
    if (audioSource) audioSource->stop();
}

// ---- settings ----

void GameManager::sound_on() {
    prefs().setInt(keys::sound, 1);
}

void GameManager::sound_off() {
    prefs().setInt(keys::sound, 0);
}

// Only stores the choice; the next update() sets the input mode and shows the matching controls.
void GameManager::Set_controls(int control) {
    prefs().setInt(keys::carcontrols, control);
}

void GameManager::CarControlSettings() {
    // The driving aids ride along, so a change on the pause panel holds in this very drive.
    drive::applyAssists(prefs());
    // A value other than 0, 1 or 2 keeps the input mode that was set before.
    switch (prefs().getInt(keys::carcontrols)) {
        case 0:
            ControllerSettings().setMobileInputMode(engine::MobileInputMode::TouchButtons);
            break;
        case 1:
            ControllerSettings().setMobileInputMode(engine::MobileInputMode::SteeringWheel);
            break;
        case 2:
            ControllerSettings().setMobileInputMode(engine::MobileInputMode::Tilt);
            break;
        default:
            break;
    }
}

// ---- level objects ----

void GameManager::hidegameplayobjects() {
    // The car is shown by this method and the next alike; only the level object differs between
    // them.
    engine::show(playerCarfff, true);
    engine::show(gameplaylevelobjshide3, false);
}

void GameManager::showgameplayobjects() {
    engine::show(playerCarfff, true);
    engine::show(gameplaylevelobjshide3, true);
}

// Destroys the car, the environment, the level object and the win effect; entries that are empty
// are skipped.
void GameManager::destroyGamePlayObjects() {
    Object firework;
    // The effect is reached through the car, so it has to be looked up before the loop destroys
    // the car.
    if (playerCarfff) {
        if (auto* car = playerCarfff->get<PlayerCar>()) firework = car->saveWinParticle;
    } else if (PlayerCar::instance) {
        // With no car of its own the manager takes the effect from the registered PlayerCar, but
        // that car is not added to the list below.
        firework = PlayerCar::instance->saveWinParticle;
    }
    for (const Object& target :
         {playerCarfff, gameplayenvobjshide2, gameplaylevelobjshide3, firework}) {
        if (target) target->destroy();
    }
}

// Returns a pointer into this manager, not a copy, so it is valid only as long as the manager is.
// Null means the mode has no spawn list, and skipButtonDelay() then makes no car. Entries are in
// level order, counted from 0.
std::vector<GameManager::Object>* GameManager::spawnPointsOf(int gameMode) {
    switch (gameMode) {
        case mode::Career:
            return &checkpointsaves;
        case mode::Challenge:
            return &challengepos;
        case mode::BusStunt:
            return &buspo;
        case mode::Parking:
            return &parkingpos;
        case mode::AiRace:
            return &racepos;
        default:
            return nullptr;
    }
}

}  // namespace game
