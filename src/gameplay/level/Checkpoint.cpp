/*
 * Starts the checkpoint as not collected, whatever the flag held before.
 */
#include "gameplay/level/Checkpoint.h"

namespace game {

void Checkpoint::start() {
    isCheckpointCollected = false;
}

}  // namespace game
