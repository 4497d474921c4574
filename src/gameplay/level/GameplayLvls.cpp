/*
 * Hides the level objects in the list, shows the one asked for and moves the car to the start
 * pose. An index outside the list leaves them all hidden but still moves the car.
 */
#include "gameplay/level/GameplayLvls.h"

#include <cstddef>

#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"

namespace game {

void GameplayLvls::activeLvlOnce(int lvl) {
    for (const auto& level : levelsD) {
        if (level) level->setActive(false);
    }
    if (lvl >= 0 && static_cast<std::size_t>(lvl) < levelsD.size()) {
        if (const auto& level = levelsD[static_cast<std::size_t>(lvl)]) level->setActive(true);
    }
    if (CarMain && carTrans) {
        const engine::Transform& start = carTrans->transform();
        CarMain->transform().setPositionAndRotation(start.position(), start.rotation());
    }
}

void GameplayLvls::restartScene() {
    runtime().loadScene("GamePlay");
}

}  // namespace game
