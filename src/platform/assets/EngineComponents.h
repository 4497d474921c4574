// The engine's own component types that data files may name ("Mesh", colliders, the car).
#pragma once

#include "platform/assets/ComponentRegistry.h"

namespace engine {

void registerEngineComponents(ComponentRegistry& registry);

}  // namespace engine
