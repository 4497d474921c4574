// The root of a UI tree, laid out in a fixed reference resolution that the renderer scales to
// the window. Canvases with a higher sort order are drawn (and hit) on top.
#pragma once

#include "platform/core/Component.h"
#include "platform/ui/Rect.h"

namespace engine {

class Canvas : public Component {
public:
    static constexpr float kReferenceWidth = 1920.0f;
    static constexpr float kReferenceHeight = 1080.0f;
    static Rect referenceRect() { return {0.0f, 0.0f, kReferenceWidth, kReferenceHeight}; }

    int sortOrder = 0;
};

}  // namespace engine
