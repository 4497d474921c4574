#include "gameplay/level/HammerCracksDestroy.h"

#include "platform/core/SceneObject.h"

namespace game {

void HammerCracksDestroy::start() {
    // Game time, so the cracks stay on screen while the game is paused.
    invoke<"destroyownobject">(kLifetime);
}

void HammerCracksDestroy::destroyownobject() {
    object().destroy();
}

}  // namespace game
