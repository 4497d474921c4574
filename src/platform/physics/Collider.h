// Collision volumes: a box, a sphere or an upright cylinder on a scene object, solid or trigger.
// A collider under a RigidBody becomes part of that body; one with none above it is a static
// body that follows its transform every step.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Component.h"

class btCollisionObject;
class btCollisionShape;

namespace engine {

class PhysicsWorld;
class RigidBody;

class Collider : public Component {
public:
    // Out of line, so users of the header never need Bullet's complete types.
    Collider();
    ~Collider() override;

    bool isTrigger = false;
    glm::vec3 center{0.0f};  // in the object's local frame, scaled with it

    const std::string& tag() const;
    bool compareTag(std::string_view tag) const;
    // The body this collider belongs to, once the world has placed it; nullptr when static.
    RigidBody* attachedRigidBody() const { return owner_; }
    bool inWorld() const { return world_ != nullptr; }

    void onEnable() override;
    void onDisable() override;

protected:
    // The shape in the collider's own frame, with the object's lossy scale applied.
    virtual std::unique_ptr<btCollisionShape> makeShape(const glm::vec3& scale) const = 0;
    // The size fields, so the world notices when a script resizes a static collider.
    virtual glm::vec4 dimensions() const = 0;

private:
    friend class PhysicsWorld;

    enum class Slot { None, Solid, Trigger, Child };

    PhysicsWorld* world_ = nullptr;
    RigidBody* owner_ = nullptr;
    Slot slot_ = Slot::None;
    std::unique_ptr<btCollisionShape> shape_;
    std::unique_ptr<btCollisionObject> proxy_;  // own static body or trigger ghost
    // What was last handed to Bullet, to push poses only when they change.
    glm::vec3 pushedPosition_{0.0f};
    glm::quat pushedRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 pushedScale_{1.0f};
    glm::vec4 pushedDimensions_{0.0f};
    glm::vec3 pushedCenter_{0.0f};
};

class BoxCollider : public Collider {
public:
    glm::vec3 size{1.0f};

protected:
    std::unique_ptr<btCollisionShape> makeShape(const glm::vec3& scale) const override;
    glm::vec4 dimensions() const override { return {size, 0.0f}; }
};

class SphereCollider : public Collider {
public:
    float radius = 0.5f;

protected:
    std::unique_ptr<btCollisionShape> makeShape(const glm::vec3& scale) const override;
    glm::vec4 dimensions() const override { return {radius, 0.0f, 0.0f, 0.0f}; }
};

// Axis along the object's Y.
class CylinderCollider : public Collider {
public:
    float radius = 0.5f;
    float height = 2.0f;

protected:
    std::unique_ptr<btCollisionShape> makeShape(const glm::vec3& scale) const override;
    glm::vec4 dimensions() const override { return {radius, height, 0.0f, 0.0f}; }
};

}  // namespace engine
