#include "scenes/ComponentTypes.h"

#include "platform/assets/EngineComponents.h"
#include "track/TrackComponents.h"

namespace game {

void registerComponentTypes(engine::ComponentRegistry& registry) {
    engine::registerEngineComponents(registry);
    registerTrackComponents(registry);
}

}  // namespace game
