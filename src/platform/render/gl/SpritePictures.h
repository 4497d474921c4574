// The small UI pictures the menus name (lock, price tag, avatars, flags, car stats cards, thumbnail
// frames), painted at start-up. Each is a picture the Image's colour tints.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace engine {
class TextRasterizer;
}

namespace engine::gl {

struct SpritePicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // rows top first, straight alpha
};

// Nothing for a name without a picture: the Image draws as its colour. `text` labels the
// stats cards; without it they have bars only.
std::optional<SpritePicture> makeSprite(std::string_view name, TextRasterizer* text);

}  // namespace engine::gl
