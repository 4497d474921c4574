// How a surface or the sky is painted: a colour, an optional texture and its offset.
#pragma once

#include <string>

#include <glm/glm.hpp>

namespace engine {

struct Material {
    std::string name;
    glm::vec4 color{1.0f};
    std::string texture;  // empty: colour only
    glm::vec2 textureOffset{0.0f};

    bool operator==(const Material&) const = default;
};

}  // namespace engine
