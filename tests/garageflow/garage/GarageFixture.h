// The garage flow's "Garage" scene as the game builds it, in a headless runtime whose other
// scenes are empty stand-ins, so tests can see where Play and Back lead.
#pragma once

#include <string>
#include <string_view>

#include "garageflow/VehicleSelection.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Tap.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiQuery.h"
#include "scenes/garageflow/GarageScene.h"
#include "store/Keys.h"
#include "support/RuntimeFixture.h"

namespace garage_scene_test {

inline engine::SceneRegistry garageFlowScenes() {
    engine::SceneRegistry scenes;
    scenes.add("Garage", game::garageflow::buildGarageScene);
    for (const char* other : {"MainMenu", "LevelSelection", "FinalScene"})
        scenes.add(other, [](engine::Scene&) {});
    return scenes;
}

class GarageFixture : public testing_support::RuntimeFixture {
protected:
    using VehicleSelection = game::garageflow::VehicleSelection;

    GarageFixture() : RuntimeFixture(garageFlowScenes()) {}

    // Loads the garage with whatever the test stored first, and runs its first frame.
    VehicleSelection& open() {
        runtime->loadSceneNow("Garage");
        frames(1);
        vs = VehicleSelection::instance;
        EXPECT_NE(vs, nullptr);
        return *vs;
    }
    // Taps a button as a player would; false when no such button can be tapped now.
    bool press(std::string_view target) { return !engine::tapButton(*runtime, target).has_value(); }
    bool shown(std::string_view name) const {
        const engine::SceneObject* o = runtime->find(name, true);
        return o && o->activeSelf();
    }
    template <class C>
    static bool shown(const engine::Ref<C>& component) {
        return component && component->object().activeSelf();
    }
    static bool shown(const engine::Ref<engine::SceneObject>& object) {
        return object && object->activeSelf();
    }
    int pref(std::string_view key) const { return prefs.getInt(key); }
    std::string sceneName() const { return runtime->activeSceneName(); }
    int vehiclesShown() const {
        int count = 0;
        for (const auto& v : vs->vehicleList)
            count += shown(v) ? 1 : 0;
        return count;
    }
    // Later runs: the guided level is behind the player.
    void pastFirstRun() { prefs.setInt(game::keys::gameDemoCheck, 1); }

    VehicleSelection* vs = nullptr;
};

}  // namespace garage_scene_test
