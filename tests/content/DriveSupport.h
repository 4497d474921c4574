// Pieces shared by the drive-through tests: a log of the volumes the car enters, hurdles
// frozen in their starting pose, and a car put down somewhere at rest.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"

namespace testing_support {

// Remembers the tags of the trigger volumes the car enters, in order.
struct TagLog : engine::Component {
    std::vector<std::string> entered;
    void onTriggerEnter(engine::Collider& other) override { entered.push_back(other.tag()); }
    bool saw(const std::string& tag) const {
        return std::find(entered.begin(), entered.end(), tag) != entered.end();
    }
};

// Hurdles stand still: every component the level brought, other than physics and looks.
inline void stopHurdles(engine::SceneObject& o) {
    for (const auto& c : o.components()) {
        if (!dynamic_cast<engine::Collider*>(c.get()) &&
            !dynamic_cast<engine::RigidBody*>(c.get())) {
            c->setEnabled(false);
        }
    }
    for (engine::SceneObject* child : o.transform().children())
        stopHurdles(*child);
}

// Puts the car at `at`, at rest, as a respawn would: through a kinematic moment, so the physics
// takes the new place instead of sweeping to it.
inline void placeCar(engine::SceneObject& car, const glm::vec3& at) {
    auto* body = car.get<engine::RigidBody>();
    body->setKinematic(true);
    car.transform().setPosition(at);
    body->setKinematic(false);
    body->setVelocity(glm::vec3(0.0f));
    body->setAngularVelocity(glm::vec3(0.0f));
}

}  // namespace testing_support
