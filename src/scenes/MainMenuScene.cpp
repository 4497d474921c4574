#include "scenes/MainMenuScene.h"

#include <algorithm>
#include <array>
#include <string>

#include "cameras/CameraGlide.h"
#include "cameras/Camera_system.h"
#include "cameras/CutFade.h"
#include "cameras/MenuCameraShow.h"
#include "cameras/MyCamera.h"
#include "cameras/MyCamera1.h"
#include "cameras/My_Cam_Hori_Movement.h"
#include "cameras/My_Cam_Vert_Movement.h"
#include "cameras/My_Drag.h"
#include "cameras/ZoomCam.h"
#include "cameras/camera_transitions.h"
#include "menu/MenuManager.h"
#include "menu/ProfileScript.h"
#include "menu/QualityPicker.h"
#include "menu/ShowAIRandom.h"
#include "menu/Splash.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/IndexedName.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/DragArea.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/Utf8.h"
#include "scenes/DrivingPanel.h"
#include "scenes/GarageSet.h"
#include "scenes/MedalViews.h"
#include "scenes/MenuScenery.h"
#include "scenes/SceneBuilder.h"
#include "scenes/SoundClips.h"
#include "scenes/UiPalette.h"
#include "store/Progress.h"

namespace game {
namespace {

using engine::SceneObject;

// The main menu lets more of the skyway show through; its buttons carry their own colour.

// The level grids: which field, how many buttons, and the handler each button calls.
struct GridLayout {
    const char* panel;
    const char* field;
    int buttons;
    const char* handler;
    int gameMode;
};
constexpr GridLayout kGrids[] = {
    {"level_selection", "levels", 20, "select_level", mode::Career},
    {"level_selection_timer", "levelsTimer", 19, "select_level_timer", mode::Challenge},
    {"level_selection_busstunt", "levelsBusStunt", 20, "select_level_busstunt", mode::BusStunt},
    {"level_selection_parking", "levelsParking", 20, "select_level_parking", mode::Parking},
};
constexpr GridLayout kRaceGrid{"multiplayer_level_selection", "levelsMultiPlayer",
                               levelgrid::race.handled, "select_level_multiplayer", mode::AiRace};

// The mode tiles, and the lock overlays over the later ones.
const Placement kModeRow = UiBuilder::row({0, 60}, 380, 5);

// The rival names the multiplayer loading panel draws from.
const char* const kRivalNames[] = {"Blaze", "Nova", "Turbo Tess", "Drift King", "Skye", "Rex"};
// The loading panel's plates, one per side, and the size of the names on them.
constexpr glm::vec2 kVersusPlate{760, 460};
constexpr int kVersusName = 52;

class MainMenuBuilder {
public:
    explicit MainMenuBuilder(engine::Scene& scene) : scene_(scene), ui_(scene) {}

    void build() {
        SceneObject& managerObject = scene_.create("MenuManager");
        MenuManager& menu = managerObject.add<MenuManager>();
        world(menu, managerObject);
        SceneObject& canvas = ui_.canvas("Canvas");
        mainPanel(menu, canvas);
        garage(menu, canvas);
        modes(menu, canvas);
        // Free mode shows its loading bar under the environment choice, which must stay on top.
        loading(menu, canvas);
        environments(menu, canvas);
        grids(menu, canvas);
        sidePanels(menu, canvas);
        driving(menu, canvas);
    }

private:
    // Low, medium or high graphics under the controls, ticked the same way.
    void qualityRow(SceneObject& settings) {
        ui_.text("graphicslabel", settings, "GRAPHICS", {0, -200}, 48);
        auto& picker = settings.add<QualityPicker>();
        const char* labels[] = {"LOW", "MEDIUM", "HIGH"};
        const Placement row = UiBuilder::row({0, -320}, 400, 3);
        for (int i = 0; i < 3; ++i) {
            const auto quality = static_cast<engine::RenderQuality>(i);
            const std::string name(engine::nameOf(quality));
            engine::Button& b =
                ui_.button(settings, "quality." + name, call<"setGraphicsQuality">(picker, quality),
                           labels[i], row[i], kBlue);
            SceneObject& tick =
                ui_.rect("quality_select." + name, b.object(), {1, 1}, {-10, -10}, {40, 40});
            tick.add<engine::Image>().color = kGreen;
            picker.highlights[static_cast<std::size_t>(i)] = tick;
        }
    }

    // A cash or count text on a rounded dark pill, its number centred in it.
    void pill(engine::Text& text, glm::vec2 size) {
        text.object().get<engine::UiRect>()->size = size;
        ui_.backdrop(text.object(), kPill, size.y * 0.5f);
    }
    // A text that grows to the right from its left edge, such as a player's name.
    static void leftAligned(engine::Text& text, glm::vec2 fromTopLeft, glm::vec2 size) {
        auto* rect = text.object().get<engine::UiRect>();
        rect->anchor = {0, 1};
        rect->pivot = {0, 0.5f};
        rect->position = fromTopLeft;
        rect->size = size;
        text.alignment = engine::TextAlignment::MiddleLeft;
    }

