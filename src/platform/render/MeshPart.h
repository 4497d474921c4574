// A child object drawn as one lit primitive shape, posed in its parent's frame: the building
// block of the props and scenery that are put together in code.
#pragma once

#include <string>

#include <glm/glm.hpp>

#include "platform/core/SceneObject.h"
#include "platform/render/MeshRenderer.h"

namespace engine {

struct MeshPart {
    const char* shape = "box";  // box, cylinder, sphere, wedge or plane
    glm::vec3 colour{1.0f};
    glm::vec3 position{0.0f};
    glm::vec3 scale{1.0f};
    glm::vec3 euler{0.0f};  // degrees
    float alpha = 1.0f;
};

// Creates the part as a new child `name` of `parent` and returns its renderer, for a texture
// or a model the caller adds.
MeshRenderer& addMeshPart(SceneObject& parent, std::string name, const MeshPart& part);

}  // namespace engine
