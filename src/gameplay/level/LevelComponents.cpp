#include "gameplay/level/LevelComponents.h"

#include "gameplay/level/Checkpoint.h"
#include "gameplay/level/HammerCracksDestroy.h"

namespace game {

void registerLevelComponents(engine::ComponentRegistry& registry) {
    registry.add<HammerCracksDestroy>("HammerCracksDestroy");
    // Reset when it starts, so a value a level file gave it would never be seen.
    registry.add<Checkpoint>("Checkpoint");
}

}  // namespace game
