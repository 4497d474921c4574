// Builders and a contact recorder shared by the physics tests.
#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"

namespace physics_test {

// Writes down every contact hook its object receives, by kind and the other side's tag.
class ContactLog : public engine::Component {
public:
    struct Entry {
        std::string kind;  // "trigger" or "collision"
        // Empty when a collision names no object.
        std::string otherTag;
        // Left at its default for triggers, whose hook passes only the other collider.
        engine::Collision collision;
    };

    void onTriggerEnter(engine::Collider& other) override {
        entries.push_back({"trigger", other.tag(), {}});
    }
    void onCollisionEnter(const engine::Collision& c) override {
        // The Collision is copied so that tests can read it after the hook has returned. Its
        // object pointer owns nothing and is good only while that object lives.
        entries.push_back({"collision", c.object ? c.object->tag() : "", c});
    }
    // Adds each comparison as 0 or 1, so a kind that never occurred gives 0.
    int count(const std::string& kind) const {
        int n = 0;
        for (const auto& e : entries)
            n += e.kind == kind;
        return n;
    }

    // In order of arrival. Another hook may reallocate it, so references to entries do not survive
    // further steps.
    std::vector<Entry> entries;
};

// Makes a collider without a rigid body. The name doubles as the tag, which is what ContactLog
// records.
inline engine::SceneObject& box(engine::Scene& scene, const std::string& name,
                                const glm::vec3& position, const glm::vec3& size,
                                bool trigger = false) {
    engine::SceneObject& o = scene.create(name);
    o.setTag(name);
    o.transform().setPosition(position);
    auto& c = o.add<engine::BoxCollider>();
    c.size = size;
    c.isTrigger = trigger;
    return o;
}

// Always adds a rigid body, so a ball moves under gravity unless the test turns that off.
inline engine::SceneObject& ball(engine::Scene& scene, const std::string& name,
                                 const glm::vec3& position, float radius = 0.5f,
                                 float mass = 1.0f) {
    engine::SceneObject& o = scene.create(name);
    o.setTag(name);
    o.transform().setPosition(position);
    o.add<engine::SphereCollider>().radius = radius;
    o.add<engine::RigidBody>().setMass(mass);
    return o;
}

// A floor whose top face is at y = 0.
inline engine::SceneObject& floorBox(engine::Scene& scene, float side = 40.0f) {
    // The centre at -0.5 plus half the height of 1 puts the top at 0.
    return box(scene, "Floor", {0.0f, -0.5f, 0.0f}, {side, 1.0f, side});
}

// The object must have a RigidBody, since the pointer is dereferenced unchecked.
inline engine::RigidBody& body(engine::SceneObject& o) {
    return *o.get<engine::RigidBody>();
}

}  // namespace physics_test