    // The back button of `panel`: it runs the same step as Escape, the back key or pad B.
    engine::Button& backButton(MenuManager& menu, SceneObject& parent,
                               MenuManager::Object MenuManager::*panel, const std::string& label,
                               glm::vec2 at, glm::vec4 colour = kBlue,
                               glm::vec2 size = {320, 110}) {
        ButtonCall step = backStep(menu, panel);
        const std::string name = step.binding();
        return ui_.button(parent, name, std::move(step), label, at, colour, size);
    }
    static ButtonCall backStep(MenuManager& menu, MenuManager::Object MenuManager::*panel) {
        return callNamed(menu, MenuManager::backStepOf(panel)->handler);
    }

    SceneObject& panel(MenuManager::Object& field, const std::string& name, SceneObject& parent,
                       bool shown, glm::vec4 shade = kShade) {
        SceneObject& p = ui_.panel(name, parent, shade);
        p.setActive(shown);
        field = p;
        return p;
    }

    void world(MenuManager& menu, SceneObject& managerObject) {
        buildMenuScenery(scene_);
        const std::array<ShowcaseView, 4> views = buildShowcaseCar(scene_);
        SceneObject& sun = scene_.create("Directional Light");
        sun.transform().setEulerAngles({45, -40, 0});
        sun.add<engine::Light>().intensity = 1.1f;

        // The menu camera: the rig's orbit round the garage's turntable, and in the
        // customisation view the garage's own orbit.
        SceneObject& camera = scene_.create("Camera");
        camera.setTag("MainCamera");
        // The menu's own song, on a loop until a level starts.
        auto& music = camera.add<engine::AudioSource>();
        music.clip = song(1);
        music.loop = true;
        music.volume = 0.6f;
        auto& lens = camera.add<engine::Camera>();
        lens.fieldOfView = 60.0f;
        menu.Camera = camera;

        SceneObject& rig = scene_.create("cameraSystemObj");
        SceneObject& centre = scene_.create("cameraCenterPointObj");
        centre.transform().setPosition({0, 0.8f, 0});
        menu.cameraSystemObj = rig;
        menu.cameraCenterPointObj = centre;

        // Circles the car on show once PLAY opens the garage; still on the main menu.
        auto& orbit = camera.add<MyCamera>();
        orbit.target = centre;
        orbit.distance = 7.0f;
        orbit.height = 1.4f;
        const CameraPose rest = orbit.restingPose();
        camera.transform().setPositionAndRotation(rest.position, rest.rotation);
        // The orbit is the camera's own animation, paused for the customisation view.
        menu.cameraAnimation = &orbit;

        auto& system = rig.add<Camera_system>();
        auto& attract = rig.add<camera_transitions>();
        attract.Main_camera = camera;
        // The cover of each cut: over the 3D view, under the menu's own canvas, and never in the
        // way of a tap.
        SceneObject& cover = ui_.canvas("blankCanvas");
        cover.get<engine::Canvas>()->sortOrder = -1;
        SceneObject& blank = ui_.panel("blank_screen", cover, {0.0f, 0.0f, 0.0f, 1.0f});
        blank.get<engine::Image>()->raycastTarget = false;
        blank.add<CutFade>();
        blank.setActive(false);
        attract.blank_screen = blank;
        for (std::size_t i = 0; i < views.size(); ++i) {
            SceneObject& c = scene_.create(engine::indexedName("cameras", i), &rig);
            c.transform().setPosition(views[i].from);
            c.transform().lookAt(views[i].at);
            c.add<engine::Camera>().depth = 1.0f;
            c.setActive(false);
            attract.cameras.emplace_back(c);
        }
        // The finger may take the camera as low and as high as any view it flies from, so the
        // drag's limits never pull it off a flight.
        rigHeights_ = {rest.position.y - 1.2f, rest.position.y + 2.3f};
        for (const ShowcaseView& view : views) {
            rigHeights_.x = std::min(rigHeights_.x, view.from.y - 0.1f);
            rigHeights_.y = std::max(rigHeights_.y, view.from.y + 0.1f);
        }
        system.cameras = {camera.ref(), attract.cameras[0]};
        system.centers_points = {centre.ref(), centre.ref(), centre.ref()};
        SceneObject& rest0 = scene_.create("camera_rotations[0]", &rig);
        rest0.transform().setPositionAndRotation(rest.position, rest.rotation);
        SceneObject& rest1 = scene_.create("camera_rotations[1]", &rig);
        rest1.transform().setPositionAndRotation(attract.cameras[0]->transform().position(),
                                                 attract.cameras[0]->transform().rotation());
        system.camera_rotations = {rest0.ref(), rest1.ref()};
        cameraShow_ = &rig.add<MenuCameraShow>();

        // The garage's orbit camera and pinch zoom wait for the customisation view; the camera
        // glides between the views.
        camera.add<CameraGlide>();
        auto& garageOrbit = camera.add<MyCamera1>();
        garageOrbit.distance = 5.5f;
        garageOrbit.height = 1.6f;
        garageOrbit.rotationDamping = 3.0f;
        garageOrbit.heightDamping = 3.0f;
        garageOrbit.setEnabled(false);
        auto& zoom = managerObject.add<ZoomCam>();
        zoom.camera = &lens;
        zoom.setEnabled(false);
        orbitCamera_ = &garageOrbit;
    }

