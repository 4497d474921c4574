/*
 * Fills one registry with the engine's and the game's component types by passing it to each
 * group's own register function; the car's types are listed here directly.
 */
#include "scenes/ComponentTypes.h"

#include "gameplay/NosHolder.h"
#include "gameplay/PlayerCar.h"
#include "gameplay/level/LevelComponents.h"
#include "gameplay/race/RaceComponents.h"
#include "platform/assets/EngineComponents.h"
#include "track/TrackComponents.h"
#include "track/effects/EffectComponents.h"

namespace game {
namespace {

// What a car file carries besides the engine's parts: its rules and its nitro.
void registerCarComponents(engine::ComponentRegistry& registry) {
    // Each field is registered as a text name paired with a member pointer. The compiler checks
    // the pointer but not the text, so renaming a member leaves the registered name as it was, and
    // a new member stays unregistered until it gets a line here.
    registry.add<PlayerCar>("PlayerCar")
        .field("allposchange", &PlayerCar::allposchange)
        .field("startposafterchange", &PlayerCar::startposafterchange);
    registry.add<NosHolder>("NosHolder")
        .field("value", &NosHolder::value)
        .field("maxVelocity", &NosHolder::maxVelocity)
        .field("CameraFovSpeed", &NosHolder::CameraFovSpeed)
        .field("minFOV", &NosHolder::minFOV)
        .field("MaxFOV", &NosHolder::MaxFOV);
}

}  // namespace

void registerComponentTypes(engine::ComponentRegistry& registry) {
    engine::registerEngineComponents(registry);
    registerTrackComponents(registry);
    registerEffectComponents(registry);
    registerCarComponents(registry);
    registerLevelComponents(registry);
    registerRaceComponents(registry);
}

}  // namespace game
