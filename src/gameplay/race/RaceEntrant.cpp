#include "gameplay/race/RaceEntrant.h"

#include "gameplay/race/RaceStandings.h"
#include "platform/physics/Collider.h"

namespace game {

void RaceEntrant::onTriggerEnter(engine::Collider& other) {
    // A player already beaten is held still, so a finish here is always the player's own.
    if (other.tag() == "EndPoint" && standings) standings->finish(object());
}

}  // namespace game
