// A menu scene cut down to what the menu manager refers to: its panels, the four level grids,
// the settings ticks, an ad service to record requests, a profile component and the cameras.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "ads/MainAdsManager.h"
#include "cameras/MyCamera1.h"
#include "cameras/ZoomCam.h"
#include "menu/LevelGrid.h"
#include "menu/MenuManager.h"
#include "menu/ProfileScript.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/links/ExternalLinks.h"
#include "platform/render/Camera.h"
#include "support/RuntimeFixture.h"

namespace menu_manager_test {

using game::MenuManager;
using Object = engine::Ref<engine::SceneObject>;

// Stands in for the authored animation on the menu camera.
class CameraAnimation : public engine::Component {};

// The scene's builder is empty, so the objects in it are the ones the fixture and the cases make.
inline engine::SceneRegistry menuScenes() {
    engine::SceneRegistry scenes;
    scenes.add("MainMenu", [](engine::Scene&) {});
    return scenes;
}

// The constructor leaves the menu wired but not started. A case sets its preferences first and
// then calls startMenu(), or calls a menu method directly without a start.
class MenuManagerFixture : public testing_support::RuntimeFixture {
protected:
    static constexpr int kGridButtons = 20;
    static constexpr int kRaceButtons = 10;

    MenuManagerFixture() : RuntimeFixture(menuScenes()) {
        // Statics outlive a single test, so values and instance pointers left by the previous case
        // must be cleared before new components are made.
        MenuManager::instance = nullptr;
        MenuManager::singleModeIntValue = 0;
        MenuManager::modeselectionInt = 0;
        MenuManager::give_cash = false;
        game::MainAdsManager::Instance = nullptr;
        game::ProfileScript::instance = nullptr;
        // An ASSERT cannot be used in a constructor because it returns a value, so a failed load
        // is recorded and the wiring goes on.
        EXPECT_TRUE(runtime->loadSceneNow("MainMenu"));

        ads = &make("Ads").add<game::MainAdsManager>();

        // The scene editor's fields are set before the menu manager's first frame.
        engine::SceneObject& owner = make("MenuManager");
        // The wire methods dereference both menu and zoom, so these two must be assigned before
        // the calls below.
        zoom = &owner.add<game::ZoomCam>();
        menu = &owner.add<MenuManager>();
        wirePanels();
        wireGrids();
        wireCameras();
        wireProfile();
    }

    // Runs the menu's start (and its first per-frame refresh).
    void startMenu() { frames(1); }

    // Hidden unless asked otherwise, so a case that later finds the panel shown knows that
    // something switched it on.
    Object panel(std::string name, bool shown = false) {
        return make(std::move(name), shown).ref();
    }

    // The object is hidden and the button is also not interactable, so showing it and enabling it
    // can be checked separately.
    engine::Ref<engine::Button> button(std::string name) {
        engine::Button& b = make(std::move(name), false).add<engine::Button>();
        b.interactable = false;
        return b;
    }

    // An unset reference counts as not shown, so a false result does not prove that the field was
    // wired.
    static bool shown(const Object& o) { return o && o->activeSelf(); }
    static bool shownButton(const engine::Ref<engine::Button>& b) {
        return b && b->object().activeSelf();
    }

    // The child at `position` of level button `index` of a grid.
    static bool childShown(const MenuManager::Grid& grid, int index, int position) {
        // The child is found by position and not checked, so the button needs the three children
        // that grid() gives it.
        return grid.at(static_cast<std::size_t>(index))->transform().child(position)->activeSelf();
    }
    // Both signs must agree: a button whose face appears while its badge stays is not open. A
    // false result therefore does not mean that the button has the full locked look.
    static bool open(const MenuManager::Grid& grid, int index) {
        return childShown(grid, index, game::levelgrid::kUnlockedFace) &&
               !childShown(grid, index, game::levelgrid::kLockBadge);
    }
    static bool marked(const MenuManager::Grid& grid, int index) {
        return childShown(grid, index, game::levelgrid::kSelectedMark);
    }

    // The false turns headless mode off, so a listed address reaches the launcher. That launcher
    // starts nothing: it stores the arguments in `launched` and reports success.
    void addLinks(std::vector<std::string> allowed) {
        runtime->addService(std::make_unique<engine::ExternalLinks>(
            std::move(allowed), log, false, [this](const std::vector<std::string>& argv) {
                launched.push_back(argv);
                return true;
            }));
    }

