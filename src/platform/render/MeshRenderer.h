// What an object looks like: a simple lit shape with a colour and an optional texture.
// The renderer draws these; headless runs only keep them.
#pragma once

#include <string>

#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace engine {

class MeshRenderer : public Component {
public:
    // "box", "cylinder", "sphere", "wedge" or "plane", one unit across, scaled by the transform.
    std::string shape = "box";
    glm::vec3 color{0.8f, 0.8f, 0.8f};
    std::string texture;
    glm::vec3 textureOffset{0.0f};
    float alpha = 1.0f;
};

}  // namespace engine
