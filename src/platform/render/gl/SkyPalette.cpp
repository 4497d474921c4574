#include "platform/render/gl/SkyPalette.h"

#include <algorithm>
#include <cmath>

namespace engine::gl {
namespace {

// Mixes the base colour of the material into a hand-picked look, so a level that tints its
// sky still reads as the same environment.
glm::vec3 tint(glm::vec3 look, glm::vec3 base, float amount) {
    return glm::clamp(glm::mix(look, base, amount), 0.0f, 1.0f);
}

}  // namespace

std::optional<SkyGradient> skyFor(const Material& skybox) {
    if (skybox.name.empty()) return std::nullopt;
    const glm::vec3 base = glm::vec3(skybox.color);
    SkyGradient sky;
    if (skybox.name == "snow") {
        sky.zenith = tint({0.55f, 0.68f, 0.85f}, base, 0.25f);
        sky.horizon = tint({0.88f, 0.91f, 0.96f}, base, 0.25f);
        sky.ground = {0.78f, 0.8f, 0.84f};
        sky.fogStart = 80.0f;
        sky.fogEnd = 520.0f;
    } else if (skybox.name == "desert") {
        sky.zenith = tint({0.36f, 0.56f, 0.85f}, base, 0.2f);
        sky.horizon = tint({0.98f, 0.8f, 0.56f}, base, 0.35f);
        sky.ground = {0.7f, 0.55f, 0.38f};
        sky.fogStart = 150.0f;
        sky.fogEnd = 800.0f;
    } else if (skybox.name == "city") {
        // Dusk: deep violet overhead, warm orange glow at the skyline.
        sky.zenith = tint({0.16f, 0.14f, 0.34f}, base, 0.2f);
        sky.horizon = tint({0.95f, 0.55f, 0.35f}, base, 0.2f);
        sky.ground = {0.2f, 0.17f, 0.22f};
        sky.fogStart = 110.0f;
        sky.fogEnd = 650.0f;
    } else if (skybox.name == "rain" || skybox.name == "snowfall") {
        // Weather: a low grey overcast that swallows the distance, paler when it snows.
        const bool snowing = skybox.name == "snowfall";
        sky.zenith = tint(snowing ? glm::vec3{0.62f, 0.66f, 0.72f} : glm::vec3{0.36f, 0.4f, 0.46f},
                          base, 0.15f);
        sky.horizon = tint(
            snowing ? glm::vec3{0.86f, 0.88f, 0.91f} : glm::vec3{0.58f, 0.61f, 0.65f}, base, 0.15f);
        sky.ground = snowing ? glm::vec3{0.8f, 0.82f, 0.85f} : glm::vec3{0.33f, 0.35f, 0.36f};
        sky.fogStart = snowing ? 40.0f : 60.0f;
        sky.fogEnd = snowing ? 300.0f : 400.0f;
    } else if (skybox.name == "sunset") {
        sky.zenith = tint({0.24f, 0.3f, 0.6f}, base, 0.2f);
        sky.horizon = tint({1.0f, 0.62f, 0.35f}, base, 0.2f);
        sky.ground = {0.35f, 0.3f, 0.3f};
    } else if (skybox.name == "morning") {
        sky.zenith = tint({0.35f, 0.55f, 0.85f}, base, 0.2f);
        sky.horizon = tint({0.96f, 0.86f, 0.76f}, base, 0.2f);
        sky.ground = {0.45f, 0.5f, 0.45f};
    } else {
        // Mountain, clear weather, and any other named sky: clear blue with a hazy horizon.
        sky.zenith = tint({0.2f, 0.42f, 0.85f}, base, 0.3f);
        sky.horizon = tint({0.78f, 0.86f, 0.95f}, base, 0.2f);
        sky.ground = {0.45f, 0.52f, 0.5f};
    }
    return sky;
}

SkyGradient studioBackdrop() {
    SkyGradient studio;
    studio.zenith = {0.05f, 0.06f, 0.09f};
    studio.horizon = {0.16f, 0.19f, 0.26f};
    studio.ground = {0.08f, 0.09f, 0.12f};
    studio.fogStart = 1e6f;
    studio.fogEnd = 2e6f;
    return studio;
}

glm::vec3 skyColorAt(const SkyGradient& sky, float elevation) {
    const float e = std::clamp(elevation, -1.0f, 1.0f);
    if (e < 0.0f) return glm::mix(sky.horizon, sky.ground, std::min(1.0f, -e * 4.0f));
    // Most of the change happens near the horizon, as in a real sky.
    return glm::mix(sky.horizon, sky.zenith, std::pow(e, 0.45f));
}

}  // namespace engine::gl
