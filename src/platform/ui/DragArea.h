// A UI area that reports finger or mouse drags on it, for turning a showroom view.
#pragma once

#include <functional>

#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace engine {

class DragArea : public Component {
public:
    std::function<void(glm::vec2)> onDrag;  // movement since the last report, canvas pixels
    std::function<void()> onEndDrag;

    bool dragging() const { return dragging_; }
    // Reports a movement while the area is shown and enabled; false when refused.
    bool drag(glm::vec2 delta);
    // Ends a drag in progress, even one whose area was hidden meanwhile, so a "dragging" flag
    // kept by game code is always cleared.
    void endDrag();

private:
    bool dragging_ = false;
};

}  // namespace engine