    // A finger on the garage's background turns the rig's orbit round the car and raises or
    // lowers it. Under the store's controls, and shown with them.
    void rigDrag(MenuManager& menu, SceneObject& store) {
        SceneObject& area = ui_.rect("My_Drag", store, {0.5f, 0.5f}, {0, 0}, {1920, 1080});
        area.transform().setSiblingIndex(0);
        area.add<engine::DragArea>();
        area.add<My_Drag>();
        // Both turn the camera itself: its orbit keeps the distance and aims it at the car.
        auto& turn = area.add<My_Cam_Hori_Movement>();
        turn.target = menu.Camera;
        turn.rotationSpeed = 1.5f;
        turn.lerpSpeed = 4.0f;
        auto& lift = area.add<My_Cam_Vert_Movement>();
        lift.target = menu.Camera;
        lift.cameraBottomLimit = rigHeights_.x;
        lift.cameraTopLimit = rigHeights_.y;
        lift.thresholdBottom = rigHeights_.x;
        lift.thresholdTop = rigHeights_.y;
        lift.moveSpeed = 0.03f;
        lift.rotationSpeed = 1.0f;
        lift.lerpSpeed = 4.0f;
    }

    void mainPanel(MenuManager& menu, SceneObject& canvas) {
        SceneObject& main = panel(menu.menu, "menu", canvas, true, kLightShade);
        ui_.plate("menutopbar", main, {0, 475}, {1920, 130}, kPlate);
        ui_.text("title", main, "SKYWAY STUNTS", {0, 300}, 110);
        ui_.text("cashlabel", main, "CASH", {560, 475}, 36).color = kGold;
        engine::Text& cash = ui_.text("TotalCash[0]", main, "0", {780, 475}, 48);
        pill(cash, {300, 84});
        menu.TotalCash.emplace_back(&cash);
        SceneObject& avatar = ui_.rect("Avatar", main, {0, 1}, {90, -65}, {100, 100});
        menu.Avatar = &avatar.add<engine::Image>();
        menu.NamePlayer = &ui_.text("NamePlayer", main, "Player", {0, 0}, 44);
        leftAligned(*menu.NamePlayer, {170, -65}, {640, 80});
        ui_.button(main, "playGame", call<"playGame">(menu), "PLAY", {0, 80}, kGreen, {420, 140});
        const Placement row = UiBuilder::row({0, -160}, 360, 4);
        ui_.button(main, "edit_profile", call<"edit_profile">(menu), "PROFILE", row[0], kBlue);
        ui_.button(main, "setting", call<"setting">(menu), "SETTINGS", row[1], kBlue);
        ui_.button(main, "privacyOpen", call<"privacyOpen">(menu), "PRIVACY", row[2], kBlue);
        ui_.button(main, "exit", call<"exit">(menu), "EXIT", row[3], kRed);
        const char* links[][2] = {{"https://skywaystunts.example/games", "MORE GAMES"},
                                  {"https://skywaystunts.example/community", "COMMUNITY"}};
        const Placement linkRow = UiBuilder::row({0, -330}, 400, 2);
        for (int i = 0; i < 2; ++i) {
            ui_.button(main, std::string("link") + std::to_string(i),
                       call<"all_links">(menu, links[i][0]), links[i][1], linkRow[i], kGrey);
        }
        menu.otherGameLink = "https://skywaystunts.example/games/bike-stunts";
        ui_.button(main, "BIKECP", call<"BIKECP">(menu), "BIKE STUNTS", {0, -460}, kGrey);
    }

    void garage(MenuManager& menu, SceneObject& canvas) {
        // The store's SELECT moves on with the car on show, and the store shows it only for an
        // owned car.
        GarageSet set = buildGarageSet(scene_, ui_, canvas,
                                       {.back = backStep(menu, &MenuManager::Store),
                                        .select = call<"after_car_selection">(menu),
                                        .customise = call<"Car_Customization">(menu)});
        menu.Store = set.storePanel;
        menu.store_assets = set.storeAssets;
        menu.custom_btn = set.customButton;
        menu.costomization_panel = set.customizationPanel;
        menu.Center_point = set.centerPoint;
        menu.drag = set.dragArea;
        for (const auto& cash : set.cashTexts)
            menu.TotalCash.push_back(cash);
        if (orbitCamera_ && set.centerPoint) orbitCamera_->target = set.centerPoint;
        if (set.storePanel) rigDrag(menu, *set.storePanel);
        // The camera show follows the main menu and the customisation view, both built by now.
        cameraShow_->menuPanel = menu.menu;
        cameraShow_->customisationPanel = menu.costomization_panel;
        if (set.customizationPanel) {
            backButton(menu, *set.customizationPanel, &MenuManager::costomization_panel, "DONE",
                       {-760, -460});
        }
    }

