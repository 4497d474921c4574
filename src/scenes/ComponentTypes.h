// Every component type a data file may name: the engine's and the game's.
#pragma once

#include "platform/assets/ComponentRegistry.h"

namespace game {

void registerComponentTypes(engine::ComponentRegistry& registry);

}  // namespace game