    // These raw pointers only observe components that belong to scene objects, so they are valid
    // only while those objects live.
    MenuManager* menu = nullptr;
    game::MainAdsManager* ads = nullptr;
    game::ZoomCam* zoom = nullptr;
    game::MyCamera1* orbit = nullptr;
    engine::Camera* lens = nullptr;
    CameraAnimation* animation = nullptr;
    game::ProfileScript* profile = nullptr;
    // One entry per launch, each holding the full argument list, in the order of the calls.
    std::vector<std::vector<std::string>> launched;

private:
    // Panels created with true start shown and the rest start hidden. Changing one of these flags
    // changes what a case proves, since a panel already in the expected state passes without the
    // menu doing anything.
    void wirePanels() {
        MenuManager& m = *menu;
        m.menu = panel("menu", true);
        m.privacy_panel = panel("privacy_panel");
        m.accept_button = panel("accept_button");
        m.Store = panel("Store");
        m.store_assets = panel("store_assets", true);
        m.custom_btn = panel("custom_btn", true);
        m.costomization_panel = panel("costomization_panel");
        m.Center_point = panel("Center_point");
        m.drag = panel("drag");
        m.single_player_modes_panel = panel("single_player_modes_panel");
        m.level_selection = panel("level_selection");
        m.level_selection_timer = panel("level_selection_timer");
        m.level_selection_busstunt = panel("level_selection_busstunt");
        m.level_selection_parking = panel("level_selection_parking");
        m.multiplayer_level_selection = panel("multiplayer_level_selection");
        m.envirmetnselection = panel("envirmetnselection");
        m.loading = panel("loading");
        m.loadingMultiPlayer = panel("loadingMultiPlayer");
        m.ProfilePanel = panel("ProfilePanel");
        m.settings = panel("settings");
        m.exit_panel = panel("exit_panel");
        // The three mode locks start shown and their messages hidden, so an unlock has to be seen
        // as a lock going away.
        m.MODE2LOCKED = panel("MODE2LOCKED", true);
        m.MODE3LOCKED = panel("MODE3LOCKED", true);
        m.MODE4LOCKED = panel("MODE4LOCKED", true);
        m.MODE2MSG = panel("MODE2MSG");
        m.MODE3MSG = panel("MODE3MSG");
        m.MODE4MSG = panel("MODE4MSG");
        m.classicmode_btnfor_unlock = button("classicmode_btnfor_unlock");
        m.challengemode_btnfor_unlock = button("challengemode_btnfor_unlock");
        m.challengingclickbtn = panel("challengingclickbtn", true);
        m.challengingclickmsg = panel("challengingclickmsg", true);
        m.modeselection_select_btn = button("modeselection_select_btn");
        m.singlePlayer_select_btn = button("singlePlayer_select_btn");
        m.video_not_available = panel("video_not_available");
        // Two labels are wired because TotalCash is a list, which lets a case tell whether each
        // entry was updated or just the first.
        for (const char* name : {"CashMenu", "CashStore"}) {
            m.TotalCash.emplace_back(make(name).add<engine::Text>());
        }
        m.cameraSystemObj = panel("cameraSystemObj", true);
        m.cameraCenterPointObj = panel("cameraCenterPointObj", true);
        m.Avatar = make("Avatar").add<engine::Image>();
        m.NamePlayer = make("NamePlayer").add<engine::Text>();
        m.sound_onbtn = panel("sound_onbtn");
        m.sound_offbtn = panel("sound_offbtn");
        m.button_select = panel("button_select");
        m.steering_select = panel("steering_select");
        m.tilt_select = panel("tilt_select");
    }

    // Every button starts with the locked look the scene gives it.
    MenuManager::Grid grid(const std::string& name, int count) {
        // Names count from zero, so the grid "level" with twenty buttons runs from level0 to
        // level19, matching the indexes the cases use.
        MenuManager::Grid buttons;
        for (int i = 0; i < count; ++i) {
            engine::SceneObject& b = make(name + std::to_string(i));
            // childShown() goes by position and not by name, so selected, unlocked and lock must
            // be created in the order of the level grid's child constants.
            make("selected", false, &b);
            make("unlocked", false, &b);
            make("lock", true, &b);
            buttons.push_back(b.ref());
        }
        return buttons;
    }

    void wireGrids() {
        menu->levels = grid("level", kGridButtons);
        // This grid also gets twenty buttons although the challenge rule handles nineteen, so a
        // case can see that the last one is left alone.
        menu->levelsTimer = grid("levelTimer", kGridButtons);
        menu->levelsBusStunt = grid("levelBus", kGridButtons);
        menu->levelsParking = grid("levelParking", kGridButtons);
        menu->levelsMultiPlayer = grid("race", kRaceButtons);
    }

    // Needs zoom to be set already. The orbit component sits on the camera's object while zoom
    // sits on the menu manager's, and both start disabled, so an enabled one was switched on
    // later.
    void wireCameras() {
        engine::SceneObject& camera = make("Camera");
        lens = &camera.add<engine::Camera>();
        // A fixed starting angle gives cases a known value to compare with when the view is
        // zoomed.
        lens->fieldOfView = 35.0f;
        orbit = &camera.add<game::MyCamera1>();
        orbit->setEnabled(false);
        zoom->setEnabled(false);
        animation = &camera.add<CameraAnimation>();
        menu->Camera = camera.ref();
        menu->cameraAnimation = engine::Ref<engine::Component>(animation);
    }

    // Hidden, so its own start never runs: only its fields are used here.
    void wireProfile() {
        engine::SceneObject& holder = make("Profile", false);
        profile = &holder.add<game::ProfileScript>();
        // Three avatars make 0 to 2 the valid avatar indexes.
        profile->Avatars = {"avatar0", "avatar1", "avatar2"};
        profile->PlayerAvatarOnMP = make("PlayerAvatarOnMP").add<engine::Image>();
        profile->PlayerNameOnMP = make("PlayerNameOnMP").add<engine::Text>();
        // The constructor cleared ProfileScript::instance, so this field is the link to the
        // profile that the fixture itself provides.
        menu->profile = profile;
    }
};

}  // namespace menu_manager_test
