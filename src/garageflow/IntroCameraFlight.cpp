/*
 * Moves its object along a level circle around focus, raised by height and always facing focus; at
 * the default 12 degrees per second one turn takes 30 seconds.
 */
#include "garageflow/IntroCameraFlight.h"

#include <cmath>

#include "platform/core/Clock.h"
#include "platform/core/SceneObject.h"

namespace game::garageflow {

void IntroCameraFlight::update() {
    angle_ += degreesPerSecond * time().deltaTime();
    const float a = glm::radians(angle_);
    auto& transform = object().transform();
    transform.setPosition(focus + glm::vec3(std::sin(a) * radius, height, std::cos(a) * radius));
    transform.lookAt(focus);
}

}  // namespace game::garageflow
