/*
 * Shifts its object along x by a given step or puts it back at kHomeX, leaving y and z alone;
 * instance points to the component that woke last.
 */
#include "garage/scroll.h"

#include "platform/core/SceneObject.h"

namespace game {

void scroll::awake() {
    instance = this;
}

void scroll::onDestroy() {
    if (instance == this) instance = nullptr;
}

void scroll::MoveContentPane(float value) {
    engine::Transform& t = object().transform();
    t.setPosition(t.position() + glm::vec3(value, 0.0f, 0.0f));
}

void scroll::MoveContentPanel() {
    engine::Transform& t = object().transform();
    glm::vec3 at = t.position();
    at.x = kHomeX;
    t.setPosition(at);
}

}  // namespace game
