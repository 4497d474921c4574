// Fits the 1920x1080 reference canvas into a window: one uniform scale, centred. The 3D view
// fills the whole window; the UI is letterboxed inside it.
#pragma once

#include <glm/glm.hpp>

#include "platform/ui/Rect.h"

namespace engine {

struct CanvasScaler {
    glm::vec2 window{1920.0f, 1080.0f};  // window pixels

    float scale() const;
    // Bottom-left corner of the canvas in the window, GL pixels (origin bottom-left).
    glm::vec2 offset() const;
    // windowPoint: SDL coordinates, origin top-left, y down. Points in the letterbox bars land
    // outside 0..1920 x 0..1080.
    glm::vec2 toCanvas(glm::vec2 windowPoint) const;
    // A canvas movement (mouse delta in window pixels, y down) as canvas pixels, y up.
    glm::vec2 deltaToCanvas(glm::vec2 windowDelta) const;
    // Window pixels, origin bottom-left, y up (GL).
    Rect toWindowGl(const Rect& canvasRect) const;
};

}  // namespace engine
