// A scroll view: a content object larger than the view, moved by a normalized position
// ((0, 0) shows the bottom-left end of the content, (1, 1) the top-right end).
#pragma once

#include <functional>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {

class ScrollRect : public Component {
public:
    Ref<SceneObject> content;
    bool horizontal = true;
    bool vertical = true;
    std::function<void(glm::vec2)> onValueChanged;

    glm::vec2 normalizedPosition() const { return normalizedPosition_; }
    // Clamped to 0..1 on each axis; notifies only on change.
    void setNormalizedPosition(glm::vec2 position);
    void setHorizontalNormalizedPosition(float x) {
        setNormalizedPosition({x, normalizedPosition_.y});
    }
    void setVerticalNormalizedPosition(float y) {
        setNormalizedPosition({normalizedPosition_.x, y});
    }
    // Player scrolling: moves only along the axes that scroll, while shown and enabled.
    bool scrollBy(glm::vec2 normalizedDelta);

    // Places the content (its UiRect) for the current position inside this object's rect; an
    // axis along which the content fits in the view is left alone.
    void refreshContent();
    void start() override { refreshContent(); }

private:
    glm::vec2 normalizedPosition_{0.0f, 1.0f};  // a new list shows its top-left end
};

}  // namespace engine
