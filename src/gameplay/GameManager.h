// The gameplay scene's manager: starts a level of the chosen mode, applies the stored settings
// every frame, handles the win and failure signals, pays rewards and runs the in-game buttons.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/Template.h"
#include "platform/render/Material.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/ControllerSettings.h"

namespace game {

class DriveHud;
class RaceStandings;

class GameManager : public engine::Behaviour<GameManager> {
public:
    template <class T>
    using Ref = engine::Ref<T>;
    using Object = Ref<engine::SceneObject>;

    // Shared state (see store/Progress.h for the modes).
    static inline GameManager* instance = nullptr;
    static inline bool winbool = false;   // a win is waiting to be handled
    static inline bool failbool = false;  // a failure is waiting to be handled
    static inline bool cash_double = false;
    static inline bool skiplevel = false;

    // Level start (scene references; the scene builder sets them).
    Object mainCamera;
    std::vector<engine::Material> skyboxes;  // mountain, snow, desert, city
    // 0 preparation, 1 driving, 2 extra, 3 pause, 4 win, 5 fail
    std::vector<Object> gamePlayPanels;
    Object carDragPanel;
    std::vector<Object> checkpointsaves;  // spawn points per level index, modes 2, 3, 4, 5
    std::vector<Object> challengepos;
    std::vector<Object> buspo;
    std::vector<Object> parkingpos;
    Object playerCarfff;
    Ref<engine::CarController> carController;
    Object gameplaylevelobjshide3;  // the loaded level
    Object gameplayenvobjshide2;    // the scene's environment objects
    Ref<engine::Text> levelnumbertxt;
    Object freemodelvlgui;
    Object freemodelifegui;
    Object freemodeheli;
    std::vector<std::shared_ptr<const engine::AudioClip>> musicTracks;
    Ref<engine::AudioSource> audioSource;
    int currentTrackIndex = 0;
    engine::ControllerSettings* controllerSettingsInstance = nullptr;
    Object button_select;
    Object steering_select;
    Object tilt_select;

    // Results and rewards.
    int lvlscore = 0;
    std::vector<Object> endcutcnes;
    Ref<engine::Text> totalscorewintext;
    Ref<engine::Text> levelscorewintext;
    Ref<engine::Text> currentlvlnowin;
    Ref<engine::Text> totalscorefailtext;
    Ref<engine::Text> currentlvlnofail;
    Ref<engine::Text> afterrewardtxt;
    Object video_not_available;
    Ref<engine::Text> showtxtunlockmode;
    Ref<engine::Text> showclassicUnlockPopUp;
    Ref<engine::Text> showLives;
    Object respawnpanel;
    Object checkpointsave;  // the career start object
    Object controlbuttonspanel;
    std::vector<Object> allsounds;  // each carries an audio source; see PlayerCar for the list

    // What the player car uses.
    Object winbarpanel;
    Object losebarpanel;
    Object objectivebarpanel;
    Object cameraflash;
    Object checkpointtextshow;
    std::shared_ptr<const engine::Template> crackshammer;
    std::shared_ptr<const engine::Template> smokehammer;
    std::shared_ptr<const engine::Template> fireworkfinish;
    Object timerObjForFreeRoam;
    Object skipbtn;

    // Nitro.
    Object nosParticle;

    // What the player is told beyond the manager's own panels.
    Ref<engine::Text> objectiveText;   // the objective banner's line
    Ref<engine::Text> failReasonText;  // on the fail panel: why the level ended
    Ref<engine::Text> losebarText;     // the lose banner's line, which says the same
    Object levelSkipButton;            // the fail panel's skip offer

    // The race against rival cars (mode 6).
    std::vector<Object> racepos;       // the races' start points, one per race
    Object racehud;                    // the position and gap read-outs, shown in races only
    Ref<RaceStandings> raceStandings;  // who is where, while a race runs
    Ref<DriveHud> driveHud;            // speed, progress to the finish and the running time
    Object drivetimepill;              // the running time, left out in free roam
    Object driveprogressbar;           // the route to the finish, left out in free roam
    // Told when a run of a level ends with its clock: the mode, the level number, the time and
    // whether it was won (the medal records listen). Set by the scene.
    std::function<void(int gameMode, int levelNumber, float seconds, bool won)> runEnded;

