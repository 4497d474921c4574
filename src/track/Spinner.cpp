/*
 * Turns an object about one of its own axes by an amount first scaled to the chosen rate.
 */
#include "track/Spinner.h"

#include <glm/glm.hpp>

#include "platform/core/Clock.h"
#include "platform/core/SceneObject.h"

namespace game {

namespace {

float scaled(float amount, Rate rate, const engine::Clock& clock) {
    switch (rate) {
        case Rate::PerFrame:
            return amount;
        case Rate::PerSecond:
            return amount * clock.deltaTime();
        case Rate::PerFrameTimeScale:
            return amount * clock.timeScale();
    }
    return 0.0f;
}

}  // namespace

void spin(engine::Component& self, Axis axis, float amount, Rate rate) {
    const int index = static_cast<int>(axis);
    // Level data can hold any number here, so the check must come before the index is used to
    // write into a three-element vector.
    if (index < 0 || index > 2) return;
    glm::vec3 degrees{0.0f};
    degrees[index] = scaled(amount, rate, self.time());
    self.object().transform().rotate(degrees, engine::Space::Self);
}

}  // namespace game
