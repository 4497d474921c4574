/*
 * Works out rectangles by climbing to a canvas or the topmost parent, then placing each UiRect
 * inside its parent's rectangle on the way back. Nothing is stored, so changes show at the next
 * call.
 */
#include "platform/ui/UiRect.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/Canvas.h"

namespace engine {

Rect UiRect::placeIn(const Rect& parent) const {
    const glm::vec2 anchorPoint = parent.min() + anchor * glm::vec2(parent.width, parent.height);
    // In a parent 800 wide starting at 0, the defaults with position 10 give 400 + 10 - 50 = 360.
    const glm::vec2 origin = anchorPoint + position - pivot * size;
    return {origin.x, origin.y, size.x, size.y};
}

Rect UiRect::rectOnCanvas() const {
    return engine::rectOnCanvas(object());
}

Rect rectOnCanvas(const SceneObject& object) {
    if (object.get<Canvas>()) return Canvas::referenceRect();
    const SceneObject* parent = object.transform().parent();
    const Rect parentRect = parent ? rectOnCanvas(*parent) : Canvas::referenceRect();
    if (const UiRect* rect = object.get<UiRect>()) return rect->placeIn(parentRect);
    return parentRect;
}

Canvas* canvasOf(const SceneObject& object) {
    return object.getInParent<Canvas>();
}

}  // namespace engine
