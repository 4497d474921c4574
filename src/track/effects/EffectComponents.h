// Makes the effect components that level files may carry known by their class names.
#pragma once

#include "platform/assets/ComponentRegistry.h"

namespace game {

void registerEffectComponents(engine::ComponentRegistry& registry);

}  // namespace game
