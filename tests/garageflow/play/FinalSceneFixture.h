// "FinalScene" as the game builds it, over small levels made here: a deck, a checkpoint, a
// finish, a crash volume and a first child of scenery with one mountain.
#pragma once

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "gameplay/level/Checkpoint.h"
#include "garageflow/CompleteFail.h"
#include "garageflow/GamePlayManager.h"
#include "garageflow/LevelSelection.h"
#include "platform/assets/DataTemplate.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/AssetRegistry.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Tap.h"
#include "platform/vehicle/ControllerSettings.h"
#include "scenes/garageflow/FinalScene.h"
#include "store/Keys.h"
#include "support/RuntimeFixture.h"

namespace testing_support {

// Supplies a scene registry, synthetic levels and a fixture that opens the real scene builder on
// them. A test calls open(), which writes the level choice to the selection statics and the
// preferences, loads the scene and runs two frames; after that the accessors reach the car, the
// rules and the placed volumes through the current manager. Each open() loads the scene again, so
// references taken from the accessors must be fetched anew afterwards. "MainMenu" is an empty
// scene that only has to be loadable, so tests can check that the game went there.
inline engine::SceneRegistry finalScenes() {
    engine::SceneRegistry scenes;
    scenes.add("FinalScene", game::garageflow::buildFinalScene);
    scenes.add("MainMenu", [](engine::Scene&) {});
    return scenes;
}

// A straight level whose start sits `offset` metres along x, so each level starts elsewhere.
// Level 3 also has its own camera pose.
inline std::shared_ptr<const engine::DataTemplate> fixtureLevel(const std::string& name,
                                                                float offset) {
    std::optional<engine::Pose> camera;
    // Matches on the end of the path, so only mode 1's third level gets a camera; the others pass
    // an empty optional.
    if (name.ends_with("Mode1/Level3")) camera = engine::Pose{{3, 30, -20}, {1, 0, 0, 0}};
    // The start is turned by 0.3 radians about the vertical axis, so a car placed without the
    // level's rotation would differ from one placed with it.
    const engine::Pose start{{offset, 20.8f, 4.0f}, glm::angleAxis(0.3f, glm::vec3(0, 1, 0))};
    return std::make_shared<engine::DataTemplate>(
        name,
        [](engine::SceneObject& root) {
            engine::Scene& scene = root.scene();
            // Created before the volumes so that it stays the root's first child.
            engine::SceneObject& scenery = scene.create("scenery", &root);
            engine::SceneObject& peak = scene.create("peak", &scenery);
            peak.setTag("mTexturesChange");
            peak.add<engine::MeshRenderer>().texture = "grass";
            // Makes a trigger box 8 wide, 3 high and 1 deep, with an inactive child half a metre
            // lower and 2 m further along z. The child's name is the volume's plus "child", which
            // gives paths such as "save1/save1child".
            const auto volume = [&](const char* objectName, const char* tag, glm::vec3 at) {
                engine::SceneObject& o = scene.create(objectName, &root);
                o.setTag(tag);
                o.transform().setLocalPosition(at);
                auto& box = o.add<engine::BoxCollider>();
                box.size = {8, 3, 1};
                box.isTrigger = true;
                engine::SceneObject& child = scene.create(std::string(objectName) + "child", &o);
                child.transform().setLocalPosition({0, -0.5f, 2});
                child.setActive(false);
                return &o;
            };
            // The two save points also carry a Checkpoint component; the other volumes are told
            // apart by tag alone.
            volume("save1", "Savepoint", {0, 21.5f, 40})->add<game::Checkpoint>();
            volume("save2", "Savepoint", {0, 21.5f, 80})->add<game::Checkpoint>();
            volume("finish", "Finish", {0, 21.5f, 115});
            // Sits about 20 m below the route, so a car on the track does not touch it and only a
            // contact sent by hand or a fall reaches it.
            volume("crash", "Crash", {0, 0, 60});
            volume("slow", "lerpcamtrue", {0, 21.5f, 20});
            volume("slowfinish", "lerpcamtrueFinish", {0, 21.5f, 100});
            volume("hint", "disablecarbtn", {0, 21.5f, 10});
        },
        start, std::vector<glm::vec3>{{0, 20.5f, 4}, {0, 20.5f, 118}}, camera);
}

// Keeps the scene registry, the level assets and the selection statics in a known state for each
// test.
class FinalSceneFixture : public RuntimeFixture {
protected:
    using Manager = game::garageflow::GamePlayManager;
    using Selection = game::garageflow::LevelSelection;

    FinalSceneFixture() : RuntimeFixture(finalScenes()) {
        // The settings are a singleton that outlives a test, so a control mode chosen in one must
        // not reach the next.
        engine::ControllerSettings::Instance().reset();
        // The number doubles as the start's x offset: mode 1 level 3 starts at 3, mode 2 level 9
        // at 209 and the guided level at -30, so the start shows which level was placed.
        for (int i : {1, 2, 3, 50, 99, 100})
            addLevel("Garage Levels/Mode1/Level" + std::to_string(i), static_cast<float>(i));
        for (int i : {1, 9, 10})
            addLevel("Garage Levels/Mode2/Level" + std::to_string(i),
                     200.0f + static_cast<float>(i));
        addLevel("Garage Levels/Demo", -30.0f);
        // Static fields keep their values between tests in one process, so they are all put back
        // here.
        Selection::modeValue = 1;
        Selection::mode1lvlno = Selection::newmode1lvlvalues = 0;
        Selection::newmode2lvlvalues = Selection::newmode3lvlvalues = 0;
        Selection::newmode4lvlvalues = Selection::newmode5lvlvalues = 0;
    }

    void addLevel(const std::string& path, float offset) {
        // The path is both the asset key and the template's name, and fixtureLevel picks the
        // camera by that name.
        runtime->assets().add(path, fixtureLevel(path, offset));
    }

    // Opens "FinalScene" on a level of a mode (after the guided level, unless `demo`).
    void open(int mode, int level, bool demo = false) {
        Selection::modeValue = mode;
        if (mode == 1) Selection::mode1lvlno = level;
        // Mode 2 keeps its level in newmode1lvlvalues, whatever the name suggests.
        if (mode == 2) Selection::newmode1lvlvalues = level;
        // A stored 0 opens the guided level and 1 opens the chosen one.
        prefs.setInt(game::keys::gameDemoCheck, demo ? 0 : 1);
        // A failed ASSERT returns from open() only; the calling test's body still goes on.
        ASSERT_TRUE(runtime->loadSceneNow("FinalScene"));
        frames(2);
        ASSERT_NE(Manager::instance, nullptr);
    }

    Manager& gm() { return *Manager::instance; }
    engine::SceneObject& car() { return *gm().carRefSave; }
    game::garageflow::CompleteFail& rules() { return *car().get<game::garageflow::CompleteFail>(); }
    // The placed level's volume of that name.
    engine::Collider& volume(const std::string& name) {
        // The name must be one that fixtureLevel creates directly under the root, since the result
        // is used without a check.
        engine::SceneObject* o = gm().levelRefSave->transform().find(name);
        return *o->get<engine::Collider>();
    }
    // Sends the contact straight to the car, with no driving or physics step needed.
    void enter(const std::string& name) { car().sendTriggerEnter(volume(name)); }

    float timeScale() const { return runtime->clock().timeScale(); }
    float volumeLevel() { return engine::AudioMixer::of(*runtime).volume(); }
    bool logged(const std::string& line) const { return captured->contains(line); }
};

}  // namespace testing_support