    void modes(MenuManager& menu, SceneObject& canvas) {
        SceneObject& modes =
            panel(menu.single_player_modes_panel, "single_player_modes_panel", canvas, false);
        ui_.text("modestitle", modes, "CHOOSE A MODE", {0, 250}, 64);
        const Placement groups = UiBuilder::row({0, 350}, 600, 2);
        ui_.button(modes, "single_player_mode_selection",
                   call<"single_player_mode_selection">(menu), "SINGLE PLAYER", groups[0], kBlue,
                   {420, 110});
        ui_.button(modes, "multi_player_mode_selection", call<"multi_player_mode_selection">(menu),
                   "MULTIPLAYER", groups[1], kBlue, {420, 110});
        engine::Button& group =
            ui_.button(modes, "modeselection_select_btn", call<"showSinglePlayerPanel">(menu), "OK",
                       {760, 350}, kGreen, {200, 110});
        group.object().setActive(false);
        menu.modeselection_select_btn = &group;

        const char* names[] = {"FREE ROAM", "CAREER", "CHALLENGE", "BUS STUNTS", "PARKING"};
        for (int m = 1; m <= 5; ++m) {
            engine::Button& b = ui_.button(modes, "mode" + std::to_string(m),
                                           call<"single_player_all_modes_btns">(menu, m),
                                           names[m - 1], kModeRow[m - 1], kBlue, {340, 240});
            if (m == 2) {
                b.interactable = false;  // made usable when the menu starts
                menu.classicmode_btnfor_unlock = &b;
            }
            if (m == 3) {
                b.interactable = false;  // opened with the challenge mode
                menu.challengemode_btnfor_unlock = &b;
            }
        }
        // Lock overlays over the later modes, each opening on the progress of the one before.
        lockOverlay(menu.MODE2LOCKED, menu.MODE2MSG, modes, "MODE2", 3, "Finish 4 career levels",
                    call<"showMODE2Msg">(menu));
        lockOverlay(menu.MODE3LOCKED, menu.MODE3MSG, modes, "MODE3", 4, "Finish 4 challenge levels",
                    call<"showMODE3Msg">(menu));
        lockOverlay(menu.MODE4LOCKED, menu.MODE4MSG, modes, "MODE4", 5, "Finish 4 bus stunt levels",
                    call<"showMODE4Msg">(menu));

        engine::Button& go = ui_.button(modes, "singlePlayer_select_btn",
                                        call<"showLoadingSinglePlayer_selectbtn">(menu), "NEXT",
                                        {760, -400}, kGreen);
        go.object().setActive(false);
        menu.singlePlayer_select_btn = &go;
        // One step back from the modes is the garage.
        backButton(menu, modes, &MenuManager::single_player_modes_panel, "< GARAGE", {-760, -400});

        // The closed challenge mode's hint, just under its tile; both go once the mode opens.
        SceneObject& hint =
            ui_.rect("challengingclickmsg", modes, {0.5f, 0.5f}, {0, -220}, {1100, 110});
        hint.add<engine::Image>().color = kBlue;
        ui_.text("challengetext", hint, "Finish 4 career levels to open CHALLENGE", {0, 0}, 44);
        hint.setActive(false);
        menu.challengingclickmsg = hint;
        menu.challengingclickbtn =
            ui_.button(modes, "challengingclickbtn", call<"showchallengingMsg">(menu), "?",
                       {0, -115}, kGrey, {80, 80})
                .object();
    }

    void lockOverlay(MenuManager::Object& lock, MenuManager::Object& message, SceneObject& modes,
                     const std::string& name, int modeButton, const std::string& text,
                     ButtonCall show) {
        // Opaque, so the mode's own label does not show through.
        engine::Button& b = ui_.button(modes, name + "LOCKED", std::move(show), "LOCKED",
                                       kModeRow[modeButton - 1], kLocked, {340, 240});
        b.object().transform().child(0)->get<engine::UiRect>()->position = {0, -60};
        ui_.lockBadge(ui_.rect(name + "LOCKEDbadge", b.object(), {0.5f, 0.5f}, {0, 30}, {96, 96}));
        lock = b.object();
        SceneObject& msg = ui_.rect(name + "MSG", modes, {0.5f, 0.5f}, {0, -220}, {1000, 110});
        msg.add<engine::Image>().color = kRed;
        ui_.text(name + "MSGtext", msg, text, {0, 0}, 48);
        msg.setActive(false);
        message = msg;
    }

