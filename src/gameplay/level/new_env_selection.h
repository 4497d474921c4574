// Keeps the one mountain decor set that fits the level being played and drops the other three.
#pragma once

#include <optional>
#include <vector>

#include "platform/core/Component.h"

namespace game {

// The element of the decor sets a level index keeps; none for 100 and above.
std::optional<int> retainedDecorSet(int levelIndex);

class new_env_selection : public engine::Behaviour<new_env_selection> {
public:
    std::vector<engine::Ref<engine::SceneObject>> Mountain;  // four decor sets
    engine::Ref<engine::SceneObject> allOtherLvls;           // the decor every level shares

    static constexpr auto operations = engine::operations();

    void start() override;

private:
    void keepOnly(int set);
};

}  // namespace game
