/*
 * Turns a position clamped to 0..1 into a placement of the content's UiRect, which is moved before
 * `onValueChanged` runs, so a handler finds the content in its new place.
 */
#include "platform/ui/ScrollRect.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/UiRect.h"

namespace engine {

void ScrollRect::setNormalizedPosition(glm::vec2 position) {
    const glm::vec2 clamped = glm::clamp(position, glm::vec2(0.0f), glm::vec2(1.0f));
    if (clamped == normalizedPosition_) return;
    normalizedPosition_ = clamped;
    refreshContent();
    if (onValueChanged) onValueChanged(normalizedPosition_);
}

bool ScrollRect::scrollBy(glm::vec2 normalizedDelta) {
    if (!isActiveAndEnabled()) return false;
    setNormalizedPosition(normalizedPosition_ + glm::vec2(horizontal ? normalizedDelta.x : 0.0f,
                                                          vertical ? normalizedDelta.y : 0.0f));
    return true;
}

void ScrollRect::refreshContent() {
    SceneObject* target = content.get();
    UiRect* rect = target ? target->get<UiRect>() : nullptr;
    if (!rect) return;
    const Rect view = rectOnCanvas(object());
    const Rect placed = rect->rectOnCanvas();
    // At 0 the content's low edge meets the view's, at 1 its high edge does.
    const glm::vec2 slack =
        glm::vec2(placed.width, placed.height) - glm::vec2(view.width, view.height);
    // A view from y 100 with height 400 and content of height 1000 leave a slack of 600. Position
    // 1 puts the content's low edge at 100 - 600 = -500 and its high edge at 500, level with the
    // view's.
    const glm::vec2 wanted = view.min() - normalizedPosition_ * slack;
    if (slack.x > 0.0f) rect->position.x += wanted.x - placed.x;
    if (slack.y > 0.0f) rect->position.y += wanted.y - placed.y;
}

}  // namespace engine
