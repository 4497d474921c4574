/*
 * Adds drags to a clamped angle, which step() winds back to zero once let go.
 */
#include "platform/input/SteeringWheel.h"

#include <algorithm>

namespace engine {

void SteeringWheel::drag(glm::vec2 canvasDelta) {
    held_ = true;
    angle_ = std::clamp(angle_ + canvasDelta.x * kDegreesPerPixel, -kMaxAngle, kMaxAngle);
}

void SteeringWheel::step(float deltaTime) {
    if (held_) return;
    const float back = kReturnSpeed * std::max(deltaTime, 0.0f);
    // At 5 degrees with back 18 this subtracts just 5, so the wheel stops at zero without
    // overshooting.
    angle_ -= std::clamp(angle_, -back, back);
}

void SteeringWheel::reset() {
    angle_ = 0.0f;
    held_ = false;
}

}  // namespace engine