    void environments(MenuManager& menu, SceneObject& canvas) {
        // See-through around its card, so free mode's loading bar shows below the choice.
        SceneObject& env = panel(menu.envirmetnselection, "envirmetnselection", canvas, false,
                                 {0.0f, 0.0f, 0.0f, 0.0f});
        ui_.plate("envcard", env, {0, 60}, {1760, 600}, kShade);
        ui_.text("envtitle", env, "CHOOSE A PLACE", {0, 270}, 64);
        struct Choice {
            const char* handler;
            const char* label;
            glm::vec4 colour;  // the look of the place
        };
        const Choice choices[] = {{"selectenviemtmountain", "MOUNTAIN", {0.2f, 0.55f, 0.3f, 1}},
                                  {"selectenviemtsnow", "SNOW", {0.35f, 0.6f, 0.85f, 1}},
                                  {"selectenviemtdesert", "DESERT", {0.8f, 0.55f, 0.2f, 1}},
                                  {"selectenviemtcity", "CITY", {0.4f, 0.42f, 0.55f, 1}}};
        SceneObject* envPanel = &env;
        const Placement row = UiBuilder::row({0, 40}, 400, 4);
        for (int i = 0; i < 4; ++i) {
            const Choice& c = choices[i];
            // The panel's own wiring closes it once an environment is picked.
            ui_.button(env, c.handler,
                       callNamed(menu, c.handler).then([envPanel] { envPanel->setActive(false); }),
                       c.label, row[i], c.colour, {360, 300});
        }
        // Where the loading panel has its own, so free mode shows one BACK, not two.
        backButton(menu, env, &MenuManager::envirmetnselection, "BACK", {-760, 440}, kBlue,
                   {240, 90});
    }

    void grids(MenuManager& menu, SceneObject& canvas) {
        MenuManager::Object MenuManager::*panels[] = {
            &MenuManager::level_selection, &MenuManager::level_selection_timer,
            &MenuManager::level_selection_busstunt, &MenuManager::level_selection_parking};
        MenuManager::Grid* fields[] = {&menu.levels, &menu.levelsTimer, &menu.levelsBusStunt,
                                       &menu.levelsParking};
        for (int g = 0; g < 4; ++g) {
            const GridLayout& layout = kGrids[g];
            SceneObject& grid = panel(menu.*panels[g], layout.panel, canvas, false);
            ui_.text(std::string(layout.panel) + "title", grid, "SELECT A LEVEL", {0, 375}, 60);
            LevelMedalMarks& medals = addLevelMedalMarks(grid);
            // Five to a row from the top left; a short last row starts at the left.
            const Placement cells = UiBuilder::grid({0, -20}, {300, 180}, 5, layout.buttons);
            for (int i = 0; i < layout.buttons; ++i) {
                constexpr glm::vec2 kSize{200, 140};
                engine::Button& b =
                    levelButton(menu, grid, layout, i, std::to_string(i + 1), cells[i], kSize, 64);
                if (auto level = mainFlowTimedLevel(layout.gameMode, i + 1)) {
                    auto& number = *b.object()
                                        .transform()
                                        .find(b.object().name() + "label")
                                        ->get<engine::UiRect>();
                    addLevelMedalMark(ui_, medals, b.object(), number, kSize, std::move(*level));
                }
                fields[g]->emplace_back(b.object());
            }
            ui_.button(grid, "Load_level", call<"Load_level">(menu), "START", {760, -450}, kGreen);
            backButton(menu, grid, panels[g], "BACK", {-760, -450});
        }
        races(menu, canvas);
    }

    // A level button in the locked look: children 0 the selected mark, 1 the open face, 2 the
    // lock badge, then the label drawn over the faces. A locked level only says so when tapped.
    engine::Button& levelButton(MenuManager& menu, SceneObject& grid, const GridLayout& layout,
                                int index, const std::string& label, glm::vec2 at, glm::vec2 size,
                                int fontSize, glm::vec2 labelAt = {0, 0}) {
        const int gameMode = layout.gameMode;
        // A locked level only says so.
        engine::Button& b =
            ui_.button(grid, engine::indexedName(layout.field, index),
                       callNamed(menu, layout.handler, index).onlyIf([&menu, gameMode, index] {
                           if (menu.levelOpen(gameMode, index)) return true;
                           menu.showLevelLocked(gameMode);
                           return false;
                       }),
                       label, at, kGrey, size);
        SceneObject& number = *b.object().transform().child(0);
        number.get<engine::Text>()->fontSize = fontSize;
        number.get<engine::UiRect>()->position = labelAt;
        SceneObject& mark = ui_.rect("mark", b.object(), {0.5f, 0}, {0, -16}, {size.x, 14});
        mark.add<engine::Image>().color = kGold;
        mark.setActive(false);
        SceneObject& face = ui_.rect("open", b.object(), {0.5f, 0.5f}, {0, 0}, size);
        face.add<engine::Image>().color = kBlue;
        face.get<engine::Image>()->cornerRadius = 22.0f;
        face.setActive(false);
        SceneObject& badge = ui_.rect("lock", b.object(), {1, 1}, {-6, -6}, {52, 52});
        badge.get<engine::UiRect>()->pivot = {1, 1};
        ui_.lockBadge(badge);
        number.transform().setSiblingIndex(b.object().transform().childCount() - 1);
        return b;
    }

