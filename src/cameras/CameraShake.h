// Shakes its camera about the spot it stood on when the shake was switched on: a landing's thud
// that dies away, or a rotor's steady buffeting. Runs in game time, so a pause holds it.
#pragma once

#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace game {

class CameraShake : public engine::Behaviour<CameraShake> {
public:
    float amplitude = 0.25f;  // metres, at the start
    float frequency = 12.0f;  // shakes per second
    float duration = 0.0f;    // seconds until it has died away; 0 shakes until switched off

    static constexpr auto operations = engine::operations();

    void onEnable() override;
    void onDisable() override;
    void update() override;

    // How far the camera stands from its rest spot now.
    glm::vec3 offset() const;

private:
    glm::vec3 rest_{0.0f};
    float elapsed_ = 0.0f;
};

}  // namespace game
