// Every shipped scene, built by the game's own scene builders, carries the components its
// screens rely on with their references filled; and every component class of the game is
// placed in a scene or a level file, or listed as unplaced with its reason.
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <ostream>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ads/AnalyticTrackers.h"
#include "ads/MainAdsManager.h"
#include "ads/RewardAdFilter.h"
#include "ads/TestAds.h"
#include "ads/largebannercontrol.h"
#include "cameras/CameraRotateAround.h"
#include "cameras/Camera_system.h"
#include "cameras/MyCamera.h"
#include "cameras/MyCamera1.h"
#include "cameras/My_Cam_Hori_Movement.h"
#include "cameras/My_Cam_Hori_Movement1.h"
#include "cameras/My_Cam_Vert_Movement.h"
#include "cameras/My_Cam_Vert_Movement1.h"
#include "cameras/My_Drag.h"
#include "cameras/My_Drag1.h"
#include "cameras/SmoothLookAt.h"
#include "cameras/ZoomCam.h"
#include "cameras/camera_transitions.h"
#include "gameplay/GameManager.h"
#include "gameplay/LevelStartAnim.h"
#include "gameplay/NosHolder.h"
#include "gameplay/PlayerCar.h"
#include "gameplay/StartCamAnimTrans.h"
#include "gameplay/TimerScript.h"
#include "gameplay/cutsce.h"
#include "gameplay/level/Checkpoint.h"
#include "gameplay/level/EnvironmentLevelSettings.h"
#include "gameplay/level/GameplayLvls.h"
#include "gameplay/level/HammerCracksDestroy.h"
#include "gameplay/level/RespawnCarGamePlay.h"
#include "gameplay/level/btns_check.h"
#include "gameplay/level/new_env_selection.h"
#include "gameplay/race/MultiPlayerAICarsCode.h"
#include "garage/Car_Manager.h"
#include "garage/CustomizationScript.h"
#include "garage/scroll.h"
#include "garage/store.h"
#include "garage/store_final.h"
#include "garageflow/CompleteFail.h"
#include "garageflow/GamePlayManager.h"
#include "garageflow/LevelSelection.h"
#include "garageflow/MainMenu.h"
#include "garageflow/ProfileScriptNew.h"
#include "garageflow/StartCounterSoundPlay.h"
#include "garageflow/VehicleSelection.h"
#include "menu/LevelScript.h"
#include "menu/MenuManager.h"
#include "menu/ProfileScript.h"
#include "menu/ShowAIRandom.h"
#include "menu/Splash.h"
#include "platform/assets/DataAssetLoader.h"
#include "platform/core/Log.h"
#include "platform/prefs/MemoryPreferenceStore.h"
#include "platform/vehicle/ControllerSettings.h"
#include "scenes/ComponentTypes.h"
#include "scenes/SceneCatalog.h"
#include "scenes/UnplacedComponents.h"
#include "store/Keys.h"
#include "store/Progress.h"
#include "track/effects/CAREFFECT.h"
#include "track/effects/EnableDepthInForwardCamera.h"
#include "track/effects/Liner.h"
#include "track/effects/MuteVideoPlayer.h"
#include "track/effects/NavMeshBaker.h"
#include "track/effects/RenderPipelineSettings.h"
#include "track/effects/ScrollingTextures.h"
#include "track/effects/billboard_.h"
#include "track/effects/lightFlareEffect.h"

namespace {

using namespace game;
using garageflow::CompleteFail;
using garageflow::GamePlayManager;
using garageflow::LevelSelection;
using garageflow::MainMenu;
using garageflow::ProfileScriptNew;
using garageflow::StartCounterSoundPlay;
using garageflow::VehicleSelection;

// A shipped scene as a player reaches it.
struct SceneCase {
    // Becomes the last part of the test name, so it must be unique and hold only letters, digits
    // or underscores, as GoogleTest demands. It also opens each failure message, as in
    // "GamePlayParking: no Splash".
    const char* label;
    // Picks the set of scene builders, and is needed to tell rows apart: both flows have a scene
    // called "MainMenu" with different contents.
    FrontEnd flow;
    const char* scene;
    // Zero means no mode: open() then writes neither the mode nor a level key.
    int mode = 0;            // the main flow's game mode, for "GamePlay"
    // Written to the preferences only when the mode has a level key. The default of 1 steps past
    // the intros, so the driven car is expected at once; the two intro rows set 0 instead.
    int level = 1;           // the level index played: the first levels open with an intro
    // Empty means the car must already be there. "helicopter" selects one set of intro parts and
    // any other text selects the cutsce set, so a further intro needs its own branch in
    // introCast().
    const char* intro = "";  // the intro the level opens with, if any

