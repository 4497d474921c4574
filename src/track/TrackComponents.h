// Makes the hurdle animators and moving decks known to level files by their class names, with
// their data fields.
#pragma once

#include "platform/assets/ComponentRegistry.h"

namespace game {

void registerTrackComponents(engine::ComponentRegistry& registry);

}  // namespace game
