// What contact hooks and ray casts hand back: the other side of a contact, or the hit of a ray.
#pragma once

#include <glm/glm.hpp>

#include "platform/core/Contact.h"

namespace engine {

class SceneObject;

// Always describes the OTHER side, as seen by the object receiving the hook.
struct Collision {
    Collider* collider = nullptr;
    // The other side's rigid body object when it has one, else the collider's own object.
    SceneObject* object = nullptr;
    glm::vec3 point{0.0f};
    // Points from the other side towards the receiver.
    glm::vec3 normal{0.0f};
    // The other side's velocity minus the receiver's, taken before the step that made contact.
    glm::vec3 relativeVelocity{0.0f};
};

struct RaycastHit {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0.0f;
    Collider* collider = nullptr;
};

}  // namespace engine