    // GoogleTest finds this by argument-dependent lookup when it prints a parameter. Without it a
    // failing case would be shown as the raw bytes of the struct.
    friend void PrintTo(const SceneCase& c, std::ostream* os) { *os << c.label; }
};

// Both tests walk this table: SceneCast checks the contents of each row, and ComponentPlacement
// opens each row again to see which classes turn up. Omitted trailing fields take their defaults,
// so {"GamePlayFreeMode", FrontEnd::Main, "GamePlay", mode::Free} plays level 1 with no intro.
const SceneCase kScenes[] = {
    {"Splash", FrontEnd::Main, "Splash"},
    {"MainMenu", FrontEnd::Main, "MainMenu"},
    {"GamePlayFreeMode", FrontEnd::Main, "GamePlay", mode::Free},
    {"GamePlayCareer", FrontEnd::Main, "GamePlay", mode::Career},
    {"GamePlayChallenge", FrontEnd::Main, "GamePlay", mode::Challenge},
    {"GamePlayBusStunt", FrontEnd::Main, "GamePlay", mode::BusStunt},
    {"GamePlayParking", FrontEnd::Main, "GamePlay", mode::Parking},
    {"GamePlayAiRace", FrontEnd::Main, "GamePlay", mode::AiRace},
    {"GamePlayHelicopterIntro", FrontEnd::Main, "GamePlay", mode::Career, 0, "helicopter"},
    {"GamePlayCamerasIntro", FrontEnd::Main, "GamePlay", mode::Challenge, 0, "cameras"},
    {"GarageFlowMainMenu", FrontEnd::Garage, "MainMenu"},
    {"GarageFlowGarage", FrontEnd::Garage, "Garage"},
    {"GarageFlowLevelSelection", FrontEnd::Garage, "LevelSelection"},
    {"GarageFlowFinalScene", FrontEnd::Garage, "FinalScene"},
};

// --- what "filled" means for a reference field ---

template <class T>
bool filled(const engine::Ref<T>& ref) {
    return static_cast<bool>(ref);
}
template <class T>
bool filled(const std::vector<engine::Ref<T>>& refs) {
    // The emptiness test must stay, because all_of is true for an empty range and a list nobody
    // filled would pass. One unset entry fails the whole list: set, unset, set gives false.
    return !refs.empty() &&
           std::all_of(refs.begin(), refs.end(), [](const engine::Ref<T>& r) { return bool(r); });
}

// A name with its verdict already worked out. The bool is a snapshot taken when the Fields
// function runs, so that function must be called only after the scene is up. Any condition may
// stand in for filled(), such as a list with a least size or a string with an expected value.
struct Field {
    // Borrowed, not copied: the text must outlive the Field, as the string literals used here do.
    const char* name;
    bool isFilled;
};
using Fields = std::vector<Field>;

// Every component of type T in the scene and in what survives scene loads, shown or not.
template <class T>
std::vector<T*> everyOf(engine::Runtime& runtime) {
    // The pointers belong to the runtime and are only borrowed here. They must not be kept across
    // a scene load, which may destroy the components behind them.
    std::vector<T*> all = runtime.activeScene().findComponents<T>(true);
    // A component moved to the persistent scene is no longer in the active one, so a search of the
    // active scene alone would report it as missing.
    const auto kept = runtime.persistentScene().findComponents<T>(true);
    all.insert(all.end(), kept.begin(), kept.end());
    return all;
}

// One expectation of a scene: a component that must be there, and the references of each copy
// that must be set. Returns what is missing, one line each.
using Expectation = std::function<std::vector<std::string>(engine::Runtime&)>;

// Builds a check without running it; the caller runs it later against an open scene. With no
// `fields` function only presence is tested. With one, each copy is examined: two Splash
// components, one lacking its loadingbar, give one line that names the object of the faulty copy.
template <class T>
Expectation placed(const char* name, std::function<Fields(const T&)> fields = {},
                   bool required = true) {
    // Captured by value because the closure outlives this call, and references to the parameters
    // would dangle. `name` is still a bare pointer, so it has to be a literal or something equally
    // long-lived.
    return [name, fields, required](engine::Runtime& runtime) {
        std::vector<std::string> missing;
        const std::vector<T*> found = everyOf<T>(runtime);
        // With no copy there are no references to look at, so the single "no ..." line is the
        // whole result. When the component is optional, the loop below runs zero times and the
        // empty list counts as a pass.
        if (found.empty() && required) return std::vector<std::string>{std::string("no ") + name};
        for (const T* c : found) {
            // Calling an empty std::function throws std::bad_function_call, so a check for
            // presence alone has to leave before the next line.
            if (!fields) break;
            for (const Field& f : fields(*c)) {
                // Collects instead of returning at the first gap, so one run names each unset
                // reference of each copy.
                if (!f.isFilled)
                    missing.push_back(std::string(name) + " on \"" + c->object().name() +
                                      "\": " + f.name + " is empty");
            }
        }
        // An empty list means the expectation is met.
        return missing;
    };
}

// For components that no one scene is bound to carry: wherever a copy is, its
// references are set (the check that each is placed somewhere is below).
template <class T>
Expectation ifPlaced(const char* name, std::function<Fields(const T&)> fields) {
    // Passes `required` as false, the one difference from placed(). A scene without GameplayLvls
    // yields nothing, while a GameplayLvls with an empty levelsD yields a line.
    return placed<T>(name, std::move(fields), false);
}

// Whether `o` is `root` or lies under it.
bool within(const engine::SceneObject& o, const engine::SceneObject& root) {
    // Climbs from `o` through its parents, starting at `o` itself, so an object counts as within
    // itself. The walk ends at a null parent: for wheel under body under car, within(wheel, car)
    // takes three steps and is true, while within(car, wheel) runs out of parents and is false.
    for (const engine::SceneObject* at = &o; at; at = at->transform().parent()) {
        if (at == &root) return true;
    }
    return false;
}

// The player's car of the main flow carries its rules, its nitro and, for a garage car (not
// the bus, which no garage dresses), its dressing.
Expectation drivenCarOfGameManager(bool garageCar) {
    // The closure reads GameManager::instance when it is run, not when it is built, so it looks at
    // the manager of the scene open at that moment.
    return [garageCar](engine::Runtime& runtime) {
        std::vector<std::string> missing;
        const GameManager* gm = GameManager::instance;
        // A missing manager and an unset car both end as null here and give the same message. The
        // separate GameManager expectation tells the two apart.
        engine::SceneObject* car = gm ? gm->playerCarfff.get() : nullptr;
        // Leaves at once, since the checks below dereference the car.
        if (!car) return std::vector<std::string>{"GameManager: playerCarfff is empty"};
        // PlayerCar and NosHolder are asked of the car object itself. The dressing may sit on a
        // child, which is why it is searched for through within() further down.
        if (!car->get<PlayerCar>()) missing.push_back("no PlayerCar on the driven car");
        if (!car->get<NosHolder>()) missing.push_back("no NosHolder on the driven car");
        // Finding a Car_Manager in the scene is not enough: only one on the driven car or below it
        // counts, so each copy is tested and a single match settles it.
        bool dressed = false;
        for (const Car_Manager* dressing : everyOf<Car_Manager>(runtime))
            dressed = dressed || within(dressing->object(), *car);
        // The rule runs both ways. A garage car without a dressing fails here and a bus with one
        // fails on the next line; a dressed garage car and an undressed bus add nothing.
        if (garageCar && !dressed) missing.push_back("no Car_Manager on the driven car");
        if (!garageCar && dressed) missing.push_back("a garage dressing on the bus");
        return missing;
    };
}

// The garage flow's car carries the finish and fail triggers.
Expectation drivenCarOfGamePlayManager() {
    // Complements the plain CompleteFail expectation: that one is content with a copy anywhere in
    // the scene, while this one wants a copy on the driven car.
    return [](engine::Runtime& runtime) {
        const GamePlayManager* gm = GamePlayManager::instance;
        engine::SceneObject* car = gm ? gm->carRefSave.get() : nullptr;
        if (!car) return std::vector<std::string>{"GamePlayManager: carRefSave is empty"};
        // The first copy found on the car or under it is enough and ends the check with an empty
        // list. Copies elsewhere in the scene are passed over.
        for (const CompleteFail* c : everyOf<CompleteFail>(runtime)) {
            if (within(c->object(), *car)) return std::vector<std::string>{};
        }
        return std::vector<std::string>{"no CompleteFail on the driven car"};
    };
}

// Kept apart from the expectation that uses it so that gamePlayCast() can take an entry out of the
// result. It does so by matching the text "playerCarfff", so that name has to stay the same in
// both places.
Fields gameManagerFields(const GameManager& g) {
    // The member's type selects the filled() overload: a single reference must be set, while a
    // list must have at least one entry and none unset. Turning a member into a list therefore
    // tightens its check without any edit here.
    return {{"mainCamera", filled(g.mainCamera)},
            {"gamePlayPanels", filled(g.gamePlayPanels)},
            {"playerCarfff", filled(g.playerCarfff)},
            {"levelnumbertxt", filled(g.levelnumbertxt)},
            {"showLives", filled(g.showLives)},
            {"winbarpanel", filled(g.winbarpanel)},
            {"losebarpanel", filled(g.losebarpanel)},
            {"objectivebarpanel", filled(g.objectivebarpanel)},
            {"controlbuttonspanel", filled(g.controlbuttonspanel)},
            {"respawnpanel", filled(g.respawnpanel)},
            {"checkpointsave", filled(g.checkpointsave)},
            {"timerObjForFreeRoam", filled(g.timerObjForFreeRoam)},
            {"skipbtn", filled(g.skipbtn)},
            {"allsounds", filled(g.allsounds)},
            {"endcutcnes", filled(g.endcutcnes)},
            {"checkpointsaves", filled(g.checkpointsaves)}};
}

// An intro's parts, while it runs: the player's car comes at its end.
std::vector<Expectation> introCast(std::string_view intro) {
    // LevelStartAnim is common to both intros; the branch below adds the parts of the one being
    // played.
    std::vector<Expectation> cast = {
        placed<LevelStartAnim>("LevelStartAnim", [](const LevelStartAnim& l) -> Fields {
            return {{"startAnimObjects", filled(l.startAnimObjects)}};
        })};
    // Whatever is not "helicopter" is treated as the cameras intro. gamePlayCast() calls this only
    // with a non-empty name.
    if (intro == "helicopter") {
        cast.push_back(placed<StartCamAnimTrans>(
            "StartCamAnimTrans", [](const StartCamAnimTrans& s) -> Fields {
                // allcarscutscene has a least size on top of the usual rule: nine entries, all
                // set, still fail, and ten or more pass only if each is set. The failure reads "is
                // empty" in either case.
                return {{"heliAnim", filled(s.heliAnim)},
                        {"carAnim", filled(s.carAnim)},
                        {"firstCamTrans", filled(s.firstCamTrans)},
                        {"secondCamTrans", filled(s.secondCamTrans)},
                        {"thirdCamTrans", filled(s.thirdCamTrans)},
                        {"fourthCamTrans", filled(s.fourthCamTrans)},
                        {"lineRendererObj", filled(s.lineRendererObj)},
                        {"balloonObj", filled(s.balloonObj)},
                        {"groundCracks", filled(s.groundCracks)},
                        {"allcarscutscene",
                         filled(s.allcarscutscene) && s.allcarscutscene.size() >= 10}};
            }));
        // Applies to each SmoothLookAt found, active or not, so a second copy without a target
        // fails the intro row as well.
        cast.push_back(placed<SmoothLookAt>("SmoothLookAt", [](const SmoothLookAt& l) -> Fields {
            return {{"target", filled(l.target)}};
        }));
    } else {
        cast.push_back(placed<cutsce>("cutsce", [](const cutsce& c) -> Fields {
            return {{"cm1", filled(c.cm1)},
                    {"cm2", filled(c.cm2)},
                    {"cm3", filled(c.cm3)},
                    {"cm4", filled(c.cm4)}};
        }));
    }
    return cast;
}

// What the components of the gameplay scene need, by mode.
std::vector<Expectation> gamePlayCast(int gameMode, std::string_view intro) {
    // Decides three things below: whether playerCarfff is demanded of the manager, whether the
    // driven car is inspected, and whether the intro's parts are expected. The last is the reverse
    // of the other two.
    const bool carYet = intro.empty();
    // What each gameplay row must meet whatever its mode; the blocks below only append to it.
    std::vector<Expectation> cast = {
        placed<GameManager>("GameManager",
                            [carYet](const GameManager& g) {
                                // A fresh list made for this call, so taking an entry out of it
                                // affects no other case.
                                Fields fields = gameManagerFields(g);
                                // During an intro the car's reference is left out of the list, not
                                // expected to be empty. The row passes whether or not the car has
                                // been set by then.
                                if (!carYet)
                                    std::erase_if(fields, [](const Field& f) {
                                        // Wrapped in a string_view so that characters are
                                        // compared. A bare == between the const char* and the
                                        // literal would compare addresses.
                                        return std::string_view(f.name) == "playerCarfff";
                                    });
                                return fields;
                            }),
        placed<Splash>("Splash",
                       [](const Splash& s) -> Fields {
                           return {{"loadingbar", filled(s.loadingbar)}};
                       }),
        placed<AnalyticTrackers>("AnalyticTrackers"),
        placed<largebannercontrol>("largebannercontrol"),
        // The give-up button is a button of the gameplay screen, in every mode.
        placed<RespawnCarGamePlay>("RespawnCarGamePlay"),
        ifPlaced<GameplayLvls>("GameplayLvls",
                               [](const GameplayLvls& g) -> Fields {
                                   // Looked at only where a GameplayLvls exists: a mode whose
                                   // level has none passes, but a copy with any one of these three
                                   // unset fails.
                                   return {{"levelsD", filled(g.levelsD)},
                                           {"carTrans", filled(g.carTrans)},
                                           {"CarMain", filled(g.CarMain)}};
                               }),
        ifPlaced<btns_check>(
            "btns_check",
            [](const btns_check& b) -> Fields {
                // Each of the two lists needs ten or more entries, all set. A longer list passes,
                // as the size is a lower bound and not an exact count.
                return {{"selected_btns", filled(b.selected_btns) && b.selected_btns.size() >= 10},
                        {"not_selected_btns",
                         filled(b.not_selected_btns) && b.not_selected_btns.size() >= 10}};
            }),
    };
    // The argument is false for the bus mode alone. mode::Career passes true and demands a
    // Car_Manager on the car; mode::BusStunt passes false and demands that there is none. Intro
    // rows skip the check because their car may not be there yet.
    if (carYet) cast.push_back(drivenCarOfGameManager(gameMode != mode::BusStunt));
    if (!intro.empty()) {
        // The vector returned by introCast() lives until the loop ends and is used by nobody else,
        // so its elements can be moved out instead of copied.
        for (Expectation& e : introCast(intro))
            cast.push_back(std::move(e));
    }
    // The race level's rivals, each with its finish rule and its driver.
    if (gameMode == mode::AiRace) {
        // Required in this mode, so at least one rival must exist, and each one found needs its
        // standings reference. The number of rivals is left open.
        cast.push_back(placed<MultiPlayerAICarsCode>(
            "MultiPlayerAICarsCode", [](const MultiPlayerAICarsCode& m) -> Fields {
                return {{"standings", filled(m.standings)}};
            }));
    }
    // The free-roam timer shows in free mode.
    if (gameMode == mode::Free) {
        cast.push_back(placed<TimerScript>("TimerScript", [](const TimerScript& t) -> Fields {
            return {{"timeText", filled(t.timeText)}};
        }));
    }
    // Decor by level number acts in the career, challenge and bus modes.
    if (gameMode == mode::Career || gameMode == mode::Challenge || gameMode == mode::BusStunt) {
        // Demanded in these three modes only. Rows for the other modes say nothing about
        // new_env_selection, neither that it is there nor that it is absent.
        cast.push_back(placed<new_env_selection>(
            "new_env_selection", [](const new_env_selection& n) -> Fields {
                // One set stays; the other three were destroyed when the level started.
                const auto kept = std::count_if(n.Mountain.begin(), n.Mountain.end(),
                                                [](const auto& set) { return bool(set); });
                // filled() would be wrong for Mountain, since it wants all entries set. The list
                // keeps its four slots after the destruction and the lost ones read as unset:
                // unset, set, unset, unset gives size 4 and kept 1 and passes, while two survivors
                // or none fail.
                return {{"Mountain", n.Mountain.size() == 4 && kept == 1},
                        {"allOtherLvls", filled(n.allOtherLvls)}};
            }));
    }
    // The career level's environment object.
    if (gameMode == mode::Career) {
        // Goes by mode alone, so it also holds for the helicopter row, which is a career level:
        // that row gets the intro's parts and the career parts together.
        cast.push_back(placed<EnvironmentLevelSettings>(
            "EnvironmentLevelSettings", [](const EnvironmentLevelSettings& e) -> Fields {
                return {{"environmentlvl", filled(e.environmentlvl)}};
            }));
    }
    return cast;
}

// Turns a row into its list of checks. The order of the branches matters: the two named main-flow
// scenes come first, the remaining main-flow rows go to gamePlayCast(), and only garage-flow rows
// get past that, which is why the second "MainMenu" test needs no look at the flow.
std::vector<Expectation> expectationsFor(const SceneCase& c) {
    // Held as a std::string so that == below compares text; `c.scene` is a pointer, and comparing
    // that with a literal would compare addresses.
    const std::string scene = c.scene;
    if (c.flow == FrontEnd::Main && scene == "Splash") {
        return {
            placed<Splash>("Splash",
                           [](const Splash& s) -> Fields {
                               return {{"loadingbar", filled(s.loadingbar)}};
                           }),
            placed<MainAdsManager>("MainAdsManager",
                                   [](const MainAdsManager& m) -> Fields {
                                       // A string and not a reference: the value itself has to be
                                       // "MainMenu". Any other value fails too, and is reported in
                                       // the same words as an unset reference.
                                       return {{"SceneName", m.SceneName == "MainMenu"}};
                                   }),
        };
    }
    if (c.flow == FrontEnd::Main && scene == "MainMenu") {
        return {
            placed<MenuManager>(
                "MenuManager",
                [](const MenuManager& m) -> Fields {
                    // The names are plain text and appear as they stand in the failure messages,
                    // so renaming a member means changing its string by hand. For the card lists
                    // only "not empty and none unset" is asked here, not how many cards there are.
                    return {
                        {"menu", filled(m.menu)},
                        {"privacy_panel", filled(m.privacy_panel)},
                        {"accept_button", filled(m.accept_button)},
                        {"Store", filled(m.Store)},
                        {"store_assets", filled(m.store_assets)},
                        {"custom_btn", filled(m.custom_btn)},
                        {"costomization_panel", filled(m.costomization_panel)},
                        {"Center_point", filled(m.Center_point)},
                        {"drag", filled(m.drag)},
                        {"Camera", filled(m.Camera)},
                        {"single_player_modes_panel", filled(m.single_player_modes_panel)},
                        {"level_selection", filled(m.level_selection)},
                        {"level_selection_timer", filled(m.level_selection_timer)},
                        {"level_selection_busstunt", filled(m.level_selection_busstunt)},
                        {"level_selection_parking", filled(m.level_selection_parking)},
                        {"multiplayer_level_selection", filled(m.multiplayer_level_selection)},
                        {"envirmetnselection", filled(m.envirmetnselection)},
                        {"loading", filled(m.loading)},
                        {"loadingMultiPlayer", filled(m.loadingMultiPlayer)},
                        {"ProfilePanel", filled(m.ProfilePanel)},
                        {"settings", filled(m.settings)},
                        {"exit_panel", filled(m.exit_panel)},
                        {"MODE2LOCKED", filled(m.MODE2LOCKED)},
                        {"MODE3LOCKED", filled(m.MODE3LOCKED)},
                        {"MODE4LOCKED", filled(m.MODE4LOCKED)},
                        {"video_not_available", filled(m.video_not_available)},
                        {"TotalCash", filled(m.TotalCash)},
                        {"cameraSystemObj", filled(m.cameraSystemObj)},
                        {"cameraCenterPointObj", filled(m.cameraCenterPointObj)},
                        {"Avatar", filled(m.Avatar)},
                        {"NamePlayer", filled(m.NamePlayer)},
                        {"sound_onbtn", filled(m.sound_onbtn)},
                        {"sound_offbtn", filled(m.sound_offbtn)},
                        {"button_select", filled(m.button_select)},
                        {"steering_select", filled(m.steering_select)},
                        {"tilt_select", filled(m.tilt_select)},
                        {"profile", filled(m.profile)},
                        {"levels", filled(m.levels)},
                        {"levelsTimer", filled(m.levelsTimer)},
                        {"levelsBusStunt", filled(m.levelsBusStunt)},
                        {"levelsParking", filled(m.levelsParking)},
                        {"levelsMultiPlayer", filled(m.levelsMultiPlayer)},
                        {"multiplayerRaceTitle", filled(m.multiplayerRaceTitle)},
                    };
                }),
            placed<ProfileScript>("ProfileScript",
                                  [](const ProfileScript& p) -> Fields {
                                      // As with the other tables, this asks only whether
                                      // references are set. Whether the panels are showing and
                                      // what the texts say is not looked at.
                                      return {{"ProfilePanel", filled(p.ProfilePanel)},
                                              {"MainMenuPanel", filled(p.MainMenuPanel)},
                                              {"ProfileAvatar", filled(p.ProfileAvatar)},
                                              {"AvatarLight", filled(p.AvatarLight)},
                                              {"AvatarUnSelect", filled(p.AvatarUnSelect)},
                                              {"Name", filled(p.Name)},
                                              {"Fail", filled(p.Fail)},
                                              {"field", filled(p.field)},
                                              {"PlayerAvatarOnMP", filled(p.PlayerAvatarOnMP)},
                                              {"PlayerNameOnMP", filled(p.PlayerNameOnMP)}};
                                  }),
            placed<store>("store",
                          [](const store& s) -> Fields {
                              return {{"CarsPrice", filled(s.CarsPrice)},
                                      {"buy", filled(s.buy)},
                                      {"select", filled(s.select)},
                                      {"leftbtn", filled(s.leftbtn)},
                                      {"rightbtn", filled(s.rightbtn)},
                                      {"TotalCash", filled(s.TotalCash)},
                                      {"notEnoughCash", filled(s.notEnoughCash)},
                                      {"buy_colorbtn", filled(s.buy_colorbtn)},
                                      {"notenughcashcolor", filled(s.notenughcashcolor)}};
                          }),
            placed<Car_Manager>("Car_Manager",
                                [](const Car_Manager& m) -> Fields {
                                    // Asked of each Car_Manager in the menu, including those on
                                    // objects not shown at the moment, because everyOf() searches
                                    // inactive objects too. One copy without its nameplate_text
                                    // fails the scene.
                                    return {{"bodyMesh", filled(m.bodyMesh)},
                                            {"nameplate_text", filled(m.nameplate_text)}};
                                }),
            placed<Camera_system>("Camera_system",
                                  [](const Camera_system& s) -> Fields {
                                      return {{"cameras", filled(s.cameras)}};
                                  }),
            placed<camera_transitions>("camera_transitions",
                                       [](const camera_transitions& t) -> Fields {
                                           return {{"Main_camera", filled(t.Main_camera)},
                                                   {"blank_screen", filled(t.blank_screen)}};
                                       }),
            placed<MyCamera>("MyCamera",
                             [](const MyCamera& m) -> Fields {
                                 // Several camera classes have a member called `target`; the class
                                 // name and object name put in front of it in the message tell
                                 // their failures apart.
                                 return {{"target", filled(m.target)}};
                             }),
            placed<My_Cam_Hori_Movement>("My_Cam_Hori_Movement",
                                         [](const My_Cam_Hori_Movement& m) -> Fields {
                                             return {{"target", filled(m.target)}};
                                         }),
            placed<My_Cam_Vert_Movement>("My_Cam_Vert_Movement",
                                         [](const My_Cam_Vert_Movement& m) -> Fields {
                                             return {{"target", filled(m.target)}};
                                         }),
            placed<My_Drag>("My_Drag"),
            placed<MyCamera1>("MyCamera1",
                              [](const MyCamera1& m) -> Fields {
                                  return {{"target", filled(m.target)}};
                              }),
            placed<My_Cam_Hori_Movement1>("My_Cam_Hori_Movement1",
                                          [](const My_Cam_Hori_Movement1& m) -> Fields {
                                              return {{"target", filled(m.target)}};
                                          }),
            placed<My_Cam_Vert_Movement1>("My_Cam_Vert_Movement1",
                                          [](const My_Cam_Vert_Movement1& m) -> Fields {
                                              return {{"target", filled(m.target)}};
                                          }),
            placed<My_Drag1>("My_Drag1"),
            placed<ZoomCam>("ZoomCam",
                            [](const ZoomCam& z) -> Fields {
                                return {{"camera", filled(z.camera)}};
                            }),
            placed<Splash>("Splash",
                           [](const Splash& s) -> Fields {
                               return {{"loadingbar", filled(s.loadingbar)}};
                           }),
            placed<ShowAIRandom>("ShowAIRandom"),
        };
    }
    // Catches the rest of the main flow, so a new scene of that flow needs its own branch above or
    // it will be held to the gameplay list.
    if (c.flow == FrontEnd::Main) return gamePlayCast(c.mode, c.intro);
    if (scene == "MainMenu") {
        // Shares its name with the main flow's menu but is made of garage-flow classes: MainMenu
        // and ProfileScriptNew stand where the other scene has MenuManager and ProfileScript.
        return {
            placed<MainMenu>("MainMenu",
                             [](const MainMenu& m) -> Fields {
                                 return {
                                     {"mainmenupanel", filled(m.mainmenupanel)},
                                     {"veryplaypanel", filled(m.veryplaypanel)},
                                     {"settingsPanel", filled(m.settingsPanel)},
                                     {"exitPanel", filled(m.exitPanel)},
                                     {"soundslider", filled(m.soundslider)},
                                     {"musicslider", filled(m.musicslider)},
                                     {"soundAudioSource", filled(m.soundAudioSource)},
                                     {"musicAudioSource", filled(m.musicAudioSource)},
                                     {"controlselectedimages", filled(m.controlselectedimages)}};
                             }),
            placed<ProfileScriptNew>("ProfileScriptNew",
                                     [](const ProfileScriptNew& p) -> Fields {
                                         return {{"ProfilePanel", filled(p.ProfilePanel)},
                                                 {"MainMenuPanel", filled(p.MainMenuPanel)},
                                                 {"ProfileAvatar", filled(p.ProfileAvatar)},
                                                 {"ProfileFlag", filled(p.ProfileFlag)},
                                                 {"Name", filled(p.Name)},
                                                 {"Fail", filled(p.Fail)},
                                                 {"field", filled(p.field)}};
                                     }),
        };
    }
    if (scene == "Garage") {
        return {
            placed<VehicleSelection>("VehicleSelection", [](const VehicleSelection& v) -> Fields {
                // Both buybutton and playButton must be set whatever car is on show: the check is
                // on the references, not on which of the buttons is active.
                return {{"totalEarningTxt", filled(v.totalEarningTxt)},
                        {"priceText", filled(v.priceText)},
                        {"speed", filled(v.speed)},
                        {"acceleration", filled(v.acceleration)},
                        {"handling", filled(v.handling)},
                        {"grip", filled(v.grip)},
                        {"leftButton", filled(v.leftButton)},
                        {"rightButton", filled(v.rightButton)},
                        {"playButton", filled(v.playButton)},
                        {"buybutton", filled(v.buybutton)},
                        {"lockSprite", filled(v.lockSprite)},
                        {"insuficientCash", filled(v.insuficientCash)},
                        {"loadingPanel", filled(v.loadingPanel)}};
            })};
    }
    if (scene == "LevelSelection") {
        return {placed<LevelSelection>("LevelSelection", [](const LevelSelection& l) -> Fields {
            return {{"LoadingPanel", filled(l.LoadingPanel)},
                    {"modeselecitonpanel", filled(l.modeselecitonpanel)},
                    {"levelselectionpanel1", filled(l.levelselectionpanel1)},
                    {"levelselectionpanel2", filled(l.levelselectionpanel2)},
                    {"allnewmodePanels", filled(l.allnewmodePanels)},
                    {"Mode1LockLevels", filled(l.Mode1LockLevels)},
                    {"Mode2LockLevels", filled(l.Mode2LockLevels)},
                    {"btns", filled(l.btns)},
                    {"leftbtn", filled(l.leftbtn)},
                    {"rightbtn", filled(l.rightbtn)},
                    {"level_txt", filled(l.level_txt)}};
        })};
    }
    // Reached without a test of the name, for "FinalScene". A garage-flow scene added to the table
    // without a branch above would be measured against this list.
    return {
        placed<GamePlayManager>("GamePlayManager",
                                [](const GamePlayManager& g) -> Fields {
                                    // carRefSave is needed again by drivenCarOfGamePlayManager(),
                                    // so an unset car shows up as two lines, one from each check.
                                    return {
                                        {"_camera", filled(g._camera)},
                                        {"carRefSave", filled(g.carRefSave)},
                                        {"levelRefSave", filled(g.levelRefSave)},
                                        {"rainsnownothing", filled(g.rainsnownothing)},
                                        {"gamePlayPanel", filled(g.gamePlayPanel)},
                                        {"LevelCompletePanel", filled(g.LevelCompletePanel)},
                                        {"levelFailPanel", filled(g.levelFailPanel)},
                                        {"levelPausePanel", filled(g.levelPausePanel)},
                                        {"nextbtn", filled(g.nextbtn)},
                                        {"respawnButton", filled(g.respawnButton)},
                                        {"currentLevelNumber", filled(g.currentLevelNumber)},
                                        {"totalcoinsonlevelwin", filled(g.totalcoinsonlevelwin)},
                                        {"vehicleControlsCanvas", filled(g.vehicleControlsCanvas)}};
                                }),
        placed<CompleteFail>(
            "CompleteFail",
            [](const CompleteFail& f) -> Fields {
                // Both references are demanded of each CompleteFail in the scene, on the car or
                // off it. The expectation after this one then asks that one of them belongs to the
                // driven car.
                return {{"career", filled(f.career)}, {"cameraitself", filled(f.cameraitself)}};
            }),
        drivenCarOfGamePlayManager(),
        placed<StartCounterSoundPlay>("StartCounterSoundPlay",
                                      [](const StartCounterSoundPlay& s) -> Fields {
                                          return {{"countersprites", filled(s.countersprites)}};
                                      }),
        placed<Checkpoint>("Checkpoint"),
    };
}

// The game as it ships: the real scene builders of one front-end over the shipped assets/.
class ShippedGame {
public:
    // Brings up a runtime resting on an empty scene, with the process-wide state cleared, ready
    // for open(). The loader callback captures `this`, so the object must stay at its address for
    // as long as the runtime lives.
    explicit ShippedGame(FrontEnd flow) {
        // Comes before any shipped scene is opened, because the data files refer to components by
        // type name and the registry is empty until this call.
        registerComponentTypes(types_);
        engine::SceneRegistry scenes = scenesOf(flow);
        // A scene with nothing in it, so that the runtime can be started without running a shipped
        // builder. It has to be added before the registry is moved into the runtime on the next
        // line.
        scenes.add("Empty", [](engine::Scene&) {});
        runtime = std::make_unique<engine::Runtime>(std::move(scenes), prefs_, log_);
        // The path is joined to the macro by literal concatenation, so SKYWAY_SOURCE_DIR has to be
        // defined as a quoted string.
        runtime->assets().setDirectory(SKYWAY_SOURCE_DIR "/assets");
        runtime->assets().addLoader([this](std::string_view path) {
            return std::optional<std::shared_ptr<const engine::Template>>(loader_.load(path));
        });
        // Done before the resets below, so that the state is cleared last and open() starts from
        // it.
        runtime->loadSceneNow("Empty");
        // These settings, the ads manager pointer and the two result flags are static and outlive
        // a ShippedGame. ComponentPlacement builds one game after another in a single process, so
        // without the resets a row could see what the row before it left behind.
        engine::ControllerSettings::Instance().reset();
        MainAdsManager::Instance = nullptr;
        GameManager::winbool = GameManager::failbool = false;
    }

