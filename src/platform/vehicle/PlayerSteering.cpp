#include "platform/vehicle/PlayerSteering.h"

#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>

namespace engine {

float PlayerSteering::lockShare(float speedKmh, float wheelBase, float lockDegrees) {
    const float v = std::max(speedKmh, 0.0f) / 3.6f;
    if (v < 0.5f || lockDegrees <= 0.0f) return 1.0f;
    // A car on its wheels turns at about v * tan(angle) / wheel base.
    const float wanted = glm::degrees(std::atan(wheelBase * kMaxYawRate / v));
    return std::clamp(wanted / lockDegrees, 0.0f, 1.0f);
}

float PlayerSteering::step(float wanted, float speedKmh, float wheelBase, float lockDegrees,
                           bool handbrake, float deltaTime) {
    const float dt = std::max(deltaTime, 0.0f);
    const float ease = std::clamp(speedKmh / kEaseSpeed, 0.0f, 1.0f);
    const bool outwards = wanted != 0.0f &&
                          (value_ == 0.0f || (wanted > 0.0f) == (value_ > 0.0f)) &&
                          std::abs(wanted) >= std::abs(value_);
    const float rate = outwards ? kOutRate + (kOutRateAtSpeed - kOutRate) * ease : kBackRate;
    const float limit = rate * dt;
    value_ += std::clamp(wanted - value_, -limit, limit);

    // The share moves smoothly too, so grabbing the handbrake does not snap the wheels.
    const float share = handbrake ? 1.0f : lockShare(speedKmh, wheelBase, lockDegrees);
    const float shareLimit = kBackRate * dt;
    share_ += std::clamp(share - share_, -shareLimit, shareLimit);
    return std::clamp(value_ * share_, -1.0f, 1.0f);
}

}  // namespace engine
