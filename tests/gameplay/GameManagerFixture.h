// A gameplay scene cut down to what the gameplay manager refers to, over the shipped assets,
// with an ad service and the local analytics SDK to observe requests and events.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "ads/MainAdsManager.h"
#include "gameplay/GameManager.h"
#include "gameplay/PlayerCar.h"
#include "menu/MenuManager.h"
#include "platform/analytics/LocalAnalytics.h"
#include "platform/assets/DataAssetLoader.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/IndexedName.h"
#include "platform/render/RenderSettings.h"
#include "platform/vehicle/ControllerSettings.h"
#include "platform/vehicle/FollowCamera.h"
#include "scenes/ComponentTypes.h"
#include "store/Progress.h"
#include "support/RuntimeFixture.h"

namespace gameplay_test {

using game::GameManager;

// The scenes the manager's buttons load exist, empty, so a load request can be seen.
inline engine::SceneRegistry sceneNames() {
    engine::SceneRegistry scenes;
    scenes.add("GamePlay", [](engine::Scene&) {});
    scenes.add("MainMenu", [](engine::Scene&) {});
    return scenes;
}

// Spawn point i of a mode's array: on the deck start of the shipped levels, each array and
// index a little apart so a car at the wrong one shows.
inline glm::vec3 spawnPosition(int arrayIndex, int level) {
    // Array 1 at level 5 gives x 0.05, y 20.85, z 4. Steps of 0.01 and 0.05 are far above the
    // 0.0001 the respawn test allows, yet too small to take the car off the deck.
    return {0.05f * static_cast<float>(arrayIndex), 20.8f + 0.01f * static_cast<float>(level),
            4.0f};
}
// Only the name is filled in, which is enough to tell one sky from another.
inline engine::Material sky(std::string name) {
    engine::Material material;
    material.name = std::move(name);
    return material;
}

// The overall volume the scene had before a button, to see which buttons restore it.
inline constexpr float kSceneVolume = 0.3f;

// Array 1 at level 5 faces 16 degrees. Arrays 0 to 2 never share a yaw, and the largest of all, 3
// * 19 + 4 = 61, stays short of the 77 given to checkpointsave.
inline glm::vec3 spawnEuler(int arrayIndex, int level) {
    return {0.0f, static_cast<float>(3 * level + arrayIndex), 0.0f};
}

// The constructor resets the global state and sets up the services, makeManager builds the
// objects, and startLevel also runs the first frame. The helpers that read panels or sounds follow
// the manager pointer, so call them after one of those two.
class GameManagerFixture : public testing_support::RuntimeFixture {
protected:
    // Indices 0 to 19, which covers the highest level the tests store.
    static constexpr int kSpawnPoints = 20;

    explicit GameManagerFixture(engine::SceneRegistry scenes = sceneNames())
        : RuntimeFixture(std::move(scenes)) {
        // These statics and the controller settings outlive the runtime. Left alone, they would
        // carry one test's flags, lives and mode into the next, and the instance pointers would
        // refer to objects already gone.
        GameManager::instance = nullptr;
        GameManager::winbool = false;
        GameManager::failbool = false;
        GameManager::cash_double = false;
        GameManager::skiplevel = false;
        game::PlayerCar::instance = nullptr;
        game::PlayerCar::counterCheck = game::PlayerCar::kStartLives;
        game::MenuManager::singleModeIntValue = 0;
        engine::ControllerSettings::Instance().reset();

        game::registerComponentTypes(types);
        // This loader just notes the path and offers nothing, so the asset itself has to come from
        // the loader added after it.
        runtime->assets().addLoader([this](std::string_view path) {
            loadedPaths.emplace_back(path);
            return std::optional<std::shared_ptr<const engine::Template>>();
        });
        runtime->assets().addLoader([this](std::string_view path) {
            return std::optional<std::shared_ptr<const engine::Template>>(loader.load(path));
        });
        // Kept out of the scene under test, in the persistent one, so the requests it recorded do
        // not depend on that scene.
        ads = &runtime->persistentScene().create("ads").add<game::MainAdsManager>();
        analytics = &runtime->addService(
            std::make_unique<engine::LocalAnalytics>(runtime->mainThread(), log));
        // Named unlike sky0 to sky3, so a test can tell whether the manager replaced it.
        engine::RenderSettings::of(*runtime).skybox = sky("scene sky");
    }

