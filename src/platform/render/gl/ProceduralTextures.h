// Surface pictures made at start-up instead of shipped as files: asphalt, road stripes, lane
// dashes, kerbs, hazard stripes, kicker chevrons, ramps, concrete, the start/finish checker,
// grass, sand, snow and wood, picked by MeshRenderer::texture.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace engine::gl {

struct TextureImage {
    int size = 0;                    // square, a power of two so it can repeat and mipmap
    std::vector<std::uint8_t> rgba;  // rows bottom first
    float metersPerRepeat = 4.0f;    // how much surface one copy of the picture covers
};

// Nothing for a name without a picture: the object draws in its colour only. Names match
// without regard to case and by their leading word ("Asphalt_2" is asphalt).
std::optional<TextureImage> makeTexture(std::string_view name, int size = 128);

// A faint grain around mid-grey-white for big untextured surfaces: multiplied in, it shifts
// their colour by a few percent only.
TextureImage makeDetailTexture(int size = 128);

}  // namespace engine::gl
