// A headless runtime with a "GamePlay" scene to load and the shared statics reset, for the small
// level scene components.
#pragma once

#include <string>

#include "gameplay/GameManager.h"
#include "gameplay/PlayerCar.h"
#include "menu/MenuManager.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/vehicle/ControllerSettings.h"
#include "support/RuntimeFixture.h"

namespace level_testing {

inline engine::SceneRegistry levelScenes() {
    engine::SceneRegistry scenes;
    scenes.add("GamePlay", [](engine::Scene& scene) { scene.create("GamePlayRoot"); });
    return scenes;
}

class LevelFixture : public testing_support::RuntimeFixture {
protected:
    LevelFixture() : RuntimeFixture(levelScenes()) {
        game::GameManager::instance = nullptr;
        game::GameManager::winbool = false;
        game::GameManager::failbool = false;
        game::PlayerCar::counterCheck = 0;
        game::MenuManager::singleModeIntValue = 0;
        engine::ControllerSettings::Instance().reset();
    }
    ~LevelFixture() override { game::GameManager::failbool = false; }
};

// Gone, or going at the end of this frame.
inline bool destroyed(const engine::Ref<engine::SceneObject>& o) {
    return !o || o->destroyPending();
}

inline bool shownAndKept(const engine::Ref<engine::SceneObject>& o) {
    return !destroyed(o) && o->activeSelf();
}

}  // namespace level_testing