    // Builds the manager and its references for `gameMode`; it starts in the next frame.
    GameManager& makeManager(int gameMode, int trackCount = 8) {
        // Set before the manager exists, because its start reads the mode.
        game::MenuManager::singleModeIntValue = gameMode;
        engine::Scene& s = scene();
        engine::Scene::BuildScope build(s);

        auto object = [&](const std::string& name, bool shown = true) {
            engine::SceneObject& o = s.create(name);
            o.setActive(shown);
            return engine::Ref<engine::SceneObject>(o);
        };
        auto text = [&](const std::string& name, bool shown = true) {
            engine::SceneObject& o = s.create(name);
            o.setActive(shown);
            engine::Text& t = o.add<engine::Text>();
            // A mark that tells a text the manager has written from one it left alone.
            t.text = "-";
            return engine::Ref<engine::Text>(t);
        };
        auto sound = [&](const std::string& name) {
            engine::SceneObject& o = s.create(name);
            auto& source = o.add<engine::AudioSource>();
            // Silent until told to play, so a sound heard in a test was started by the code under
            // test.
            source.playOnAwake = false;
            // Long enough not to run out during a test, so isPlaying stays true once the sound is
            // started.
            source.clip = engine::AudioClip::make(name, 1000.0);
            return engine::Ref<engine::SceneObject>(o);
        };

        engine::SceneObject& host = s.create("GameManager");
        host.add<engine::AudioSource>().playOnAwake = false;
        GameManager& gm = host.add<GameManager>();
        manager = &gm;

        gm.mainCamera = object("mainCamera", false);
        follow = &gm.mainCamera->add<engine::FollowCamera>();
        for (int i = 0; i < 4; ++i)
            gm.skyboxes.push_back(sky("sky" + std::to_string(i)));
        // Panel 0 alone begins visible; the manager's start then switches to the one it wants.
        for (int i = 0; i < 6; ++i)
            gm.gamePlayPanels.push_back(object(engine::indexedName("gamePlayPanels", i), i == 0));
        gm.carDragPanel = object("carDragPanel", false);
        // The order here gives each array its number for spawnPosition, spawnEuler and
        // RespawnCase. Reordering it would send the expected places to the wrong mode.
        std::vector<GameManager::Object>* arrays[] = {&gm.checkpointsaves, &gm.challengepos,
                                                      &gm.buspo, &gm.parkingpos, &gm.racepos};
        for (int a = 0; a < 5; ++a) {
            for (int i = 0; i < kSpawnPoints; ++i) {
                auto point = object("spawn" + std::to_string(a) + "_" + std::to_string(i));
                point->transform().setPosition(spawnPosition(a, i));
                point->transform().setEulerAngles(spawnEuler(a, i));
                arrays[a]->push_back(point);
            }
        }
        gm.gameplayenvobjshide2 = object("gameplayenvobjshide2");
        gm.levelnumbertxt = text("levelnumbertxt");
        gm.freemodelvlgui = object("freemodelvlgui");
        gm.freemodelifegui = object("freemodelifegui");
        gm.freemodeheli = object("freemodeheli", false);
        // A trackCount of 0 leaves the list empty, which lets a test start the manager without
        // music.
        for (int i = 0; i < trackCount; ++i)
            gm.musicTracks.push_back(engine::AudioClip::make("track" + std::to_string(i), 1000.0));
        gm.button_select = object("button_select");
        gm.steering_select = object("steering_select");
        gm.tilt_select = object("tilt_select");

        for (int i = 0; i < 3; ++i)
            gm.endcutcnes.push_back(object(engine::indexedName("endcutcnes", i), false));
        gm.totalscorewintext = text("totalscorewintext");
        gm.levelscorewintext = text("levelscorewintext");
        gm.currentlvlnowin = text("currentlvlnowin");
        gm.totalscorefailtext = text("totalscorefailtext");
        gm.currentlvlnofail = text("currentlvlnofail");
        gm.afterrewardtxt = text("afterrewardtxt", false);
        gm.video_not_available = object("video_not_available", false);
        gm.showtxtunlockmode = text("showtxtunlockmode", false);
        gm.showclassicUnlockPopUp = text("showclassicUnlockPopUp");
        gm.showLives = text("showLives");
        gm.respawnpanel = object("respawnpanel");
        gm.checkpointsave = object("checkpointsave");
        // A yaw that no spawn point has, so a car turned by this object instead of its spawn point
        // is noticed.
        gm.checkpointsave->transform().setEulerAngles({0.0f, 77.0f, 0.0f});
        gm.controlbuttonspanel = object("controlbuttonspanel", false);
        // Filled by index, so the sound constants of PlayerCar have to stay below 12.
        for (int i = 0; i < 12; ++i)
            gm.allsounds.push_back(sound(engine::indexedName("allsounds", i)));
        gm.losebarpanel = object("losebarpanel", false);
        gm.nosParticle = object("nosParticle", false);
        gm.failReasonText = text("failReasonText");
        gm.levelSkipButton = object("level_skip");
        gm.racehud = object("racehud", false);
        return gm;
    }

