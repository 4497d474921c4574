/*
 * Converts points, movements and rectangles between window pixels and the reference canvas through
 * one uniform scale, with the centring offset added for positions only; both are worked out from
 * `window` on each call.
 */
#include "platform/ui/CanvasScaler.h"

#include <algorithm>

#include "platform/ui/Canvas.h"

namespace engine {

float CanvasScaler::scale() const {
    const float s =
        std::min(window.x / Canvas::kReferenceWidth, window.y / Canvas::kReferenceHeight);
    return s > 0.0f ? s : 1.0f;  // a minimised window must not divide by zero
}

// A 1920x1200 window gives scale 1 and offset (0, 60), a bar of 60 pixels below and above.
glm::vec2 CanvasScaler::offset() const {
    const glm::vec2 used = glm::vec2(Canvas::kReferenceWidth, Canvas::kReferenceHeight) * scale();
    return (window - used) * 0.5f;
}

glm::vec2 CanvasScaler::toCanvas(glm::vec2 windowPoint) const {
    const glm::vec2 gl{windowPoint.x, window.y - windowPoint.y};
    return (gl - offset()) / scale();
}

glm::vec2 CanvasScaler::deltaToCanvas(glm::vec2 windowDelta) const {
    return glm::vec2(windowDelta.x, -windowDelta.y) / scale();
}

Rect CanvasScaler::toWindowGl(const Rect& canvasRect) const {
    const float s = scale();
    const glm::vec2 origin = offset() + canvasRect.min() * s;
    return {origin.x, origin.y, canvasRect.width * s, canvasRect.height * s};
}

}  // namespace engine