    // Opens the scene as the game does: for a gameplay scene, the mode and its level key first.
    bool open(const SceneCase& c) {
        // Rows with mode 0 leave MenuManager::singleModeIntValue as it was, since it is a static
        // that only gameplay rows set here.
        if (c.mode != 0) {
            MenuManager::singleModeIntValue = c.mode;
            // A mode with an empty key has no level to store, and the row's level number is then
            // unused. With a key, the level has to be in the preferences before the scene loads
            // below.
            if (const auto key = currentLevelKey(c.mode); !key.empty()) prefs_.setInt(key, c.level);
        }
        // Handed back instead of asserted here, so that each test can stop itself; a fatal
        // GoogleTest assertion cannot be used in a function that returns bool.
        if (!runtime->loadSceneNow(c.scene)) return false;
        // Lets the scene's start-up work happen before anything is checked, such as the removal of
        // the Mountain sets that the level does not use. It must also stay short enough for the
        // intro rows to be still in their intro when they are checked.
        runtime->run(3);
        return true;
    }

private:
    // Members are constructed in the order written, and the initializer of loader_ takes types_
    // and log_, so both have to stay above it.
    engine::Log log_;
    // Held in memory and new for each game, so a row sees only the keys written during its own run
    // and leaves nothing on disk.
    engine::MemoryPreferenceStore prefs_;
    engine::ComponentRegistry types_;
    engine::DataAssetLoader loader_{SKYWAY_SOURCE_DIR "/assets", types_, log_};

public:
    // Last, so the scenes end before the store and the log they use.
    std::unique_ptr<engine::Runtime> runtime;
};

// Has no state of its own: each case builds its own ShippedGame, so the cases can run alone or in
// any order.
class SceneCast : public ::testing::TestWithParam<SceneCase> {};

TEST_P(SceneCast, CarriesItsComponentsWithTheirReferencesFilled) {
    const SceneCase& c = GetParam();
    ShippedGame game(c.flow);
    // Fatal on purpose, because checks on a scene that did not open would only report everything
    // as missing.
    ASSERT_TRUE(game.open(c));
    for (const Expectation& expect : expectationsFor(c)) {
        // ADD_FAILURE records a failure and carries on, so a single run lists the gaps of all
        // expectations in the row. An expectation that is met returns no lines and adds nothing.
        for (const std::string& missing : expect(*game.runtime))
            ADD_FAILURE() << c.label << ": " << missing;
    }
}

// The last argument names each case after its label. Without it GoogleTest would use the position
// in the table, and the parking row would be called 6.
INSTANTIATE_TEST_SUITE_P(Shipped, SceneCast, ::testing::ValuesIn(kScenes),
                         [](const auto& info) { return std::string(info.param.label); });

// --- every component class: placed, or listed as unplaced ---

// A class of the game, and how to find it in a built scene (none for those that only level
// files carry).
struct ComponentClass {
    // Compared as text with the "type" values in the data files and with the list of unplaced
    // components, so it has to match the spelling used there exactly.
    const char* name;
    // May be empty, so it has to be tested before it is called.
    std::function<bool(engine::Runtime&)> inScene;
};

// For classes that can be searched for by C++ type. A mention in a data file counts for them too,
// because the test joins both sources into one set.
template <class T>
ComponentClass typed(const char* name) {
    // Captures nothing: T is fixed at compile time, so each class gets its own closure.
    return {name, [](engine::Runtime& runtime) { return !everyOf<T>(runtime).empty(); }};
}
ComponentClass named(const char* name) {
    // The empty braces make an empty std::function, which leaves the data files as the one way for
    // this class to count as placed.
    return {name, {}};
}
// The hammer's cracks clear themselves away: the component rides on the effect that the
// gameplay manager creates from its template on a hit.
ComponentClass hammerCracks() {
    // Unlike the typed checks this one changes the scene: it creates a copy of the effect at the
    // origin with no rotation, glm::quat taking w first. The copy goes away with the ShippedGame
    // at the end of the row.
    return {"HammerCracksDestroy", [](engine::Runtime& runtime) {
                const GameManager* gm = GameManager::instance;
                // Scenes without a GameManager, or with one that has no effect template set,
                // answer "not here", so that another row can still supply the class.
                if (!gm || !gm->crackshammer) return false;
                engine::SceneObject& cracks = runtime.activeScene().instantiate(
                    *gm->crackshammer, glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
                return cracks.get<HammerCracksDestroy>() != nullptr;
            }};
}

// Kept by hand: a new component class is covered by the placement test only once it has an entry
// here. Use typed() where the class can be included and searched for, and named() where only data
// files carry it.
std::vector<ComponentClass> everyComponentClass() {
    return {
        // Gameplay
        typed<GameManager>("GameManager"),
        typed<PlayerCar>("PlayerCar"),
        typed<TimerScript>("TimerScript"),
        typed<NosHolder>("NosHolder"),
        typed<MultiPlayerAICarsCode>("MultiPlayerAICarsCode"),
        typed<ShowAIRandom>("ShowAIRandom"),
        typed<StartCamAnimTrans>("StartCamAnimTrans"),
        typed<cutsce>("cutsce"),
        typed<LevelStartAnim>("LevelStartAnim"),
        typed<new_env_selection>("new_env_selection"),
        typed<EnvironmentLevelSettings>("EnvironmentLevelSettings"),
        hammerCracks(),
        typed<RespawnCarGamePlay>("RespawnCarGamePlay"),
        typed<GameplayLvls>("GameplayLvls"),
        typed<btns_check>("btns_check"),
        typed<Checkpoint>("Checkpoint"),
        // Menu
        typed<MenuManager>("MenuManager"),
        typed<LevelScript>("LevelScript"),
        typed<ProfileScript>("ProfileScript"),
        typed<Splash>("Splash"),
        // Garage
        typed<store>("store"),
        typed<Car_Manager>("Car_Manager"),
        typed<store_final>("store_final"),
        typed<CustomizationScript>("CustomizationScript"),
        typed<scroll>("scroll"),
        // Cameras
        typed<Camera_system>("Camera_system"),
        typed<camera_transitions>("camera_transitions"),
        typed<MyCamera>("MyCamera"),
        typed<My_Cam_Hori_Movement>("My_Cam_Hori_Movement"),
        typed<My_Cam_Vert_Movement>("My_Cam_Vert_Movement"),
        typed<My_Drag>("My_Drag"),
        typed<MyCamera1>("MyCamera1"),
        typed<My_Cam_Hori_Movement1>("My_Cam_Hori_Movement1"),
        typed<My_Cam_Vert_Movement1>("My_Cam_Vert_Movement1"),
        typed<My_Drag1>("My_Drag1"),
        typed<ZoomCam>("ZoomCam"),
        typed<CameraRotateAround>("CameraRotateAround"),
        typed<SmoothLookAt>("SmoothLookAt"),
        // Hurdles, carried by the level files
        named("boxhurdlerotatelvl12"),
        named("boxhurdlerotatex"),
        named("chiphurdlerotatelevel6anim"),
        named("circletubehurdleanim"),
        named("fan1"),
        named("fan2"),
        named("fananim"),
        named("FanRotation"),
        named("HammerRotation"),
        named("hammerstandrotateanim"),
        named("metalball4rotateanim"),
        named("metalballhurdlerotate"),
        named("metalballhurdlerotateanim"),
        named("metalballrotatexanim"),
        named("planefananim"),
        named("planefanhurdleanim"),
        named("platformfananim"),
        named("rodboxrotatelvl12"),
        named("rodhurdlerotateanim"),
        named("rodhurdlerotatetrack2"),
        named("rotatecircle1"),
        named("rotatingboxanim"),
        named("Rotationobj"),
        named("roundcirclered1anim"),
        named("sawcogtrack4anim"),
        named("scifiboxrotatelevel6"),
        named("scififananim"),
        named("scififanhurdlerotatelevel9"),
        named("tyremovanimlvl13"),
        named("windmillanim"),
        // Effects and render settings
        typed<lightFlareEffect>("lightFlareEffect"),
        typed<billboard_>("billboard_"),
        typed<Liner>("Liner"),
        typed<ScrollingTextures>("ScrollingTextures"),
        typed<ScrollingTexturesNew>("ScrollingTexturesNew"),
        typed<CAREFFECT>("CAREFFECT"),
        typed<EnableDepthInForwardCamera>("EnableDepthInForwardCamera"),
        typed<RenderPipelineSettings>("RenderPipelineSettings"),
        typed<MuteVideoPlayer>("MuteVideoPlayer"),
        typed<NavMeshBaker>("NavMeshBaker"),
        // Garage flow
        typed<MainMenu>("MainMenu"),
        typed<VehicleSelection>("VehicleSelection"),
        typed<ProfileScriptNew>("ProfileScriptNew"),
        typed<LevelSelection>("LevelSelection"),
        typed<GamePlayManager>("GamePlayManager"),
        typed<CompleteFail>("CompleteFail"),
        typed<StartCounterSoundPlay>("StartCounterSoundPlay"),
        // Ads and analytics
        typed<MainAdsManager>("MainAdsManager"),
        typed<largebannercontrol>("largebannercontrol"),
        typed<TestAds>("TestAds"),
        typed<RewardAdFilter>("RewardAdFilter"),
        typed<AnalyticTrackers>("AnalyticTrackers"),
    };
}

// The component types that the shipped level and car files name.
std::set<std::string> namedInDataFiles() {
    // A set, so a type named in many files or many times in one is held once.
    std::set<std::string> names;
    // The raw string needs its own delimiter `re`, because the pattern contains )" and a plain R"(
    // would end there. Spaces around the colon are allowed, so "type" : "fananim" yields fananim.
    // Other uses of a "type" key are picked up as well, but they change nothing unless they equal
    // a class name, as only those are looked up.
    const std::regex type(R"re("type"\s*:\s*"([A-Za-z_0-9]+)")re");
    // This form of the iterator throws if the directory cannot be opened, which fails the test
    // instead of yielding an empty set.
    for (const auto& entry :
         std::filesystem::recursive_directory_iterator(SKYWAY_SOURCE_DIR "/assets")) {
        // The comparison is case-sensitive: a file ending in .JSON would be left out.
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path());
        // Read whole and not line by line, since the pattern allows a line break between the key
        // and its value. `text` also has to stay alive while the regex iterators below point into
        // it.
        const std::string text{std::istreambuf_iterator<char>(in), {}};
        // A default-constructed sregex_iterator marks the end. Group 1 is the name without its
        // quotes.
        for (std::sregex_iterator it(text.begin(), text.end(), type), end; it != end; ++it)
            names.insert((*it)[1]);
    }
    return names;
}

// Gathers the placed names first from the files and then from each row of kScenes, and only then
// judges the classes, because a class may be supplied by the very last row.
TEST(ComponentPlacement, EveryClassIsPlacedSomewhereOrListedAsUnplacedWithItsReason) {
    std::vector<ComponentClass> classes = everyComponentClass();
    std::set<std::string> placedNames = namedInDataFiles();
    // Fatal, since a scan that found nothing would otherwise surface as a separate failure for
    // each class that only data files carry.
    ASSERT_TRUE(placedNames.contains("fananim"));  // the scan reads the level files
    for (const SceneCase& c : kScenes) {
        // Built anew for each row and destroyed at the end of the pass, so only the names
        // collected in placedNames carry over.
        ShippedGame game(c.flow);
        // Ends the whole test if a scene does not open: classes found only there would otherwise
        // be reported as unplaced.
        ASSERT_TRUE(game.open(c)) << c.label;
        for (const ComponentClass& k : classes) {
            // The first test guards the entries made by named(), whose empty function would throw
            // if called. Inserting a name that is already present has no effect.
            if (k.inScene && k.inScene(*game.runtime)) placedNames.insert(k.name);
        }
    }

    // Filled during the loop below and used after it, to check the list of unplaced components in
    // the other direction.
    std::set<std::string> known;
    for (const ComponentClass& k : classes) {
        known.insert(k.name);
        const bool isPlaced = placedNames.contains(k.name);
        // An empty reason is read as "not listed".
        const std::string_view reason = whyUnplaced(k.name);
        // Together with the next check this demands exactly one of the two: placed without a
        // reason, or unplaced with one. A class that has neither fails here.
        EXPECT_TRUE(isPlaced || !reason.empty())
            << k.name << " is in no shipped scene or level file and not listed as unplaced";
        // Catches an entry that has gone out of date: once a class is put into a scene or level
        // file, its reason has to be taken off the list.
        EXPECT_FALSE(isPlaced && !reason.empty())
            << k.name << " is placed, yet listed as unplaced: " << reason;
    }
    // The loop above starts from the classes and cannot see a listed name that matches none of
    // them, such as a misspelt one or one whose class is gone, so the list is walked as well.
    for (const UnplacedComponent& u : unplacedComponents()) {
        EXPECT_TRUE(known.contains(std::string(u.name))) << u.name << " is no component class";
        // An entry with a blank reason would look like no entry at all to the checks above, so it
        // is reported here under its own name.
        EXPECT_FALSE(u.reason.empty()) << u.name;
    }
}

}  // namespace
