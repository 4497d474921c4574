// A coloured picture on the UI; the fill amount crops it for bars that fill up.
#pragma once

#include <algorithm>
#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace engine {

class Image : public Component {
public:
    glm::vec4 color{1.0f};
    std::string sprite;         // picture name; empty draws a plain rectangle of `color`
    bool raycastTarget = true;  // catches taps, so it hides what lies beneath it
    // Rounded corners in canvas pixels; unset picks the look of a panel or a button.
    std::optional<float> cornerRadius;

    float fillAmount() const { return fillAmount_; }
    void setFillAmount(float amount) { fillAmount_ = std::clamp(amount, 0.0f, 1.0f); }

private:
    float fillAmount_ = 1.0f;
};

}  // namespace engine
