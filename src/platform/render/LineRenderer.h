// A line through a list of points, such as a rope, drawn with one width and colour.
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace engine {

class LineRenderer : public Component {
public:
    std::vector<glm::vec3> positions;
    float width = 0.1f;  // world units
    glm::vec4 color{1.0f};
    bool useWorldSpace = true;  // false: positions are in the object's own space

    std::vector<glm::vec3> worldPositions() const;
};

}  // namespace engine
