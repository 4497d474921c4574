#include "track/MovingPlatform.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Clock.h"
#include "platform/core/SceneObject.h"

namespace game {
namespace {

float ease(float x) {
    x = std::clamp(x, 0.0f, 1.0f);
    return x < 0.5f ? 2.0f * x * x : 1.0f - 2.0f * (1.0f - x) * (1.0f - x);
}

}  // namespace

float MovingPlatform::shareAt(double t, float moveTime, float restHome, float restAway) {
    const float move = std::max(moveTime, 0.01f);
    const float home = std::max(restHome, 0.0f);
    const float away = std::max(restAway, 0.0f);
    const double round = home + away + 2.0 * move;
    const auto into = static_cast<float>(t - std::floor(t / round) * round);
    if (into < home) return 0.0f;
    if (into < home + move) return ease((into - home) / move);
    if (into < home + move + away) return 1.0f;
    return 1.0f - ease((into - home - move - away) / move);
}

float MovingPlatform::moveTimeFor(float distance, float moveTime) {
    // Half the way speeding up at a, half slowing down: distance = a (T / 2)^2.
    return std::max(moveTime, 2.0f * std::sqrt(std::abs(distance) / kMaxAcceleration));
}

void MovingPlatform::start() {
    home_ = object().transform().localPosition();
    clock_ = phase;
}

// On the physics step, so the deck and the wheels that stand on it move in step.
void MovingPlatform::fixedUpdate() {
    clock_ += time().fixedDeltaTime();
    const float move = moveTimeFor(glm::length(travel), moveTime);
    object().transform().setLocalPosition(home_ +
                                          travel * shareAt(clock_, move, restHome, restAway));
}

}  // namespace game
