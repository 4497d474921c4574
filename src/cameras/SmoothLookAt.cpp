#include "cameras/SmoothLookAt.h"

#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>

#include "cameras/OrbitMath.h"
#include "platform/core/Clock.h"
#include "platform/core/SceneObject.h"

namespace game {

namespace {

constexpr float kNearlyZero = 0.00001f;

// The shortest turn that takes unit vector `from` onto unit vector `to`.
glm::quat fromToRotation(const glm::vec3& from, const glm::vec3& to) {
    const float cosine = glm::dot(from, to);
    if (cosine < -1.0f + 1e-6f) {
        // Opposite: any axis at right angles will do.
        glm::vec3 axis = glm::cross(glm::vec3{1, 0, 0}, from);
        if (glm::length(axis) < 1e-6f) axis = glm::cross(glm::vec3{0, 1, 0}, from);
        return glm::angleAxis(glm::pi<float>(), glm::normalize(axis));
    }
    return glm::normalize(glm::quat(1.0f + cosine, glm::cross(from, to)));
}

}  // namespace

void SmoothLookAt::awake() {
    self_ = object().ref();
}

void SmoothLookAt::fixedUpdate() {
    if (!target || !self_) return;
    engine::Transform& own = self_->transform();
    const float step = time().deltaTime();
    const glm::vec3 toTarget = target->transform().position() - own.position();
    const float distance = glm::length(toTarget);

    if (smooth) {
        if (distance <= kNearlyZero) return;  // no direction to look along
        const glm::quat wanted = glm::quatLookAtLH(toTarget / distance, glm::vec3{0, 1, 0});
        own.setRotation(glm::slerp(own.rotation(), wanted, clamp01(step * damping)));
        return;
    }

    // The object's back faces the target, as a billboard's front faces the viewer.
    if (distance > kNearlyZero) {
        own.setRotation(fromToRotation(glm::vec3{0, 0, -1}, toTarget / distance));
    } else {
        own.setRotation(glm::quat{1, 0, 0, 0});
    }
    const float goal = distance < minDistance ? 0.0f : 1.0f;
    alpha += (goal - alpha) * clamp01(2.0f * step);
}

}  // namespace game
