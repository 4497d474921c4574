// What the UI looks like this frame, as a flat list of quads and texts in reference canvas
// pixels, back to front. The renderer draws it over the scene; nothing here touches GL.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/ui/Rect.h"
#include "platform/ui/Text.h"

namespace engine {

class Runtime;

struct UiDrawItem {
    enum class Kind { Quad, Text } kind = Kind::Quad;
    Rect rect;  // canvas pixels
    glm::vec4 color{1.0f};
    std::string sprite;               // Quad: picture name; empty = plain colour
    Rect uv{0.0f, 0.0f, 1.0f, 1.0f};  // Quad: part of the picture shown (fill amount crops)
    float cornerRadius = 0.0f;        // Quad: rounded corners, canvas pixels (0 = square)
    std::string text;                 // Text: UTF-8
    int fontSize = 14;                // Text: canvas pixels
    TextAlignment alignment = TextAlignment::UpperLeft;
    std::optional<Rect> clip;  // canvas pixels (scroll views)
};

// Walks the shown canvases in hit-test order (see uiObjectAt), so what is drawn on top is
// what takes the tap.
std::vector<UiDrawItem> buildUiDrawList(Runtime& runtime);

}  // namespace engine
