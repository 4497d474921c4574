/*
 * Keeps a component's settings beside a Bullet body and pushes changes into it. Setters store a
 * value and pass it on through the mass, damping and gravity helpers, waking the body where a
 * sleeping one would miss the change. Forces and torques do not reach Bullet here: they add up in
 * the pending fields until the next step. This code only reads world_ and inBullet_, which decide
 * where gravity and velocities come from and whether waking does anything.
 */
#include "platform/physics/RigidBody.h"

#include <algorithm>
#include <cmath>

#include <btBulletDynamicsCommon.h>

#include "platform/core/Clock.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/PhysicsWorld.h"

namespace engine {
namespace {

using bullet::toBt;
using bullet::toGlm;

// Impulses are divided by the mass, so it must stay above zero; Bullet would also take a zero mass
// as a static body.
constexpr float kMinMass = 1e-4f;

// Drag removes drag*dt of the speed each step; Bullet's damping is the fraction lost per
// second, applied as (1 - d)^dt. Matching them at the fixed step keeps the familiar numbers.
float dampingFor(float drag) {
    // With a step of 0.02 s, a drag of 0.05 keeps 0.999 of the speed per step, so the damping is 1
    // - 0.999^50, about 0.049. A drag of 1/dt or more keeps nothing and gives 1.
    const float dt = Clock::kFixedDeltaTime;
    const float kept = std::max(0.0f, 1.0f - std::max(drag, 0.0f) * dt);
    return std::clamp(1.0f - std::pow(kept, 1.0f / dt), 0.0f, 1.0f);
}

}  // namespace

// Starts on an empty shape and without a motion state, so the Bullet body exists before any
// collider does.
RigidBody::RigidBody() : shape_(std::make_unique<btEmptyShape>()) {
    btRigidBody::btRigidBodyConstructionInfo info(mass_, nullptr, shape_.get(),
                                                  btVector3(mass_, mass_, mass_) * 0.1f);
    body_ = std::make_unique<btRigidBody>(info);
    body_->setUserPointer(this);
    applyDamping();
}

RigidBody::~RigidBody() {
    if (world_) world_->remove(*this);
}

void RigidBody::onEnable() {
    scene().system<PhysicsWorld>().add(*this);
}

void RigidBody::onDisable() {
    if (world_) world_->remove(*this);
}

void RigidBody::setMass(float mass) {
    mass_ = std::max(mass, kMinMass);
    // A kinematic body has zero mass in Bullet, so the new value waits in mass_ until
    // applyMassProperties runs with the flag off.
    if (kinematic_) return;
    applyMassProperties();
    wake();
}

void RigidBody::setDrag(float drag) {
    drag_ = std::max(drag, 0.0f);
    applyDamping();
}

void RigidBody::setAngularDrag(float drag) {
    angularDrag_ = std::max(drag, 0.0f);
    applyDamping();
}

void RigidBody::setKinematic(bool kinematic) {
    if (kinematic_ == kinematic) return;
    kinematic_ = kinematic;
    if (kinematic_) {
        // The getters answer from these copies outside Bullet, so the old motion must not linger
        // in them.
        velocity_ = glm::vec3(0.0f);
        angularVelocity_ = glm::vec3(0.0f);
    }
    if (world_) {
        world_->reinsert(*this);
    } else {
        applyMassProperties();
    }
}

void RigidBody::setUseGravity(bool useGravity) {
    useGravity_ = useGravity;
    applyGravity();
    wake();
}

void RigidBody::setCenterOfMass(const glm::vec3& local) {
    if (centerOfMass_ == local) return;
    centerOfMass_ = local;
    shapeDirty_ = true;  // the world rebuilds it before the next step
}

glm::vec3 RigidBody::velocity() const {
    // Bullet changes the velocity as it simulates, so its value counts while the body is in;
    // setVelocity writes both places.
    return inBullet_ ? toGlm(body_->getLinearVelocity()) : velocity_;
}

void RigidBody::setVelocity(const glm::vec3& velocity) {
    if (kinematic_) return;
    velocity_ = velocity;
    body_->setLinearVelocity(toBt(velocity));
    wake();
}

glm::vec3 RigidBody::angularVelocity() const {
    return inBullet_ ? toGlm(body_->getAngularVelocity()) : angularVelocity_;
}

void RigidBody::setAngularVelocity(const glm::vec3& velocity) {
    if (kinematic_) return;
    angularVelocity_ = velocity;
    body_->setAngularVelocity(toBt(velocity));
    wake();
}

void RigidBody::addForce(const glm::vec3& force, ForceMode mode) {
    if (kinematic_) return;
    switch (mode) {
        case ForceMode::Force:
            pendingForce_ += force;
            break;
        case ForceMode::Acceleration:
            // 3 m/s^2 on a body of 2 kg waits as 6 N, using the mass at the time of the call.
            pendingForce_ += force * mass_;
            break;
        case ForceMode::Impulse:
            // 10 N*s on a body of 2 kg waits as a change of 5 m/s.
            pendingVelocityChange_ += force / mass_;
            break;
        case ForceMode::VelocityChange:
            pendingVelocityChange_ += force;
            break;
    }
}

void RigidBody::addRelativeForce(const glm::vec3& localForce, ForceMode mode) {
    addForce(object().transform().rotation() * localForce, mode);
}

void RigidBody::addTorque(const glm::vec3& torque, ForceMode mode) {
    if (kinematic_) return;
    switch (mode) {
        case ForceMode::Force:
            pendingTorque_ += torque;
            break;
        case ForceMode::Acceleration:
            // An angular acceleration held for one fixed step is a plain change of angular
            // velocity, so the inertia is not needed.
            pendingAngularChange_ += torque * Clock::kFixedDeltaTime;
            break;
        case ForceMode::Impulse:
            pendingTorqueImpulse_ += torque;
            break;
        case ForceMode::VelocityChange:
            pendingAngularChange_ += torque;
            break;
    }
}

void RigidBody::applyMassProperties() {
    int flags = body_->getCollisionFlags();
    if (kinematic_) {
        // Bullet marks a body of zero mass as static; the flags written after this call replace
        // that mark with the kinematic one.
        body_->setMassProps(0.0f, btVector3(0, 0, 0));
        flags =
            (flags & ~btCollisionObject::CF_STATIC_OBJECT) | btCollisionObject::CF_KINEMATIC_OBJECT;
        body_->setCollisionFlags(flags);
        body_->setLinearVelocity(btVector3(0, 0, 0));
        body_->setAngularVelocity(btVector3(0, 0, 0));
    } else {
        btVector3 inertia(mass_, mass_, mass_);
        inertia *= 0.1f;  // a body with no collider still turns
        // The empty starting shape and a compound without children fail this test and keep the
        // fallback inertia.
        if (auto* compound = dynamic_cast<btCompoundShape*>(shape_.get());
            compound && compound->getNumChildShapes() > 0) {
            compound->calculateLocalInertia(mass_, inertia);
        }
        // Goes before setMassProps, which clears the static mark for a nonzero mass; written
        // afterwards, these older flags could bring it back.
        body_->setCollisionFlags(flags & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        body_->setMassProps(mass_, inertia);
    }
    body_->updateInertiaTensor();
    applyGravity();
}

void RigidBody::applyDamping() {
    body_->setDamping(dampingFor(drag_), dampingFor(angularDrag_));
}

void RigidBody::applyGravity() {
    int flags = body_->getFlags();
    if (useGravity_) {
        body_->setFlags(flags & ~BT_DISABLE_WORLD_GRAVITY);
        body_->setGravity(
            toBt(world_ ? world_->gravity() : glm::vec3(0, PhysicsWorld::kGravity, 0)));
    } else {
        // Without this flag, Bullet would give the body the world's gravity again when it is added
        // or the world's gravity changes.
        body_->setFlags(flags | BT_DISABLE_WORLD_GRAVITY);
        body_->setGravity(btVector3(0, 0, 0));
    }
}

void RigidBody::wake() {
    if (inBullet_) body_->activate(true);
}

}  // namespace engine
