// The main flow's menu manager: panel flow, mode choice and the statics the menu hands to play.
// It also owns the level grids and the settings panel of the menu scene.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cameras/OrbitMath.h"

#include "menu/LevelGrid.h"
#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace game {

class Camera_system;
class ProfileScript;

class MenuManager : public engine::Behaviour<MenuManager> {
public:
    template <class T>
    using Ref = engine::Ref<T>;
    using Object = Ref<engine::SceneObject>;
    using Grid = std::vector<Object>;

    static constexpr double kModeMsgDelay = 3.0;
    static constexpr double kChallengingMsgDelay = 4.0;
    static constexpr double kVideoMsgDelay = 1.5;
    static constexpr double kCameraMoveDelay = 1.2;
    static constexpr float kMenuFieldOfView = 60.0f;
    static constexpr int kModeLockThreshold = 3;  // an overlay goes once progress exceeds this
    static constexpr double kLevelLockedMsgDelay = 2.0;

    static inline MenuManager* instance = nullptr;
    // The chosen game mode (see store/Progress.h); 0 whenever a menu manager is created.
    static inline int singleModeIntValue = 0;
    // The mode group: 0 none, 1 single player, 2 multiplayer.
    static inline int modeselectionInt = 0;
    // Raised by the watch-video button; nothing pays out on it yet.
    static inline bool give_cash = false;

    // Panels.
    Object menu;
    Object privacy_panel;
    Object accept_button;
    Object Store;
    Object store_assets;
    Object custom_btn;
    Object costomization_panel;
    Object Center_point;
    Object drag;
    Object Camera;  // carries the customisation orbit camera and the menu camera
    Object single_player_modes_panel;
    Object level_selection;
    Object level_selection_timer;
    Object level_selection_busstunt;
    Object level_selection_parking;
    Object multiplayer_level_selection;
    Object envirmetnselection;
    Object loading;
    Object loadingMultiPlayer;
    Object ProfilePanel;
    Object settings;
    Object exit_panel;

    // Mode locks and messages.
    Object MODE2LOCKED;
    Object MODE3LOCKED;
    Object MODE4LOCKED;
    Object MODE2MSG;
    Object MODE3MSG;
    Object MODE4MSG;
    Ref<engine::Button> classicmode_btnfor_unlock;
    Ref<engine::Button> challengemode_btnfor_unlock;
    Object challengingclickbtn;
    Object challengingclickmsg;
    Ref<engine::Button> modeselection_select_btn;
    Ref<engine::Button> singlePlayer_select_btn;
    Object video_not_available;
    // Told when a locked level is tapped or started; races have their own wording.
    Object levellockedmsg;
    Object racelockedmsg;

    std::vector<Ref<engine::Text>> TotalCash;
    Object cameraSystemObj;
    Object cameraCenterPointObj;
    Ref<engine::Image> Avatar;
    Ref<engine::Text> NamePlayer;
    // Names the race on the multiplayer loading panel.
    Ref<engine::Text> multiplayerRaceTitle;

    // Level grids: element i is the button of level index i.
    Grid levels;
    Grid levelsTimer;
    Grid levelsParking;
    Grid levelsBusStunt;
    Grid levelsMultiPlayer;  // the races against computer cars, on the multiplayer panel

    // Settings indicators.
    Object sound_onbtn;
    Object sound_offbtn;
    Object button_select;
    Object steering_select;
    Object tilt_select;

    // The profile component of the menu scene (avatar pictures, multiplayer name plate).
    Ref<ProfileScript> profile;
    // The menu camera's own animation (the rig's orbit), paused while the car is customised.
    Ref<engine::Component> cameraAnimation;
    // The other game's store page opened by BIKECP.
    std::string otherGameLink;

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

    // Panel flow.
    void playGame();
    void store_back();
    void after_car_selection();
    void mode_selection_back();
    void single_player_mode_selection();
    void multi_player_mode_selection();
    void showSinglePlayerPanel();
    void single_player_mode_back();
    void single_player_all_modes_btns(int indexMode);
    void showLoadingSinglePlayer_selectbtn();
    void selectenviemtmountain();
    void selectenviemtsnow();
    void selectenviemtdesert();
    void selectenviemtcity();
    void Load_level();
    void levels_back();
    void privacyOpen();
    void accept_privacy();
    void cancel_privacy();
    void edit_profile();
    void exit_profile();
    void setting();
    void setting_cross();
    void exit();
    void no();
    void yes();

    // Going back one step. `back` is the one owner of the rule: Escape, the phone's back key and
    // a pad's B run it, and every back button runs the step of its own panel from kBackSteps.
    void back();
    void close_profile();
    void modes_back();
    void environment_back();
    void level_panel_back();
    void multiplayer_back();
    void loading_back();

    struct BackStep {
        Object MenuManager::*panel;
        void (MenuManager::*step)();
        const char* handler;
    };
    // Topmost first: the first shown panel takes the step. The main menu is the last stop.
    static const BackStep* backStepOf(Object MenuManager::*panel);

    // Messages and their delayed hides.
    void showMODE2Msg();
    void showMODE3Msg();
    void showMODE4Msg();
    void hideMODE2Msg();
    void hideMODE3Msg();
    void hideMODE4Msg();
    void showchallengingMsg();
    void hidechallengingMsg();
    void video_not_avail();
    void hidevideonot();
    void watch_video();

