// A simulated body: mass, drag, gravity, kinematic switch, velocities and forces. Its shape is
// every enabled solid collider on its object and on children that have no body of their own.
#pragma once

#include <memory>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Component.h"

class btCollisionShape;
class btRigidBody;

namespace engine {

class Collider;
class PhysicsWorld;

// How addForce reads its vector, applied during the next physics step:
// Force in N over the step, Acceleration in m/s^2 over the step (mass ignored),
// Impulse in N*s at once, VelocityChange in m/s at once (mass ignored).
enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

class RigidBody : public Component {
public:
    RigidBody();
    ~RigidBody() override;

    float mass() const { return mass_; }
    void setMass(float mass);
    // Linear and angular drag per second, as fractions of the speed lost (0 = none).
    float drag() const { return drag_; }
    void setDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float drag);
    bool isKinematic() const { return kinematic_; }
    void setKinematic(bool kinematic);
    bool useGravity() const { return useGravity_; }
    void setUseGravity(bool useGravity);
    // In the object's local frame; the vehicle lowers it for stability.
    const glm::vec3& centerOfMass() const { return centerOfMass_; }
    void setCenterOfMass(const glm::vec3& local);

    glm::vec3 velocity() const;
    void setVelocity(const glm::vec3& velocity);
    glm::vec3 angularVelocity() const;  // radians per second, world axes
    void setAngularVelocity(const glm::vec3& velocity);

    void addForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    void addRelativeForce(const glm::vec3& localForce, ForceMode mode = ForceMode::Force);
    void addTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);

    bool inWorld() const { return world_ != nullptr; }
    // For the vehicle layer; stays the same object for the component's whole life.
    btRigidBody& bulletBody() { return *body_; }

    void onEnable() override;
    void onDisable() override;

private:
    friend class PhysicsWorld;

    void applyMassProperties();
    void applyDamping();
    void applyGravity();
    void wake();

    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    bool kinematic_ = false;
    bool useGravity_ = true;
    glm::vec3 centerOfMass_{0.0f};
    glm::vec3 velocity_{0.0f};  // kept while out of the world
    glm::vec3 angularVelocity_{0.0f};

    // Forces wait for the next step.
    glm::vec3 pendingForce_{0.0f};
    glm::vec3 pendingVelocityChange_{0.0f};
    glm::vec3 pendingTorque_{0.0f};
    glm::vec3 pendingTorqueImpulse_{0.0f};
    glm::vec3 pendingAngularChange_{0.0f};

    PhysicsWorld* world_ = nullptr;
    std::unique_ptr<btRigidBody> body_;
    std::unique_ptr<btCollisionShape> shape_;
    std::vector<Collider*> children_;  // in compound order
    bool shapeDirty_ = true;
    bool inBullet_ = false;
    glm::vec3 preStepVelocity_{0.0f};
    // The pose last written to (or read from) the transform, to notice teleports.
    glm::vec3 syncedPosition_{0.0f};
    glm::quat syncedRotation_{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace engine
