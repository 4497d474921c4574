/*
 * Registers the grid slot component by name and binds the car number and the four skill values to
 * the names data files use for them.
 */
#include "gameplay/race/RaceComponents.h"

#include "gameplay/race/RaceOpponent.h"
#include "platform/assets/ComponentRegistry.h"

namespace game {

void registerRaceComponents(engine::ComponentRegistry& registry) {
    registry.add<RaceOpponent>("RaceOpponent")
        .field("car", &RaceOpponent::car)
        .field("topPace", &RaceOpponent::topPace)
        .field("cornering", &RaceOpponent::cornering)
        .field("lineOffset", &RaceOpponent::lineOffset)
        .field("reaction", &RaceOpponent::reaction);
}

}  // namespace game