    // Customisation view and its delayed camera steps.
    void Car_Customization();
    void custom_cam();
    void back_Customization();
    void menu_camera();
    void store_camera();
    void storeback_camera();

    void all_links(const std::string& link);
    void BIKECP();

    // Level grids.
    void lockcheck();
    void lockcheckTimer();
    void lockcheckBustStunt();
    void lockcheckParking();
    void lockcheckMultiPlayer();
    void select_level(int level);
    void select_level_timer(int level);
    void select_level_busstunt(int level);
    void select_level_parking(int level);
    void select_level_multiplayer(int race);
    // A tap on a grid button: selects an open level; a locked one only says so.
    void pickLevel(int gameMode, int level);
    bool levelOpen(int gameMode, int level) const;
    void showLevelLocked(int gameMode);
    void hideLevelLocked();

    // Settings.
    void sound_on();
    void sound_off();
    void Set_controls(int control);
    void Set_avatar();

    static constexpr auto operations = engine::operations(
        engine::operation("hideMODE2Msg", &MenuManager::hideMODE2Msg),
        engine::operation("hideMODE3Msg", &MenuManager::hideMODE3Msg),
        engine::operation("hideMODE4Msg", &MenuManager::hideMODE4Msg),
        engine::operation("hidechallengingMsg", &MenuManager::hidechallengingMsg),
        engine::operation("hidevideonot", &MenuManager::hidevideonot),
        engine::operation("custom_cam", &MenuManager::custom_cam),
        engine::operation("menu_camera", &MenuManager::menu_camera),
        engine::operation("hideLevelLocked", &MenuManager::hideLevelLocked),
        // What the menu's buttons run, by the names their bindings carry.
        engine::operation("playGame", &MenuManager::playGame),
        engine::operation("store_back", &MenuManager::store_back),
        engine::operation("after_car_selection", &MenuManager::after_car_selection),
        engine::operation("single_player_mode_selection",
                          &MenuManager::single_player_mode_selection),
        engine::operation("multi_player_mode_selection", &MenuManager::multi_player_mode_selection),
        engine::operation("showSinglePlayerPanel", &MenuManager::showSinglePlayerPanel),
        engine::operation("single_player_all_modes_btns",
                          &MenuManager::single_player_all_modes_btns),
        engine::operation("showLoadingSinglePlayer_selectbtn",
                          &MenuManager::showLoadingSinglePlayer_selectbtn),
        engine::operation("selectenviemtmountain", &MenuManager::selectenviemtmountain),
        engine::operation("selectenviemtsnow", &MenuManager::selectenviemtsnow),
        engine::operation("selectenviemtdesert", &MenuManager::selectenviemtdesert),
        engine::operation("selectenviemtcity", &MenuManager::selectenviemtcity),
        engine::operation("Load_level", &MenuManager::Load_level),
        engine::operation("privacyOpen", &MenuManager::privacyOpen),
        engine::operation("accept_privacy", &MenuManager::accept_privacy),
        engine::operation("cancel_privacy", &MenuManager::cancel_privacy),
        engine::operation("edit_profile", &MenuManager::edit_profile),
        engine::operation("setting", &MenuManager::setting),
        engine::operation("setting_cross", &MenuManager::setting_cross),
        engine::operation("exit", &MenuManager::exit), engine::operation("no", &MenuManager::no),
        engine::operation("yes", &MenuManager::yes),
        engine::operation("close_profile", &MenuManager::close_profile),
        engine::operation("modes_back", &MenuManager::modes_back),
        engine::operation("environment_back", &MenuManager::environment_back),
        engine::operation("level_panel_back", &MenuManager::level_panel_back),
        engine::operation("multiplayer_back", &MenuManager::multiplayer_back),
        engine::operation("loading_back", &MenuManager::loading_back),
        engine::operation("showMODE2Msg", &MenuManager::showMODE2Msg),
        engine::operation("showMODE3Msg", &MenuManager::showMODE3Msg),
        engine::operation("showMODE4Msg", &MenuManager::showMODE4Msg),
        engine::operation("showchallengingMsg", &MenuManager::showchallengingMsg),
        engine::operation("Car_Customization", &MenuManager::Car_Customization),
        engine::operation("back_Customization", &MenuManager::back_Customization),
        engine::operation("all_links", &MenuManager::all_links),
        engine::operation("BIKECP", &MenuManager::BIKECP),
        engine::operation("select_level", &MenuManager::select_level),
        engine::operation("select_level_timer", &MenuManager::select_level_timer),
        engine::operation("select_level_busstunt", &MenuManager::select_level_busstunt),
        engine::operation("select_level_parking", &MenuManager::select_level_parking),
        engine::operation("select_level_multiplayer", &MenuManager::select_level_multiplayer),
        engine::operation("sound_on", &MenuManager::sound_on),
        engine::operation("sound_off", &MenuManager::sound_off),
        engine::operation("Set_controls", &MenuManager::Set_controls));

private:
    void chooseEnvironment(int environment);
    void openLevels(const Grid& grid, const levelgrid::GridKeys& keys);
    void selectLevel(const Grid& grid, const levelgrid::GridKeys& keys, int level);
    void refreshIndicators();
    void openExternal(std::string_view link);
    Object* levelPanelOf(int gameMode);
    void putAwayGarage(bool away);
    Camera_system* cameraRig() const;

    std::optional<CameraPose> storeCameraPose_;
    std::optional<CameraPose> pivotPose_;
};

}  // namespace game
