// Where a UI element sits inside its parent's rectangle: an anchor point in the parent, a pivot
// in the element, an offset and a size, all in reference canvas pixels (+y up).
#pragma once

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/ui/Rect.h"

namespace engine {

class Canvas;

class UiRect : public Component {
public:
    glm::vec2 anchor{0.5f, 0.5f};  // 0..1 inside the parent's rect; (0, 0) is bottom-left
    glm::vec2 pivot{0.5f, 0.5f};   // 0..1 inside this rect; the point `position` moves
    glm::vec2 position{0.0f};      // from the anchor to the pivot
    glm::vec2 size{100.0f, 100.0f};

    // This element placed in a parent rectangle.
    Rect placeIn(const Rect& parent) const;
    Rect rectOnCanvas() const;
};

// The rectangle of any object on its canvas: a Canvas fills the reference canvas, an object
// without a UiRect takes its parent's rectangle. Outside any canvas the reference canvas is
// the parent.
Rect rectOnCanvas(const SceneObject& object);
// The nearest Canvas at or above the object, or nullptr.
Canvas* canvasOf(const SceneObject& object);

}  // namespace engine
