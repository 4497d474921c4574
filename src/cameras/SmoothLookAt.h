// Turns its object towards a target, eased or at once; in the direct mode it also keeps a fade
// amount that drops as the target comes near.
#pragma once

#include <string>

#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace game {

class SmoothLookAt : public engine::Behaviour<SmoothLookAt> {
public:
    engine::Ref<engine::SceneObject> target;
    float damping = 6.0f;
    bool smooth = true;
    float minDistance = 10.0f;
    // The fade is kept up to date but drives nothing yet; these go with it.
    std::string property;
    glm::vec4 color{1.0f};
    float alpha = 1.0f;

    static constexpr auto operations = engine::operations();

    void awake() override;
    void fixedUpdate() override;

private:
    engine::Ref<engine::SceneObject> self_;
};

}  // namespace game