    static constexpr const char* kChallengingModeUnlocked =
        "You have successfully unlocked the challenging mode";
    static constexpr const char* kMultiplayerModeUnlocked =
        "You have successfully unlocked the multiplayer mode";
    static constexpr const char* kFreeRoamObjective = "Free drive: 3 minutes";
    static constexpr const char* kNothingLeftToSkip = "This is the last level: nothing to skip";

    void start() override;
    void update() override;
    void onDestroy() override;

    // Level start and settings.
    engine::ControllerSettings& ControllerSettings();
    void skipButtonDelay();
    // Makes `car` the one the player drives: the follow camera's target, the player's input,
    // the nitro's camera and `carController`. Every car handed to the player comes through here.
    void driveCar(engine::SceneObject& car);
    void PlayNextTrackrandum();
    void PlayNextTrack();
    void Stopradio();
    void sound_on();
    void sound_off();
    void Set_controls(int control);
    void CarControlSettings();
    void hidegameplayobjects();
    void showgameplayobjects();
    void destroyGamePlayObjects();
    // The start points of a mode's levels, one per level index; nullptr for modes without.
    std::vector<Object>* spawnPointsOf(int gameMode);

    // Results, rewards and buttons.
    void allGamePlayButtonsClicks(const std::string& btnname);
    void winbooldelay();
    void setscores();
    void cashDouble();
    void level_skip();
    void doublerewardFun();
    void skipLevelFun();
    void video_not();
    void hidenotavailable();
    void hiderewardedtxt();
    void Resetpos();
    void Resetposchallenge();
    void Resetposbusstunt();
    void Resetposrace();
    void showlosebar();
    void failbooldelay();
    void showClassicModePopUp();
    void hideallpanels();
    void BtnClickSound();
    void skipbuttondelayf();

    // Nitro.
    void NosDown();
    void NosUp();

    // The fail panel says why the level ended; the car rules and the give-up button set it.
    void setFailReason(std::string_view reason);
    // Whether the mode's level after the current one ships with the game (modes with levels).
    bool hasNextLevel() const;

    static constexpr auto operations = engine::operations(
        engine::operation("skipButtonDelay", &GameManager::skipButtonDelay),
        engine::operation("winbooldelay", &GameManager::winbooldelay),
        engine::operation("hidenotavailable", &GameManager::hidenotavailable),
        engine::operation("hiderewardedtxt", &GameManager::hiderewardedtxt),
        engine::operation("allGamePlayButtonsClicks", &GameManager::allGamePlayButtonsClicks),
        engine::operation("NosDown", &GameManager::NosDown),
        engine::operation("NosUp", &GameManager::NosUp),
        engine::operation("sound_on", &GameManager::sound_on),
        engine::operation("sound_off", &GameManager::sound_off),
        engine::operation("Set_controls", &GameManager::Set_controls),
        engine::operation("PlayNextTrack", &GameManager::PlayNextTrack),
        engine::operation("Stopradio", &GameManager::Stopradio),
        engine::operation("cashDouble", &GameManager::cashDouble),
        engine::operation("level_skip", &GameManager::level_skip),
        engine::operation("showClassicModePopUp", &GameManager::showClassicModePopUp));

private:
    static void showTextObject(const Ref<engine::Text>& text, bool shown);
    static void setText(const Ref<engine::Text>& text, const std::string& value);
    static void playSound(const Object& holder);
    static void stopSound(const Object& holder);
    // The stored level index of the current mode, or -1 for modes without levels.
    int currentLevel() const;
    void showPanel(int index, bool shown);
    void setTimeScale(float scale);
    void setVolume(float volume);
    void logAnalytics(const std::string& event);
    void createLevel(int gameMode, int levelNumber);
    void startRaceLevel(int levelNumber);
    void setFollowCamera(float distance, float height, float pitch);
    void handleFailure();
    void handleWin();
    // The progress, unlocks and reward of a win, written in one go.
    void recordWin();
    // Tells `runEnded` the run's time, once the level is won or lost.
    void reportRunEnd(bool won);
    // Draws the level's reward by the lives left and adds it to the cash.
    void payLevelReward();
    void announceUnlock(const char* message, bool unlockMultiplayer);
    void respawn(const std::vector<Object>& spawns, std::string_view levelKey);
    void nextLevel();
    void giveDriverInput(engine::SceneObject& car);
    // A skip offer leads somewhere new: only the career and challenge rows skip, and not
    // from their last level.
    bool skipOffered() const;
    void sayNothingLeftToSkip();
};

}  // namespace game
