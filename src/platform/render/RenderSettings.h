// Scene-wide looks that no single object owns: the sky and the ambient light.
#pragma once

#include <glm/glm.hpp>

#include "platform/core/Runtime.h"
#include "platform/render/Material.h"

namespace engine {

class RenderSettings : public RuntimeService {
public:
    // The runtime's settings, created on first use.
    static RenderSettings& of(Runtime& runtime);

    Material skybox;  // an empty name draws the plain background
    glm::vec3 ambientColor{0.2f, 0.2f, 0.2f};
};

}  // namespace engine
