// Shows the career level's own environment object and hides the others.
#pragma once

#include <vector>

#include "platform/core/Component.h"

namespace game {

class EnvironmentLevelSettings : public engine::Behaviour<EnvironmentLevelSettings> {
public:
    std::vector<engine::Ref<engine::SceneObject>> environmentlvl;  // one per career level index

    static constexpr auto operations = engine::operations();

    void start() override;
};

}  // namespace game