    // The multiplayer panel: the races against computer cars, opened one after another by races
    // won. Its start shows the player against a rival drawn at random.
    void races(MenuManager& menu, SceneObject& canvas) {
        SceneObject& multi =
            panel(menu.multiplayer_level_selection, "multiplayer_level_selection", canvas, false);
        ui_.text("racetitle", multi, "RACE THE COMPUTER CARS", {0, 375}, 60);
        ui_.text("racetext", multi, "First past the finish wins", {0, 305}, 40).color = kCaption;
        const Placement cells = UiBuilder::grid({0, -25}, {320, 270}, 5, kRaceGrid.buttons);
        for (int i = 0; i < kRaceGrid.buttons; ++i) {
            // The number low on the card, under what it counts.
            engine::Button& b = levelButton(menu, multi, kRaceGrid, i, std::to_string(i + 1),
                                            cells[i], {280, 220}, 96, {0, -22});
            engine::Text& caption = ui_.text("racecaption", b.object(), "RACE", {0, 62}, 36);
            caption.color = {1, 1, 1, 0.8f};
            menu.levelsMultiPlayer.emplace_back(b.object());
        }
        ui_.button(multi, "Load_level", call<"Load_level">(menu).then([&menu] {
            // The rival is drawn once the multiplayer loading panel is up.
            const auto& next = menu.loadingMultiPlayer;
            if (!next || !next->activeSelf()) return;
            if (menu.profile && menu.profile->PlayerNameOnMP)
                fitToPlate(*menu.profile->PlayerNameOnMP);
            if (auto* rival = next->get<ShowAIRandom>()) rival->showRandomAIPlayer();
        }),
                   "START", {760, -450}, kGreen);
        backButton(menu, multi, &MenuManager::multiplayer_level_selection, "BACK", {-760, -450});
    }

    void loading(MenuManager& menu, SceneObject& canvas) {
        for (MenuManager::Object MenuManager::*field :
             {&MenuManager::loading, &MenuManager::loadingMultiPlayer}) {
            const std::string name =
                field == &MenuManager::loading ? "loading" : "loadingMultiPlayer";
            SceneObject& p = ui_.panel(name, canvas, {0.02f, 0.03f, 0.06f, 1.0f});
            // Low on the screen: in free mode the environment choice sits above the bar.
            ui_.text(name + "text", p, "LOADING...", {0, -350}, 56);
            ui_.plate(name + "track", p, {0, -440}, {1212, 62}, {1, 1, 1, 0.12f});
            SceneObject& bar = ui_.rect("loadingbar", p, {0.5f, 0.5f}, {0, -440}, {1200, 50});
            auto& fill = bar.add<engine::Image>();
            fill.color = kGreen;
            fill.setFillAmount(0.0f);
            p.add<Splash>().loadingbar = &fill;
            backButton(menu, p, field, "BACK", {-760, 440}, kBlue, {240, 90});
            p.setActive(false);
            menu.*field = p;
        }
    }

    // The player against a rival picked at random when the panel opens, each on a plate of
    // their own side's colour.
    void versus(MenuManager& menu, SceneObject& p) {
        menu.multiplayerRaceTitle = &ui_.text("versustitle", p, "RACE 1", {0, 340}, 72);
        auto& profile = *menu.profile;
        SceneObject& mine = ui_.plate("versusplayer", p, {-480, 40}, kVersusPlate,
                                      {kBlue.r, kBlue.g, kBlue.b, 0.3f});
        profile.PlayerAvatarOnMP = &contestant(mine, "PlayerAvatarOnMP");
        profile.PlayerNameOnMP = &ui_.text("PlayerNameOnMP", mine, "", {0, -120}, kVersusName);
        profile.PlayerNameOnMP->object().get<engine::UiRect>()->size = {kVersusPlate.x, 80};
        ui_.text("versusyou", mine, "YOU", {0, -185}, 32).color = kCaption;

        ui_.text("versusvs", p, "VS", {0, 60}, 110).color = kGold;

        SceneObject& theirs =
            ui_.plate("versusrival", p, {480, 40}, kVersusPlate, {kRed.r, kRed.g, kRed.b, 0.3f});
        profile.AIAvatarOnMP = &contestant(theirs, "AIAvatarOnMP");
        profile.AINameOnMP = &ui_.text("AINameOnMP", theirs, "", {0, -120}, kVersusName);
        profile.AINameOnMP->object().get<engine::UiRect>()->size = {kVersusPlate.x, 80};
        ui_.text("versuscomputer", theirs, "COMPUTER CAR", {0, -185}, 32).color = kCaption;
        for (const char* name : kRivalNames)
            profile.AINames.emplace_back(name);
        // Where the rival's name comes, until it is drawn.
        engine::Text& searching =
            ui_.text("scrollViewDis", theirs, "Finding a rival...", {0, -120}, 40);
        profile.scrollViewDis = searching.object();
        p.add<ShowAIRandom>();
    }

