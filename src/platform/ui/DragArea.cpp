/*
 * Forwards movements while the area is active, then calls `onEndDrag` once, only if a movement was
 * accepted.
 */
#include "platform/ui/DragArea.h"

namespace engine {

bool DragArea::drag(glm::vec2 delta) {
    if (!isActiveAndEnabled()) return false;
    dragging_ = true;
    if (onDrag) onDrag(delta);
    return true;
}

void DragArea::endDrag() {
    if (!dragging_) return;
    dragging_ = false;
    if (onEndDrag) onEndDrag();
}

}  // namespace engine
