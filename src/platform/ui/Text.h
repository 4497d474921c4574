// A line or block of text on the UI.
#pragma once

#include <string>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {

enum class TextAlignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

class Text : public Component {
public:
    std::string text;
    int fontSize = 14;  // reference canvas pixels
    glm::vec4 color{0.2f, 0.2f, 0.2f, 1.0f};
    TextAlignment alignment = TextAlignment::UpperLeft;
};

// Sets a referenced label's text; an empty reference does nothing, nor does the same text.
inline void setText(const Ref<Text>& label, const std::string& value) {
    if (label && label->text != value) label->text = value;
}

}  // namespace engine
