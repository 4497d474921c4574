#include "track/Tyremovanimlvl13.h"

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

namespace game {

void tyremovanimlvl13::start() {
    startPosition = object().transform().position();
}

void tyremovanimlvl13::update() {
    engine::Transform& transform = object().transform();
    const glm::vec3 p = transform.position();
    log().debug(up ? "True" : "False");
    const glm::vec3 angles{x_angle, y_angle, z_angle};

    if (up) {
        const float forward = p.x + speed;
        transform.setPosition({forward, p.y, p.z});
        transform.rotate(angles, engine::Space::Self);
        if (forward < endingpoint) return;
        // Reaching the end takes the step back in the same frame, from where the frame began.
        up = false;
    }

    const float back = p.x - speed;
    transform.setPosition({back, p.y, p.z});
    transform.rotate(negativespeed * angles, engine::Space::Self);
    if (back <= startingpoint) up = true;
}

}  // namespace game