    engine::Image& contestant(SceneObject& plate, const std::string& name) {
        return ui_.rect(name, plate, {0.5f, 0.5f}, {0, 70}, {260, 260}).add<engine::Image>();
    }

    // A name of up to 25 letters keeps to its plate: a long one is drawn smaller, by the same
    // rule of thumb as button labels (bold capitals run about 0.72 of the size wide).
    static void fitToPlate(engine::Text& name) {
        const auto letters = std::max<std::size_t>(engine::utf8::length(name.text), 1);
        const float byWidth = kVersusPlate.x * 0.9f / (0.72f * static_cast<float>(letters));
        name.fontSize =
            static_cast<int>(std::clamp(byWidth, 20.0f, static_cast<float>(kVersusName)));
    }

    void sidePanels(MenuManager& menu, SceneObject& canvas) {
        SceneObject& privacy = panel(menu.privacy_panel, "privacy_panel", canvas, false);
        ui_.text("privacytitle", privacy, "PRIVACY", {0, 340}, 72);
        ui_.text("privacytext", privacy, "We keep your progress on this device only.", {0, 200},
                 44);
        const Placement answers = UiBuilder::row({0, -200}, 400, 2);
        engine::Button& accept = ui_.button(privacy, "accept_privacy", call<"accept_privacy">(menu),
                                            "ACCEPT", answers[1], kGreen);
        menu.accept_button = accept.object();
        backButton(menu, privacy, &MenuManager::privacy_panel, "CLOSE", answers[0]);
        ui_.button(privacy, "privacylink",
                   call<"all_links">(menu, "https://skywaystunts.example/privacy"), "READ MORE",
                   {0, 0}, kGrey);

        profile(menu, canvas);
        versus(menu, *menu.loadingMultiPlayer);

        SceneObject& settings = panel(menu.settings, "settings", canvas, false);
        ui_.text("settingstitle", settings, "SETTINGS", {0, 340}, 72);
        // One of the two shows at a time: the one that changes the sound as it is.
        const Placement sound = UiBuilder::row({0, 180}, 400, 2);
        menu.sound_onbtn =
            ui_.button(settings, "sound_on", call<"sound_on">(menu), "SOUND OFF", sound[0], kBlue)
                .object();
        menu.sound_offbtn =
            ui_.button(settings, "sound_off", call<"sound_off">(menu), "SOUND ON", sound[1], kBlue)
                .object();
        const char* labels[] = {"BUTTONS", "WHEEL", "TILT"};
        MenuManager::Object* ticks[] = {&menu.button_select, &menu.steering_select,
                                        &menu.tilt_select};
        const char* tickNames[] = {"button_select", "steering_select", "tilt_select"};
        const Placement controls = UiBuilder::row({0, -60}, 400, 3);
        for (int i = 0; i < 3; ++i) {
            engine::Button& b =
                ui_.button(settings, "Set_controls" + std::to_string(i),
                           call<"Set_controls">(menu, i), labels[i], controls[i], kBlue);
            SceneObject& tick = ui_.rect(tickNames[i], b.object(), {1, 1}, {-10, -10}, {40, 40});
            tick.add<engine::Image>().color = kGreen;
            *ticks[i] = tick;
        }
        qualityRow(settings);
        backButton(menu, settings, &MenuManager::settings, "X", {860, 400}, kRed, {110, 110});

        SceneObject& exit = panel(menu.exit_panel, "exit_panel", canvas, false);
        ui_.text("exitquestion", exit, "Leave the game?", {0, 120}, 64);
        const Placement yesNo = UiBuilder::row({0, -100}, 400, 2);
        ui_.button(exit, "yes", call<"yes">(menu), "YES", yesNo[0], kRed);
        backButton(menu, exit, &MenuManager::exit_panel, "NO", yesNo[1], kGreen);

        SceneObject& noVideo =
            ui_.rect("video_not_available", canvas, {0.5f, 0.5f}, {0, 300}, {900, 120});
        noVideo.add<engine::Image>().color = kRed;
        ui_.text("novideotext", noVideo, "No video available", {0, 0}, 48);
        noVideo.setActive(false);
        menu.video_not_available = noVideo;
        // Between a level panel's BACK and START, and never in the way of a tap.
        menu.levellockedmsg = lockedMessage(canvas, "levellockedmsg", "levellockedtext",
                                            "Locked: finish the level before it first");
        menu.racelockedmsg = lockedMessage(canvas, "racelockedmsg", "racelockedtext",
                                           "Locked: win the race before it first");
    }

