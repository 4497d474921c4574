// A headless runtime with stub "MainMenu", "Splash", "GamePlay" and "Gameplay" scenes, and the
// statics of the menu parts reset, for the profile, level picker and loading bar tests.
#pragma once

#include <cmath>
#include <string>
#include <string_view>

#include "menu/LevelScript.h"
#include "menu/MenuManager.h"
#include "menu/ProfileScript.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "support/RuntimeFixture.h"

namespace menu_testing {

inline engine::SceneRegistry menuStubScenes() {
    engine::SceneRegistry scenes;
    for (const char* name : {"MainMenu", "Splash", "GamePlay", "Gameplay", "Other"}) {
        scenes.add(name, [](engine::Scene&) {});
    }
    return scenes;
}

class MenuPartsFixture : public testing_support::RuntimeFixture {
protected:
    MenuPartsFixture() : RuntimeFixture(menuStubScenes()) {
        game::MenuManager::singleModeIntValue = 0;
        game::ProfileScript::instance = nullptr;
        game::LevelScript::instance = nullptr;
        enter("MainMenu");
    }

    void enter(std::string_view sceneName) { ASSERT_TRUE(runtime->loadSceneNow(sceneName)); }

    // Advances game time in frames of 1 ms, so a check half a frame from a due time is exact.
    void advance(double seconds) { RuntimeFixture::advance(seconds, 0.001); }
};

}  // namespace menu_testing
