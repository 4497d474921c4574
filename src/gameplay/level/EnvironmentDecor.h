// Dresses the level for the environment the player chose ("env"): keeps that environment's
// decor set and drops the others, as the sky follows the same choice.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class SceneObject;
}

namespace game {

class EnvironmentDecor : public engine::Behaviour<EnvironmentDecor> {
public:
    // Mountain, snow, desert, city: the order of "env".
    std::vector<engine::Ref<engine::SceneObject>> sets;

    static constexpr auto operations = engine::operations();

    void start() override;
};

}  // namespace game