    // A manager that has run its start and first frame.
    GameManager& startLevel(int gameMode, int trackCount = 8) {
        GameManager& gm = makeManager(gameMode, trackCount);
        // This frame runs the manager's start; before it the references are set but nothing has
        // been acted on.
        frames(1);
        return gm;
    }

    // Reads the object's own flag and not its parents', and counts an empty or dead reference as
    // hidden.
    bool shown(const GameManager::Object& o) const { return o && o->activeSelf(); }
    bool shown(const engine::Ref<engine::Text>& t) const { return t && t->object().activeSelf(); }
    bool panelShown(int index) const { return shown(manager->gamePlayPanels[index]); }
    int shownPanels() const {
        int count = 0;
        for (const auto& panel : manager->gamePlayPanels)
            count += shown(panel) ? 1 : 0;
        return count;
    }
    // Counts from the creation of the fixture, so take the difference of two calls to judge a
    // single action.
    int adRequests(std::string_view name) const {
        int count = 0;
        for (const std::string& r : ads->requests())
            count += r == name ? 1 : 0;
        return count;
    }
    engine::AudioSource& sound(int index) const {
        return *manager->allsounds[index]->get<engine::AudioSource>();
    }
    void stopAllSounds() const {
        // Expects each entry to have an audio source, as those from makeManager do.
        for (const auto& s : manager->allsounds)
            s->get<engine::AudioSource>()->stop();
    }
    float timeScale() const { return runtime->clock().timeScale(); }
    engine::AudioMixer& mixer() { return engine::AudioMixer::of(*runtime); }

    // Declared before the loader, whose initializer takes it; members are built in this order.
    engine::ComponentRegistry types;
    engine::DataAssetLoader loader{SKYWAY_SOURCE_DIR "/assets", types, log};
    std::vector<std::string> loadedPaths;
    // The pointers from here on own nothing: the runtime and its scenes hold the objects. The
    // manager and the camera stay null until makeManager.
    game::MainAdsManager* ads = nullptr;
    engine::LocalAnalytics* analytics = nullptr;
    GameManager* manager = nullptr;
    engine::FollowCamera* follow = nullptr;
};

}  // namespace gameplay_test
