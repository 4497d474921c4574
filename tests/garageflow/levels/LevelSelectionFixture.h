// The real "LevelSelection" scene on a headless runtime, with empty stand-ins for the scenes it
// leads to, so a test can set progress, open the screen and look at what the player would see.
#pragma once

#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "garageflow/LevelSelection.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Tap.h"
#include "platform/ui/UiQuery.h"
#include "scenes/garageflow/LevelSelectionScene.h"
#include "support/RuntimeFixture.h"

namespace level_selection_test {

using game::garageflow::LevelSelection;

inline engine::SceneRegistry levelScenes() {
    engine::SceneRegistry scenes;
    scenes.add("LevelSelection", game::garageflow::buildLevelSelectionScene);
    scenes.add("Garage", [](engine::Scene&) {});
    scenes.add("FinalScene", [](engine::Scene&) {});
    return scenes;
}

class LevelSelectionFixture : public testing_support::RuntimeFixture {
protected:
    LevelSelectionFixture() : RuntimeFixture(levelScenes()) {}

    // Opens the screen on what the store holds now and runs its first frame.
    LevelSelection& open() {
        EXPECT_TRUE(runtime->loadSceneNow("LevelSelection"));
        frames(1);
        EXPECT_NE(LevelSelection::instance, nullptr);
        return *LevelSelection::instance;
    }

    engine::SceneObject& object(std::string_view name) {
        engine::SceneObject* found = scene().find(name, true);
        EXPECT_NE(found, nullptr) << name;
        return *found;
    }
    bool shown(std::string_view name) { return object(name).activeSelf(); }
    // Shown with every parent, as the player would see it.
    bool visible(std::string_view name) { return object(name).activeInHierarchy(); }

    // Taps a button the way a script does: only a shown, usable one answers.
    bool press(std::string_view target) { return !engine::tapButton(*runtime, target).has_value(); }
    engine::Button& button(std::string_view name) { return *object(name).get<engine::Button>(); }

    // Opens mode 1's level panel from the mode selection, as the player does.
    void openModeOne() { ASSERT_TRUE(press("modeselectiondescnext(\"mode1f\")")); }
    void openModeTwo() {
        ASSERT_TRUE(press("modeSelectionPanel(2)"));
        ASSERT_TRUE(press("modeselectiondescnext(\"mode2f\")"));
    }
};

}  // namespace level_selection_test
