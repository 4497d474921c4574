// The sun: a directional light shining along its object's forward direction.
#pragma once

#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace engine {

class Light : public Component {
public:
    glm::vec3 color{1.0f};
    float intensity = 1.0f;
};

}  // namespace engine
