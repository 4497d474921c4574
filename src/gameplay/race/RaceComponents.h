// The race parts a level file may name: a rival's grid slot with its car and skill.
#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

void registerRaceComponents(engine::ComponentRegistry& registry);

}  // namespace game
