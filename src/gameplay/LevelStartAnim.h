// The objects that make up a level's intro, listed for the scene on the intro's root.
#pragma once

#include <vector>

#include "platform/core/Component.h"

namespace game {

class LevelStartAnim : public engine::Behaviour<LevelStartAnim> {
public:
    std::vector<engine::Ref<engine::SceneObject>> startAnimObjects;

    static constexpr auto operations = engine::operations();
};

}  // namespace game
