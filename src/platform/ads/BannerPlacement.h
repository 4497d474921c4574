// Where a banner view goes: its size and the screen position it is anchored to.
#pragma once

namespace engine {

enum class AdSize {
    Banner,           // 320 x 50
    MediumRectangle,  // 300 x 250
};

enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

struct AdPixels {
    int width = 0;
    int height = 0;
};

constexpr AdPixels pixels(AdSize size) {
    return size == AdSize::Banner ? AdPixels{320, 50} : AdPixels{300, 250};
}

}  // namespace engine
