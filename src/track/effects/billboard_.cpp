/*
 * Looks up the main camera once, then turns towards it every frame.
 */
#include "track/effects/billboard_.h"

#include "platform/core/SceneObject.h"

namespace game {

void billboard_::start() {
    cam_ = engine::Camera::main(runtime());
}

void billboard_::update() {
    if (!cam_) return;
    engine::Transform& own = object().transform();
    glm::vec3 target = cam_->object().transform().position();
    // Aiming at the object's own height keeps it from tilting.
    if (rotateY_only) target.y = own.position().y;
    own.lookAt(target);
}

}  // namespace game
