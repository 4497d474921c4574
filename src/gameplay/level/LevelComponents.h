// Makes the level components that level files and effect templates carry known by name.
#pragma once

#include "platform/assets/ComponentRegistry.h"

namespace game {

void registerLevelComponents(engine::ComponentRegistry& registry);

}  // namespace game
