/*
 * Runs one drive from scene start to result. `start` resets the shared flags, places the car and
 * level, and keeps the player's hands off the car behind the intro camera until
 * `setPlayerDriving(true)` starts the clock and ghost. A win or a fail stops that clock, ends the
 * ghost run and shows its panel, and the buttons then change time scale and volume or load a
 * scene. The chosen mode and level are static fields of `LevelSelection`, so they survive a scene
 * load, while settings and progress live in the preferences. `inDemo` turns many steps to the
 * guided level.
 */
#include "garageflow/GamePlayManager.h"

#include <glm/gtc/quaternion.hpp>

#include "gameplay/DriveHud.h"
#include "gameplay/ghost/GhostRun.h"
#include "garageflow/DrivenVehicle.h"
#include "garageflow/LevelSelection.h"
#include "garageflow/UiAnimation.h"
#include "platform/assets/DataTemplate.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/links/ExternalLinks.h"
#include "platform/physics/RigidBody.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/ControllerSettings.h"
#include "platform/vehicle/FollowCamera.h"
#include "platform/vehicle/MobileCarInput.h"
#include "store/Cash.h"
#include "store/DriveSettings.h"
#include "store/Keys.h"

namespace game::garageflow {
namespace {

// At this scale a real minute advances game time by 0.00006 seconds, so play looks stopped
// although the scale is not zero. The settings scale below gives 0.006 seconds.
constexpr float kFrozen = 0.000001f;
constexpr float kSettingsFrozen = 0.0001f;

// The level number each mode keeps on the level selection screen.
int levelOfMode(int mode, int unchanged) {
    switch (mode) {
        case 1:
            return LevelSelection::mode1lvlno;
        case 2:
            return LevelSelection::newmode1lvlvalues;
        case 3:
            return LevelSelection::newmode2lvlvalues;
        case 4:
            return LevelSelection::newmode3lvlvalues;
        case 5:
            return LevelSelection::newmode4lvlvalues;
        case 6:
            return LevelSelection::newmode5lvlvalues;
        // An unknown mode hands back the number passed in, so `start` leaves `currentLevel` as it
        // was set.
        default:
            return unchanged;
    }
}

void showOf(const engine::Ref<engine::Text>& text, bool shown) {
    if (text) text->object().setActive(shown);
}

}  // namespace

// Stays true until `Next` writes 1 on leaving the guided level.
bool GamePlayManager::inDemo() const {
    return prefs().getInt(keys::gameDemoCheck) == 0;
}

// ---- start ----

void GamePlayManager::start() {
    instance = this;
    // The clock belongs to the runtime and not to this scene, so the run sets its scale instead of
    // relying on what came before.
    setTimeScale(1.0f);
    carIndex = ensureDrivableVehicle(prefs());
    // These are static and outlive the manager. Left over from the last run, a set result flag
    // would make `LevelComplete` or `levelFailed` return at once, and the old checkpoint would
    // still be the respawn point.
    checkpointTransform = nullptr;
    isLevelComplete = false;
    isLevelFailed = false;

    currentLevel = levelOfMode(LevelSelection::modeValue, currentLevel);
    log().debug("CURRENT LEVEL SELECTED--->>> : " + std::to_string(currentLevel));

    // The order matters: the roll sets the scenery flags that `placeCarAndLevel` reads, the
    // level's own mountains exist only once it is placed, and `checkSettings` needs the placed car
    // to set its engine sound.
    rollWeather();
    placeCarAndLevel();
    dressMountains();
    checkSettings();

    invoke<"hidegameplaytextbutton">(5.0);

    // Every level opens on the intro camera; the countdown hands the car over when it ends.
    setGameplayCameraEnabled(false);
    engine::show(startAnimationCamera, true);
    setPlayerDriving(false);
    if (!inDemo()) {
        engine::show(gamePlayPanel, true);
        engine::show(demosettingspanelmain, false);
        showSoundAndMusicSliderValues();
    } else {
        // The guided level overwrites the stored choices with touch buttons, unmirrored pedals and
        // hint step 1, the step `racedemohidedelay` waits for. This has to come before the control
        // mode is read back below.
        prefs().setInt(keys::carcontrols, 0);
        prefs().setInt(keys::sidecontrol, 0);
        prefs().setInt(keys::racefirsttimepress, 1);
    }

    applyControlMode(prefs().getInt(keys::carcontrols));
    musicindex = prefs().getInt(keys::setaudioindex);
    setVolume(1.0f);
}

void GamePlayManager::rollWeather() {
    auto& sky = engine::RenderSettings::of(scene());
    const auto setSky = [&](int index) {
        // An index past the end of the list keeps the sky the scene already has.
        if (index >= 0 && index < static_cast<int>(skyBoxs.size()))
            sky.skybox = skyBoxs[static_cast<std::size_t>(index)];
    };
    // The guided level has a fixed sky and draws no row, so `weatherRoll` stays at -1 and
    // `dressMountains` does nothing.
    if (inDemo()) {
        if (demolevelObj) demoSceneryShown_ = true;
        setSky(1);
        return;
    }
    const int mode = LevelSelection::modeValue;
    if (mode != 1 && mode != 2) return;

    // The roll indexes the five-entry table below, so it has to stay within 0 to 4.
    const int r = random().range(0, 5);
    weatherRoll = r;
    // Rows 2 and 3 dress the level for weather: its scenery shows, the mountains turn wet or
    // white and the sun dims.
    const bool weather = r == 2 || r == 3;
    levelSceneryShown_ = weather;
    // The sky index falls as the roll rises. Roll 2 takes sky 2, shows object 0 of
    // `rainsnownothing` and dims the sun to 0.6; roll 3 takes sky 1 and object 1; roll 0 takes sky
    // 4 with the sun at 1.0.
    constexpr int kSkyOfRoll[] = {4, 3, 2, 1, 0};
    setSky(kSkyOfRoll[r]);
    if (weather) engine::show(engine::element(rainsnownothing, r == 2 ? 0 : 1), true);
    if (directionalLightSettings) directionalLightSettings->intensity = weather ? 0.6f : 1.0f;
}

// After the level is placed, so the mountains of its own scenery turn too.
void GamePlayManager::dressMountains() {
    if (weatherRoll != 2 && weatherRoll != 3) return;
    // Roll 2 takes texture 1 and roll 3 takes texture 2; a list too short for that leaves the
    // mountains as they are.
    const auto texture = static_cast<std::size_t>(weatherRoll == 2 ? 1 : 2);
    if (texture >= mountainsMatChange.size()) return;
    for (engine::SceneObject* mountain : scene().findAllWithTag("mTexturesChange")) {
        if (auto* mesh = mountain->get<engine::MeshRenderer>())
            mesh->texture = mountainsMatChange[texture];
    }
}

void GamePlayManager::setPlayerDriving(bool driving) {
    if (!carRefSave) return;
    // Input follows the argument even after a result; the return below holds back only the clock
    // and the ghost.
    if (auto* hands = carRefSave->get<engine::MobileCarInput>()) hands->setEnabled(driving);
    // The run's clock starts when the countdown hands the car over, unless a result came first.
    if (!driving || isLevelComplete || isLevelFailed) return;
    if (driveHud) driveHud->startRun(*carRefSave);
    GhostRun::of(object()).begin(
        *carRefSave,
        inDemo() ? std::string() : garageFlowGhostKey(LevelSelection::modeValue, currentLevel));
}

void GamePlayManager::hideHints() {
    // Hiding the panel is not enough, because a delayed `racedemohidedelay` may still be waiting;
    // it checks this flag before it shows the brake hint and freezes time.
    hintsClosed_ = true;
    showOf(gamePlayText, false);
    showOf(gameplaytext2, false);
    engine::show(demosettingspanelmain, false);
}

void GamePlayManager::placeCarAndLevel() {
    if (inDemo()) {
        engine::show(pausebtnf, false);
        engine::show(demolvltxtf, false);
        log().debug("car instantiate check...");
        // The guided level uses car 0 and point 0, whatever vehicle `carIndex` names.
        place(demolevelObj, 0, 0);
        if (levelRefSave && levelRefSave->transform().childCount() > 0)
            levelRefSave->transform().child(0)->setActive(demoSceneryShown_);
        return;
    }
    const int mode = LevelSelection::modeValue;
    // Level numbers count from 1 and the lists from 0: level 3 is entry 2. A number outside the
    // list leaves `level` null, and `place` then skips the level and its route.
    const int index = currentLevel - 1;
    Asset level;
    if (mode == 1 && index >= 0 && index < static_cast<int>(mode1levels.size())) {
        level = mode1levels[static_cast<std::size_t>(index)];
    } else if (mode == 2 && index >= 0 && index < static_cast<int>(newmode1levels.size())) {
        level = newmode1levels[static_cast<std::size_t>(index)];
    }
    // Mode 1 has a start and a camera point for each level, while the levels of mode 2 share point
    // 0. Level 3 thus starts at point 2 in mode 1 and at point 0 in mode 2.
    if (mode == 1) place(level, index, carIndex);
    if (mode == 2) place(level, 0, carIndex);
    if (levelRefSave && levelRefSave->transform().childCount() > 0)
        levelRefSave->transform().child(0)->setActive(levelSceneryShown_);
}

// Each part is placed on its own terms: the car needs both a vehicle and a start point, the level
// only its asset, and the camera a point of its own. `carRefSave` keeps its old value when no car
// is made.
void GamePlayManager::place(const Asset& level, int pointIndex, int car) {
    const Object start = engine::element(_positionInEachLevelMode1, pointIndex);
    const Asset vehicle = car >= 0 && car < static_cast<int>(_cars.size())
                              ? _cars[static_cast<std::size_t>(car)]
                              : nullptr;
    if (vehicle && start) {
        carRefSave = scene().instantiate(*vehicle, start->transform().position(),
                                         start->transform().rotation());
    }
    engine::show(_camera, true);
    if (level) {
        // The quaternion takes w first, so this is the identity and the level is placed unturned.
        levelRefSave = scene().instantiate(*level, lvlPosition, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        if (const auto* data = dynamic_cast<const engine::DataTemplate*>(level.get());
            data && driveHud) {
            // The route is stored relative to the level, so its points move by the same offset:
            // with `lvlPosition` (10, 0, 0), a point at (1, 0, 5) becomes (11, 0, 5). The template
            // itself is const, hence the copy.
            std::vector<glm::vec3> route = data->route();
            for (glm::vec3& point : route)
                point += lvlPosition;
            driveHud->setRoute(std::move(route));
        }
    }
    if (const Object view = engine::element(_cameraPositionMode1, pointIndex); view && _camera) {
        _camera->transform().setPositionAndRotation(view->transform().position(),
                                                    view->transform().rotation());
    }
    // The follow camera only knows the car it was given.
    if (_camera && carRefSave) {
        if (auto* follow = _camera->get<engine::FollowCamera>())
            follow->setTarget(carRefSave.get());
    }
}

void GamePlayManager::checkSettings() {
    // For the Sound and Music keys 0 means on and 1 means off. Another value leaves the sources
    // and ticks as the scene set them.
    const int sound = prefs().getInt(keys::Sound);
    if (sound == 0 || sound == 1) {
        const bool on = sound == 0;
        if (soundAudioSource) soundAudioSource->object().setActive(on);
        engine::show(soundtick, on);
        applyEngineSound(on);
    }
    const int music = prefs().getInt(keys::Music);
    if (music == 0 || music == 1) {
        const bool on = music == 0;
        if (musicAudioSource) musicAudioSource->object().setActive(on);
        engine::show(musictick, on);
    }
}

void GamePlayManager::applyEngineSound(bool on) {
    if (!carRefSave) return;
    auto* car = carRefSave->get<engine::CarController>();
    if (!car) return;
    car->reinitializeSounds();
    // Off pins both ends of the volume range to 0, so the engine stays silent at any speed; on
    // lets it move between 0.05 and 0.85.
    car->minEngineSoundPitch = on ? 0.75f : 0.0f;
    car->maxEngineSoundPitch = on ? 1.75f : 1.0f;
    car->minEngineSoundVolume = on ? 0.05f : 0.0f;
    car->maxEngineSoundVolume = on ? 0.85f : 0.0f;
}

// Run by name from the timed call in `start`, so the name there and the one in `operations` must
// match.
void GamePlayManager::hidegameplaytextbutton() {
    showOf(gamePlayText, false);
    showOf(gameplaytext2, false);
}

void GamePlayManager::update() {
    // The driving aids as stored, so a change on the settings panel holds in this very drive.
    drive::applyAssists(prefs());
    if (currentLevelNumber) {
        currentLevelNumber->text =
            inDemo() ? std::string("Demo Level") : "Level : " + std::to_string(currentLevel);
    }
    // Read from the store on each update, so the total on the win panel includes the reward as
    // soon as it is paid.
    if (totalcoinsonlevelwin)
        totalcoinsonlevelwin->text = std::to_string(prefs().getInt(keys::TotalEarning));
    // Decided anew on each update, so showing or hiding this button elsewhere would not last.
    engine::show(nextbtn, prefs().getInt(keys::tamperary_level) == 0);
}

void GamePlayManager::onDestroy() {
    // The next scene's manager may already have put itself here; its pointer must not be cleared
    // by the old one.
    if (instance == this) instance = nullptr;
}

// ---- results ----

void GamePlayManager::LevelComplete() {
    // A repeated call must not pay a second reward or end the ghost run again.
    if (isLevelComplete) return;
    isLevelComplete = true;
    // The clock stops first, so the ghost and `runEnded` are given the same time.
    if (driveHud) driveHud->stopClock();
    GhostRun::of(object()).finish(true, driveHud ? driveHud->elapsed() : 0.0f);

    hideHints();
    engine::show(LevelCompletePanel, true);
    setVolume(0.0f);
    setTimeScale(kFrozen);

    const auto record = [this](std::string_view key, int level, int last) {
        engine::show(gamecompletenormal, true);
        engine::show(gamecompletedemo, false);
        // Progress only rises: with 5 stored, winning level 3 changes nothing and winning level 6
        // writes 6. While `tamperary_level` is 1, a win leaves the record alone.
        if (prefs().getInt(keys::tamperary_level) != 1 && prefs().getInt(key) < level)
            prefs().setInt(key, level);
        // The test is on the stored number and not on the level just won, so with the last level
        // on record, a replay of an early one sets the unlock too.
        if (prefs().getInt(key) == last) prefs().setInt(keys::Unlockmode2, 1);
    };
    // Drawn once, ahead of the transaction, so the sum paid, the one in `lastReward` and the one
    // on the panel are the same.
    const int reward = random().range(400, 500);
    lastReward = reward;
    // Progress, unlock and reward are kept together or not at all.
    prefs().transaction([&] {
        if (inDemo()) {
            engine::show(gamecompletedemo, true);
            engine::show(gamecompletenormal, false);
        } else if (LevelSelection::modeValue == 2) {
            record(keys::LevelsCompletedMode2, LevelSelection::newmode1lvlvalues,
                   LevelSelection::kMode2Levels);
        } else if (LevelSelection::modeValue == 1) {
            record(keys::LevelsCompletedMode1, LevelSelection::mode1lvlno,
                   LevelSelection::kMode1Levels);
        }
        // Stands after the branches, so the guided level pays as well.
        addCash(prefs(), keys::TotalEarning, reward);
    });
    if (rewardText) rewardText->text = "+" + std::to_string(reward);
    // The first result is the one reported: a fail followed by a finish sends just the fail, and
    // `levelFailed` makes the matching check.
    if (!isLevelFailed) reportRunEnd(true);
}

void GamePlayManager::reportRunEnd(bool won) {
    if (runEnded && driveHud && !inDemo())
        runEnded(LevelSelection::modeValue, currentLevel, driveHud->elapsed(), won);
}

void GamePlayManager::levelFailed() {
    if (isLevelFailed) return;
    isLevelFailed = true;
    if (driveHud) driveHud->stopClock();
    GhostRun::of(object()).finish(false, 0.0f);
    if (!isLevelComplete) reportRunEnd(false);
    hideHints();
    // Unlike a win, a fail leaves time and sound running behind its panel.
    engine::show(levelFailPanel, true);
}

void GamePlayManager::Next() {
    BtnClickSound();
    // A win left the clock nearly stopped and the mixer muted. Both belong to the runtime, so they
    // are put back before the scene changes.
    setTimeScale(1.0f);
    setVolume(1.0f);
    if (inDemo()) {
        runtime().loadScene("MainMenu");
        // From here on `inDemo` is false, and the next gameplay scene opens a normal level.
        prefs().setInt(keys::gameDemoCheck, 1);
        return;
    }
    if (LevelSelection::modeValue == 1) {
        if (LevelSelection::mode1lvlno < LevelSelection::kMode1Levels) {
            // The static number is what carries the choice across the load: level 1 becomes 2, and
            // the new scene's `start` reads it and places entry 1.
            ++LevelSelection::mode1lvlno;
            runtime().loadScene("FinalScene");
        } else {
            runtime().loadScene("MainMenu");
        }
    } else if (LevelSelection::modeValue == 2) {
        // The same test as in mode 1, written another way: after the last level the player goes to
        // the menu.
        if (LevelSelection::newmode1lvlvalues <= LevelSelection::kMode2Levels - 1) {
            ++LevelSelection::newmode1lvlvalues;
            runtime().loadScene("FinalScene");
        } else {
            runtime().loadScene("MainMenu");
        }
    }
}

void GamePlayManager::Restart() {
    BtnClickSound();
    setVolume(1.0f);
    setTimeScale(1.0f);
    // The level selection is untouched, so the same level loads again, with its weather rolled
    // afresh.
    runtime().loadScene("FinalScene");
}

void GamePlayManager::mainMenu() {
    BtnClickSound();
    setTimeScale(1.0f);
    runtime().loadScene("MainMenu");
}

void GamePlayManager::Pause() {
    BtnClickSound();
    engine::show(levelPausePanel, true);
    setTimeScale(kFrozen);
    setVolume(0.0f);
}

void GamePlayManager::Resume() {
    BtnClickSound();
    engine::show(levelPausePanel, false);
    setTimeScale(1.0f);
    setVolume(1.0f);
}

void GamePlayManager::respawnCar(Ref<engine::Button> button) {
    // Before the first checkpoint there is nowhere to go, so the press does nothing and the button
    // stays usable.
    if (!checkpointTransform) return;
    if (!inDemo()) {
        BtnClickSound();
        // Blocks a second respawn until `makeInteractable` gives the button back.
        if (button) button->interactable = false;
    } else {
        for (const Object& panel : demosettingssubpanels)
            engine::show(panel, false);
        // The brake hint may have slowed the clock almost to a stop, and its panel has just been
        // hidden.
        setTimeScale(1.0f);
        BtnClickSound();
    }

    const auto& point = checkpointTransform->transform();
    if (carRefSave) {
        carRefSave->transform().setPositionAndRotation(point.position(), point.rotation());
        if (auto* body = carRefSave->get<engine::RigidBody>()) {
            // The fall's speed must not come back with the car.
            body->setVelocity(glm::vec3(0.0f));
            body->setAngularVelocity(glm::vec3(0.0f));
            // Physics may not move the car until `makeInteractable` releases it half a second
            // later, so it waits at the checkpoint.
            body->setKinematic(true);
        }
    }
    // Straight to its spot behind the car: put on the checkpoint itself, the camera sat inside
    // the car and glided out through its roof.
    if (auto* follow = _camera ? _camera->get<engine::FollowCamera>() : nullptr) {
        follow->snapToTarget();
    } else if (_camera) {
        // Half a unit back along the world's z axis, whichever way the checkpoint faces: from (10,
        // 1, 20) the camera goes to (10, 1, 19.5).
        _camera->transform().setPosition(point.position() - glm::vec3(0.0f, 0.0f, 0.5f));
    }
    if (inDemo()) log().debug("quillo checked...");

    // The sequence is started by name and takes no arguments, so the button reaches it through
    // this field.
    respawnInFlight_ = button;
    startSequence<"makeInteractable">();
}

engine::Sequence GamePlayManager::makeInteractable() {
    // The two waits add up: the car is released at 0.5 seconds and the button returns at 2.
    co_await engine::after(0.5);
    if (carRefSave) {
        if (auto* body = carRefSave->get<engine::RigidBody>()) body->setKinematic(false);
    }
    co_await engine::after(1.5);
    if (respawnInFlight_) respawnInFlight_->interactable = true;
}

void GamePlayManager::ShowCameraFlash() {
    engine::show(cameraFlash, true);
    if (cameraFlash) {
        if (auto* animation = cameraFlash->get<UiAnimation>()) animation->Play("Flash");
    }
    // The timer and not the animation ends the flash, so a clip longer than `kFlashSeconds` is cut
    // short.
    invoke<"hideCameraFlash">(kFlashSeconds);
}

void GamePlayManager::hideCameraFlash() {
    engine::show(cameraFlash, false);
}

// ---- settings ----

void GamePlayManager::Soundbtnclick() {
    // The tick, and not the preference, says whether sound is on; `checkSettings` brings the two
    // into line at the start. With no tick object, a press counts as turning it on.
    const bool turnOn = !soundtick || !soundtick->activeSelf();
    if (turnOn) BtnClickSound();
    engine::show(soundtick, turnOn);
    if (soundAudioSource) soundAudioSource->object().setActive(turnOn);
    prefs().setInt(keys::Sound, turnOn ? 0 : 1);
    applyEngineSound(turnOn);
}

void GamePlayManager::Musicbtnclick() {
    const bool turnOn = !musictick || !musictick->activeSelf();
    if (turnOn) BtnClickSound();
    prefs().setInt(keys::Music, turnOn ? 0 : 1);
    engine::show(musictick, turnOn);
    if (musicAudioSource) musicAudioSource->object().setActive(turnOn);
}

void GamePlayManager::soundSaved() {
    if (!soundslider) return;
    prefs().setFloat(keys::soundset, soundslider->value());
    soundslider->setValueWithoutNotify(prefs().getFloat(keys::soundset));
    // Marks the stored volume as one the player set. `showSoundAndMusicSliderValues` uses it only
    // with this mark, so a volume that was never saved is not applied.
    prefs().setFloat(keys::soundsetstart, 1.0f);
}

void GamePlayManager::musicSaved() {
    if (!musicslider) return;
    prefs().setFloat(keys::musicset, musicslider->value());
    // Set without notice, so that writing the value back does not set off the slider's change
    // handler again.
    musicslider->setValueWithoutNotify(prefs().getFloat(keys::musicset));
    prefs().setFloat(keys::musicsetstart, 1.0f);
}

void GamePlayManager::settingONoff(const std::string& text) {
    if (text == "settingson") {
        setTimeScale(kSettingsFrozen);
        BtnClickSound();
        setVolume(0.0f);
    } else if (text == "settingsoff") {
        // Opened from the pause panel, the level stays paused until that panel is closed.
        const bool paused = levelPausePanel && levelPausePanel->activeSelf();
        setTimeScale(paused ? kFrozen : 1.0f);
        BtnClickSound();
        setVolume(paused ? 0.0f : 1.0f);
    }
}

void GamePlayManager::musiclistleft() {
    if (musicindex <= 0) return;
    BtnClickSound();
    --musicindex;
    playTrack();
    prefs().setInt(keys::setaudioindex, musicindex);
}

void GamePlayManager::musiclistright() {
    // The last step up is from 1 to 2, so the buttons offer tracks 0 to 2 whatever the length of
    // the list.
    if (musicindex > 1) return;
    BtnClickSound();
    ++musicindex;
    playTrack();
    prefs().setInt(keys::setaudioindex, musicindex);
}

void GamePlayManager::playTrack() {
    // An index with no clip leaves the current track playing.
    if (!musicAudioSource || musicindex < 0 ||
        musicindex >= static_cast<int>(musicAudioSourcelist.size()))
        return;
    musicAudioSource->clip = musicAudioSourcelist[static_cast<std::size_t>(musicindex)];
    musicAudioSource->play();
}

void GamePlayManager::controlsChangeInMM(const std::string& text) {
    int mode = -1;
    if (text == "btnsctr") mode = 0;
    if (text == "steeringctr") mode = 1;
    if (text == "tiltctr") mode = 2;
    // Unknown text changes neither the stored mode nor the one in use, and makes no click.
    if (mode < 0) return;
    prefs().setInt(keys::carcontrols, mode);
    applyControlMode(mode);
    BtnClickSound();
}

void GamePlayManager::controlsSideChangeInMM(const std::string& text) {
    if (text == "leftcontrl") {
        // Storing the side is enough: `ControlsLayout` reads this key on each update and moves the
        // pedals.
        prefs().setInt(keys::sidecontrol, 0);
        BtnClickSound();
    } else if (text == "rightcontrl") {
        prefs().setInt(keys::sidecontrol, 1);
        BtnClickSound();
    }
}

void GamePlayManager::applyControlMode(int mode) {
    auto& settings = engine::ControllerSettings::Instance();
    switch (mode) {
        case 0:
            settings.setMobileInputMode(engine::MobileInputMode::TouchButtons);
            break;
        case 1:
            settings.setMobileInputMode(engine::MobileInputMode::SteeringWheel);
            break;
        case 2:
            settings.setMobileInputMode(engine::MobileInputMode::Tilt);
            break;
        // A stored value outside 0 to 2 keeps the input mode already set.
        default:
            break;
    }
}

void GamePlayManager::showSoundAndMusicSliderValues() {
    // The mark is written as exactly 1.0, so comparing floats for equality holds here.
    if (prefs().getFloat(keys::soundsetstart) == 1.0f) {
        const float volume = prefs().getFloat(keys::soundset);
        if (soundAudioSource) soundAudioSource->volume = volume;
        if (btnClick) btnClick->volume = volume;
        if (soundslider) soundslider->setValueWithoutNotify(volume);
    }
    if (prefs().getFloat(keys::musicsetstart) == 1.0f && musicAudioSource) {
        musicAudioSource->volume = prefs().getFloat(keys::musicset);
        if (musicslider) musicslider->setValueWithoutNotify(musicAudioSource->volume);
        const int track = prefs().getInt(keys::setaudioindex);
        if (track >= 0 && track < static_cast<int>(musicAudioSourcelist.size()))
            musicAudioSource->clip = musicAudioSourcelist[static_cast<std::size_t>(track)];
        // Play is called even when the index has no clip in the list; the source then keeps the
        // clip it had.
        musicAudioSource->play();
    }
}

// ---- first-run guidance ----

void GamePlayManager::racepressdemo() {
    // The player did what the first hint asks, so it goes now; the brake hint follows later.
    if (inDemo() && prefs().getInt(keys::racefirsttimepress) == 1)
        engine::show(engine::element(demosettingssubpanels, 0), false);
    // Every press queues this call, in normal levels too; `racedemohidedelay` itself decides
    // whether there is anything to do.
    invoke<"racedemohidedelay">(5.0);
}

void GamePlayManager::racedemohidedelay() {
    if (!inDemo() || prefs().getInt(keys::racefirsttimepress) != 1) return;
    // A crash or a result came first: no brake hint, and no freeze, over the falling car.
    if (hintsClosed_) return;
    engine::show(engine::element(demosettingssubpanels, 0), false);
    engine::show(engine::element(demosettingssubpanels, 1), true);
    engine::show(engine::element(demosettingssubpanels, 2), false);
    // Play all but stops under the brake hint until `brakepressdemo` sets the scale back to 1.
    setTimeScale(kSettingsFrozen);
    // With step 2 stored, calls still queued from repeated presses return at the top, so the hint
    // does not freeze the drive again.
    prefs().setInt(keys::racefirsttimepress, 2);
}

void GamePlayManager::brakepressdemo() {
    if (!inDemo()) return;
    for (const Object& panel : demosettingssubpanels)
        engine::show(panel, false);
    setTimeScale(1.0f);
}

// ---- links and sound ----

void GamePlayManager::moreApps() {
    openLink(moreAppsLink);
}

void GamePlayManager::adsbtnClicked(const std::string& key) {
    // The loop goes on after a match, so two entries under one key would both open.
    for (const auto& [name, url] : adsLinks) {
        if (name == key) openLink(url);
    }
}

void GamePlayManager::openLink(const std::string& url) {
    // An unset link does nothing, and neither does a runtime that offers no link service.
    if (url.empty()) return;
    if (auto* links = runtime().service<engine::ExternalLinks>()) links->open(url);
}

void GamePlayManager::BtnClickSound() {
    if (btnClick && prefs().getInt(keys::Sound) == 0) btnClick->play();
}

// ---- helpers ----

void GamePlayManager::setTimeScale(float scale) {
    runtime().clock().setTimeScale(scale);
}

void GamePlayManager::setVolume(float volume) {
    // The mixer is separate from the source volumes the sliders set, so muting and going back to 1
    // keeps the player's choice.
    engine::AudioMixer::of(runtime()).setVolume(volume);
}

engine::SceneObject* GamePlayManager::gameplayCamera() const {
    // Null when the camera, its pivot or the view below it is absent; the caller then changes
    // nothing.
    if (!_camera || _camera->transform().childCount() == 0) return nullptr;
    engine::SceneObject* pivot = _camera->transform().child(0);
    return pivot->transform().childCount() > 0 ? pivot->transform().child(0) : nullptr;
}

void GamePlayManager::setGameplayCameraEnabled(bool enabled) {
    if (engine::SceneObject* view = gameplayCamera()) {
        // Just the camera component is switched, so the rest of the rig stays active while the
        // intro camera draws.
        if (auto* camera = view->get<engine::Camera>()) camera->setEnabled(enabled);
    }
}

}  // namespace game::garageflow
