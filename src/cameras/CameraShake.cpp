/*
 * Adds a fading wave to the local position remembered on enable, and puts that position back on
 * disable. Updates offset from the remembered spot, not from the last one, so the shakes don't add
 * up.
 */
#include "cameras/CameraShake.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "platform/core/Clock.h"
#include "platform/core/SceneObject.h"

namespace game {

void CameraShake::onEnable() {
    rest_ = object().transform().localPosition();
    elapsed_ = 0.0f;
}

void CameraShake::onDisable() {
    object().transform().setLocalPosition(rest_);
}

void CameraShake::update() {
    elapsed_ += time().deltaTime();
    object().transform().setLocalPosition(rest_ + offset());
}

glm::vec3 CameraShake::offset() const {
    const float fade = duration > 0.0f ? std::max(0.0f, 1.0f - elapsed_ / duration) : 1.0f;
    // Three waves whose rates share no beat, so the wobble never settles into a pattern.
    const float phase = glm::two_pi<float>() * frequency * elapsed_;
    const glm::vec3 wave{std::sin(phase), std::sin(1.37f * phase + 1.9f),
                         0.5f * std::sin(0.83f * phase + 0.6f)};
    // The fade is squared: halfway through the duration the shake is down to a quarter.
    return amplitude * fade * fade * wave;
}

}  // namespace game
