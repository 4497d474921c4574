// Pieces shared by the drive-through tests: a log of the volumes the car enters and the solids
// it hits, and a car put down somewhere at rest.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/RigidBody.h"

namespace testing_support {

// Remembers the tags of the trigger volumes the car enters, in order, and the names and tags
// of the solids it hits.
struct TagLog : engine::Component {
    std::vector<std::string> entered;
    std::vector<std::string> hitTags;
    std::vector<std::string> hitNames;
    void onTriggerEnter(engine::Collider& other) override { entered.push_back(other.tag()); }
    void onCollisionEnter(const engine::Collision& c) override {
        if (!c.collider) return;
        hitTags.push_back(c.collider->tag());
        hitNames.push_back(c.collider->object().name());
    }
    bool saw(const std::string& tag) const {
        return std::find(entered.begin(), entered.end(), tag) != entered.end();
    }
    // Entered as a trigger or hit as a solid.
    bool touched(const std::string& tag) const {
        return saw(tag) || std::find(hitTags.begin(), hitTags.end(), tag) != hitTags.end();
    }
};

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
