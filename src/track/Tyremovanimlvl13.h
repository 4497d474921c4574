// The rolling tyre: one step along world x per frame between two points, spinning one way
// going forward and the other way coming back.
#pragma once

#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace game {

class tyremovanimlvl13 final : public engine::Behaviour<tyremovanimlvl13> {
public:
    float x_angle = 0.0f;
    float y_angle = 0.0f;
    float z_angle = 0.0f;
    float speed = 0.0f;
    float startingpoint = 0.0f;
    float endingpoint = 0.0f;
    float negativespeed = -1.0f;
    glm::vec3 startPosition{0.0f};
    bool up = true;

    void start() override;
    void update() override;
};

}  // namespace game
