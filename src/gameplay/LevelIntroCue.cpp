/*
 * Clears the manager's panels, puts up the extra one and then starts the show; a scene can also be
 * asked whether it holds such a cue.
 */
#include "gameplay/LevelIntroCue.h"

#include "gameplay/GameManager.h"
#include "platform/core/Scene.h"

namespace game {

void LevelIntroCue::start() {
    if (GameManager* gm = GameManager::instance) {
        gm->hideallpanels();
        gm->skipbuttondelayf();
    }
    if (play) play();
}

bool LevelIntroCue::opensLevel(const engine::Scene& scene) {
    return scene.findComponent<LevelIntroCue>() != nullptr;
}

}  // namespace game
