// The sky behind each environment ("mountain", "snow", "desert", "city") and each weather
// ("clear", "sunset", "morning", "rain", "snowfall"): a vertical gradient picked by the skybox
// material's name and tinted by its colour. Distant geometry fades into the horizon colour.
#pragma once

#include <optional>

#include <glm/glm.hpp>

#include "platform/render/Material.h"

namespace engine::gl {

struct SkyGradient {
    glm::vec3 zenith;         // straight up
    glm::vec3 horizon;        // and the fog colour
    glm::vec3 ground;         // below the horizon
    float fogStart = 120.0f;  // world units from the camera
    float fogEnd = 700.0f;
};

// Nothing for an empty name: the plain background colour is drawn instead.
std::optional<SkyGradient> skyFor(const Material& skybox);

// Behind scenes without a sky (menus, the garage): a dark studio backdrop, no fog.
SkyGradient studioBackdrop();

// The colour of the sky in a direction whose height above the horizon is `elevation` (-1..1).
glm::vec3 skyColorAt(const SkyGradient& sky, float elevation);

}  // namespace engine::gl
