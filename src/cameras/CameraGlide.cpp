/*
 * Keeps a start and an end pose and sets the object to a blend of the two on each update, by the
 * eased share of time gone. At the full share active_ clears, and an orbit camera on the object
 * resumes.
 */
#include "cameras/CameraGlide.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "platform/core/Clock.h"
#include "platform/core/SceneObject.h"

namespace game {

void CameraGlide::glideTo(const CameraPose& to, float seconds) {
    const engine::Transform& t = object().transform();
    from_ = {t.position(), t.rotation()};
    to_ = to;
    elapsed_ = 0.0f;
    duration_ = std::max(seconds, 0.0f);
    active_ = true;
    // A zero or negative time lands on the pose within this call, with no frame at the old view.
    if (duration_ == 0.0f) update();
}

void CameraGlide::update() {
    if (!active_) return;
    elapsed_ += time().deltaTime();
    const float t = duration_ > 0.0f ? std::min(elapsed_ / duration_, 1.0f) : 1.0f;
    // Eased at both ends, so the camera neither lurches off nor bumps into place.
    const float s = t * t * (3.0f - 2.0f * t);
    object().transform().setPositionAndRotation(glm::mix(from_.position, to_.position, s),
                                                glm::slerp(from_.rotation, to_.rotation, s));
    if (t >= 1.0f) active_ = false;
}

}  // namespace game
