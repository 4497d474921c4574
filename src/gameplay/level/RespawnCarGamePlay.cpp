#include "gameplay/level/RespawnCarGamePlay.h"

#include "gameplay/GameManager.h"

namespace game {

void RespawnCarGamePlay::GamePlayRespawn() {
    // The manager picks the flag up in its next frame and runs the failure sequence.
    if (GameManager::instance) GameManager::instance->setFailReason(kGaveUp);
    GameManager::failbool = true;
}

}  // namespace game
