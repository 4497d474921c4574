// "FinalScene" as the game builds it, over the shipped level files, for what a player meets:
// the intro and countdown, driving by hand, the guided level's hints.
#pragma once

#include <string>

#include <gtest/gtest.h>

#include "garageflow/GamePlayManager.h"
#include "garageflow/LevelSelection.h"
#include "garageflow/play/FinalSceneFixture.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/assets/DataAssetLoader.h"
#include "platform/input/InputState.h"
#include "platform/ui/Tap.h"
#include "scenes/ComponentTypes.h"
#include "store/Keys.h"
#include "support/RuntimeFixture.h"

namespace testing_support {

class ShippedLevelFixture : public RuntimeFixture {
protected:
    using Manager = game::garageflow::GamePlayManager;
    using Selection = game::garageflow::LevelSelection;

    // The intro's 15 s and the count's 6 s, and a little more.
    static constexpr double kUntilHandover = 21.2;

    ShippedLevelFixture() : RuntimeFixture(finalScenes()) {
        engine::ControllerSettings::Instance().reset();
        game::registerComponentTypes(types);
        runtime->assets().addLoader([this](std::string_view path) {
            return std::optional<std::shared_ptr<const engine::Template>>(loader.load(path));
        });
    }

    // Opens a level of a mode as the level screen leaves it, or the guided first level.
    void open(int mode, int level, bool demo = false) {
        Selection::modeValue = mode;
        Selection::mode1lvlno = mode == 1 ? level : 0;
        Selection::newmode1lvlvalues = mode == 2 ? level : 0;
        prefs.setInt(game::keys::gameDemoCheck, demo ? 0 : 1);
        ASSERT_TRUE(runtime->loadSceneNow("FinalScene"));
        frames(2);
        ASSERT_NE(Manager::instance, nullptr);
        ASSERT_TRUE(gm().carRefSave);
    }

    Manager& gm() { return *Manager::instance; }
    engine::SceneObject& car() { return *gm().carRefSave; }
    engine::InputState& input() { return engine::InputState::of(*runtime); }
    float timeScale() const { return runtime->clock().timeScale(); }

    engine::ComponentRegistry types;
    engine::DataAssetLoader loader{SKYWAY_SOURCE_DIR "/assets", types, log};
};

}  // namespace testing_support
