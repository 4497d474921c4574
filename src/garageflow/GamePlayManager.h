// The garage flow's gameplay scene manager: starts the chosen level with a rolled weather, the
// chosen car and the stored settings, shows the level and cash, and runs pause, settings,
// respawn, the complete and fail panels and the first-run guided level.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/Template.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace game {
class DriveHud;
}  // namespace game

namespace game::garageflow {

class GamePlayManager : public engine::Behaviour<GamePlayManager> {
public:
    template <class T>
    using Ref = engine::Ref<T>;
    using Object = Ref<engine::SceneObject>;
    using Asset = std::shared_ptr<const engine::Template>;

    static inline GamePlayManager* instance = nullptr;
    static inline bool isLevelComplete = false;
    static inline bool isLevelFailed = false;
    static inline Object checkpointTransform;  // the respawn point of the last checkpoint

    // Level and car.
    int currentLevel = 0;
    int carIndex = 0;
    std::vector<Asset> _cars;
    std::vector<Asset> mode1levels;
    std::vector<Asset> newmode1levels;
    Asset demolevelObj;
    glm::vec3 lvlPosition{0.0f};
    std::vector<Object> _positionInEachLevelMode1;
    std::vector<Object> _cameraPositionMode1;
    Object _camera;
    Object startAnimationCamera;
    Object carRefSave;
    Object levelRefSave;   // the placed level
    int weatherRoll = -1;  // the row of the weather table this run drew; -1 for none
    int lastReward = 0;    // the cash the last win paid

    // Weather.
    std::vector<engine::Material> skyBoxs;
    std::vector<Object> rainsnownothing;
    std::vector<std::string> mountainsMatChange;
    Ref<engine::Light> directionalLightSettings;

    // Panels.
    Object vehicleControlsCanvas;
    Object gamePlayPanel;
    Object demosettingspanelmain;
    std::vector<Object> demosettingssubpanels;
    Object LevelCompletePanel;
    Object gamecompletenormal;
    Object gamecompletedemo;
    Object levelFailPanel;
    Object levelPausePanel;
    Object nextbtn;
    Ref<engine::Button> respawnButton;
    Object pausebtnf;
    Object demolvltxtf;
    Ref<engine::Text> currentLevelNumber;
    Ref<engine::Text> totalcoinsonlevelwin;
    Ref<engine::Text> rewardText;  // the cash a win paid, on the complete panel
    Ref<engine::Text> gamePlayText;
    Ref<engine::Text> gameplaytext2;
    Ref<engine::Button> gamePlayButton;
    Object cameraFlash;
    Ref<DriveHud> driveHud;  // speed, progress to the finish and the running time
    // Told when a run of a level ends with its clock: the mode, the level number, the time and
    // whether it was won (the medal records listen). Set by the scene.
    std::function<void(int mode, int levelNumber, float seconds, bool won)> runEnded;

    // Sound.
    Ref<engine::AudioSource> btnClick;
    Ref<engine::AudioSource> soundAudioSource;
    Ref<engine::AudioSource> musicAudioSource;
    std::vector<std::shared_ptr<const engine::AudioClip>> musicAudioSourcelist;
    int musicindex = 0;
    Object soundtick;
    Object musictick;
    Ref<engine::Slider> soundslider;
    Ref<engine::Slider> musicslider;
    std::vector<Ref<engine::AudioSource>> allsoundsclips;  // 0: the countdown

    // Pages a configured link opens: the more-games page, and store pages by key.
    std::string moreAppsLink;
    std::vector<std::pair<std::string, std::string>> adsLinks;

    static constexpr float kFlashSeconds = 0.2f;

    void start() override;
    void update() override;
    void onDestroy() override;

    bool inDemo() const;
    // The player's keys, pad and on-screen controls reach the car only once it is handed over.
    void setPlayerDriving(bool driving);
    // The intro texts and the guided level's hints, which a crash or a result panel must not
    // sit on; they stay away for the rest of the run.
    void hideHints();

    // Start.
    void rollWeather();
    void placeCarAndLevel();
    void dressMountains();
    void checkSettings();
    void hidegameplaytextbutton();

    // Results.
    void LevelComplete();
    void levelFailed();
    void Next();
    void Restart();
    void mainMenu();
    void Pause();
    void Resume();
    void respawnCar(Ref<engine::Button> button);
    engine::Sequence makeInteractable();
    void ShowCameraFlash();
    void hideCameraFlash();

    // Settings.
    void Soundbtnclick();
    void Musicbtnclick();
    void soundSaved();
    void musicSaved();
    void settingONoff(const std::string& text);
    void musiclistleft();
    void musiclistright();
    void controlsChangeInMM(const std::string& text);
    void controlsSideChangeInMM(const std::string& text);
    void showSoundAndMusicSliderValues();

    // First-run guidance.
    void racepressdemo();
    void racedemohidedelay();
    void brakepressdemo();

    void moreApps();
    void adsbtnClicked(const std::string& key);
    void BtnClickSound();

    static constexpr auto operations = engine::operations(
        engine::operation("hidegameplaytextbutton", &GamePlayManager::hidegameplaytextbutton),
        engine::operation("makeInteractable", &GamePlayManager::makeInteractable),
        engine::operation("hideCameraFlash", &GamePlayManager::hideCameraFlash),
        engine::operation("racedemohidedelay", &GamePlayManager::racedemohidedelay),
        // What the level's buttons run; each plays the manager's own click.
        engine::operation("Pause", &GamePlayManager::Pause),
        engine::operation("settingONoff", &GamePlayManager::settingONoff),
        engine::operation("respawnCar", &GamePlayManager::respawnCar),
        engine::operation("racepressdemo", &GamePlayManager::racepressdemo),
        engine::operation("Resume", &GamePlayManager::Resume),
        engine::operation("Restart", &GamePlayManager::Restart),
        engine::operation("mainMenu", &GamePlayManager::mainMenu),
        engine::operation("Soundbtnclick", &GamePlayManager::Soundbtnclick),
        engine::operation("Musicbtnclick", &GamePlayManager::Musicbtnclick),
        engine::operation("musiclistleft", &GamePlayManager::musiclistleft),
        engine::operation("musiclistright", &GamePlayManager::musiclistright),
        engine::operation("controlsChangeInMM", &GamePlayManager::controlsChangeInMM),
        engine::operation("controlsSideChangeInMM", &GamePlayManager::controlsSideChangeInMM),
        engine::operation("Next", &GamePlayManager::Next));

private:
    void setTimeScale(float scale);
    void setVolume(float volume);
    void applyEngineSound(bool on);
    void applyControlMode(int mode);
    void place(const Asset& level, int pointIndex, int car);
    void playTrack();
    // Tells `runEnded` the run's time; the guided first level has no record.
    void reportRunEnd(bool won);
    void openLink(const std::string& url);
    // The camera that draws play: child 0 of child 0 of `_camera`.
    engine::SceneObject* gameplayCamera() const;
    void setGameplayCameraEnabled(bool enabled);

    Ref<engine::Button> respawnInFlight_;
    bool hintsClosed_ = false;  // a crash or a result took the hints away for this run
    bool demoSceneryShown_ = false;
    bool levelSceneryShown_ = false;  // the button that makeInteractable gives back
};

}  // namespace game::garageflow
