// What an object looks like: a simple lit shape, or a part of a model file, with a colour and
// an optional texture. The renderer draws these; headless runs only keep them.
#pragma once

#include <string>

#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace engine {

class MeshRenderer : public Component {
public:
    // "box", "cylinder", "sphere", "wedge" or "plane", one unit across, scaled by the transform.
    std::string shape = "box";
    // A model file under the assets folder ("models/vehicles/Car1.glb"); when set it is drawn
    // instead of `shape`. `node` picks one part of it (that node and its children, placed
    // relative to the node), empty for the whole model. The model's "paint" and "glass"
    // materials take `color`, `alpha` and `texture` from here, so paint and tints still work;
    // its other materials keep their own looks.
    std::string model;
    std::string node;
    glm::vec3 color{0.8f, 0.8f, 0.8f};
    std::string texture;
    glm::vec3 textureOffset{0.0f};
    float alpha = 1.0f;
    // How much of the whole drawing shows, every material of a model included: below 1 the
    // object is see-through all over (a ghost car), where `alpha` only fades paint and glass.
    float opacity = 1.0f;
};

}  // namespace engine
