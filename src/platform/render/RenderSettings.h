// Scene-wide looks that no single object owns: the sky and the ambient light. Each scene has
// its own, so a level's sky never follows the player back to the menu.
#pragma once

#include <glm/glm.hpp>

#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/render/Material.h"

namespace engine {

class RenderSettings : public SceneSystem {
public:
    explicit RenderSettings(Scene& scene) { (void)scene; }

    // The settings of the active scene, created on first use.
    static RenderSettings& of(Runtime& runtime);
    // The settings of `scene`, for builders that run before their scene is active.
    static RenderSettings& of(Scene& scene);

    Material skybox;  // an empty name draws the plain background
    glm::vec3 ambientColor{0.2f, 0.2f, 0.2f};
};

}  // namespace engine