    // The driving settings open from the settings panel; a new player picks how to steer once
    // the profile is set up, before the first level.
    void driving(MenuManager& menu, SceneObject& canvas) {
        DrivingWiring wiring;
        wiring.setSteering = [&menu](int control) { menu.Set_controls(control); };
        // Inside the settings panel, so it closes with it whatever closes that.
        DriveSettingsPanel& panel = buildDrivingPanel(ui_, *menu.settings, wiring);
        buildDrivingButton(ui_, *menu.settings, panel, wiring, {0, -450}, {520, 100});
        buildSteeringChoice(ui_, canvas, wiring, keys::ProfileSetUp);
    }

    SceneObject& lockedMessage(SceneObject& canvas, const std::string& name,
                               const std::string& textName, const std::string& text) {
        SceneObject& locked = ui_.rect(name, canvas, {0.5f, 0.5f}, {0, -450}, {1000, 110});
        auto& image = locked.add<engine::Image>();
        image.color = kRed;
        image.raycastTarget = false;
        ui_.text(textName, locked, text, {0, 0}, 40);
        locked.setActive(false);
        return locked;
    }

    void profile(MenuManager& menu, SceneObject& canvas) {
        SceneObject& panel = ui_.panel("ProfilePanel", canvas, kShade);
        menu.ProfilePanel = panel;
        auto& profile = panel.add<ProfileScript>();
        menu.profile = &profile;
        profile.ProfilePanel = panel;
        profile.MainMenuPanel = menu.menu;
        // Below the top banner's strip.
        ui_.text("profiletitle", panel, "YOUR PROFILE", {0, 340}, 72);
        SceneObject& input = ui_.rect("field", panel, {0.5f, 0.5f}, {0, 220}, {800, 110});
        input.add<engine::Image>().color = {1, 1, 1, 0.9f};
        auto& nameInput = input.add<engine::InputField>();
        nameInput.setCharacterLimit(25);
        // The name input saves as it is typed, so clearing it clears the stored name.
        nameInput.onValueChanged = [&profile](const std::string& text) { profile.SaveName(text); };
        profile.field = &nameInput;
        profile.Name = &ui_.text("Name", input, "", {0, 0}, 48);
        SceneObject& chosen =
            ui_.rect("ProfileAvatar", panel, {0.5f, 0.5f}, {-700, 220}, {160, 160});
        profile.ProfileAvatar = &chosen.add<engine::Image>();
        profile.ProfileAvatar->sprite = "avatar_none";  // until a face is picked
        const Placement faces = UiBuilder::row({0, 0}, 200, 6);
        for (int i = 0; i < 6; ++i) {
            const std::string picture = "avatar" + std::to_string(i);
            profile.Avatars.push_back(picture);
            engine::Button& b =
                ui_.button(panel, "AvatarSelect" + std::to_string(i),
                           call<"AvatarSelect">(profile, i), "", faces[i], kGrey, {170, 170});
            // The looks are children, so showing one never hides the button itself. Selected:
            // the picture on a gold ring; unselected: the picture alone.
            SceneObject& light =
                ui_.rect("AvatarLight", b.object(), {0.5f, 0.5f}, {0, 0}, {190, 190});
            auto& ring = light.add<engine::Image>();
            ring.color = kGold;
            ring.cornerRadius = 26.0f;
            ui_.rect("AvatarLightpicture", light, {0.5f, 0.5f}, {0, 0}, {164, 164})
                .add<engine::Image>()
                .sprite = picture;
            profile.AvatarLight.emplace_back(&ring);
            light.setActive(false);
            auto& face = ui_.rect("AvatarFace", b.object(), {0.5f, 0.5f}, {0, 0}, {164, 164})
                             .add<engine::Image>();
            face.sprite = picture;
            profile.AvatarUnSelect.emplace_back(&face);
        }
        profile.Fail = &ui_.text("Fail", panel, "Pick an avatar and a name", {0, -160}, 44);
        profile.Fail->object().setActive(false);
        // Leaving the panel puts the new name and face on the menu's top bar at once.
        ui_.button(panel, "Ok", call<"Ok">(profile).then([&menu] { menu.Set_avatar(); }), "OK",
                   {0, -320}, kGreen);
        profile.crossbtn =
            backButton(menu, panel, &MenuManager::ProfilePanel, "X", {860, 340}, kRed, {110, 110})
                .object();
    }

    engine::Scene& scene_;
    UiBuilder ui_;
    MyCamera1* orbitCamera_ = nullptr;
    MenuCameraShow* cameraShow_ = nullptr;
    glm::vec2 rigHeights_{0.0f};  // lowest and highest the rig's drag takes the camera
};

}  // namespace

void buildMainMenuScene(engine::Scene& scene) {
    MainMenuBuilder(scene).build();
}

}  // namespace game
