// The level intro's camera: circles high over a point of the level, looking down at it, while
// the countdown waits.
#pragma once

#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace game::garageflow {

class IntroCameraFlight : public engine::Component {
public:
    glm::vec3 focus{0.0f};
    float radius = 40.0f;
    float height = 22.0f;
    float degreesPerSecond = 12.0f;

    void update() override;

private:
    float angle_ = 0.0f;
};

}  // namespace game::garageflow
