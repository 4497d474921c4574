/*
 * Runs a Bullet dynamics world for the registered colliders and rigid bodies and reports new
 * contacts to their scene objects. Adding a component lists it and marks the placement stale; sync
 * later finds each collider's owning body and builds the Bullet objects. A step syncs, pushes
 * changed transforms and queued forces into Bullet, simulates, writes dynamic poses back, then
 * gathers contacts and calls the hooks. Components own their shapes and Bullet objects while
 * Bullet holds plain pointers to them, so an object has to leave Bullet before it is freed.
 */
#include "platform/physics/PhysicsWorld.h"

#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <functional>

#include "platform/core/SceneObject.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"

namespace engine {
namespace {

using bullet::toBt;
using bullet::toGlm;

// Broadphase groups. Rays use group 1, so every mask includes kDynamic.
constexpr int kDynamic = 1;
constexpr int kStatic = 2;
constexpr int kKinematic = 4;
constexpr int kTrigger = 16;
constexpr int kBodyTrigger = 64;  // a trigger that moves with a rigid body
constexpr int kAll = -1;
// Static and kinematic things never meet each other: no events, no work.
constexpr int kStaticMask = kDynamic | kBodyTrigger;
// Bullet pairs two objects when each one's group is in the other's mask. A trigger (16) and a
// kinematic body (4) meet because 81 & 16 and 69 & 4 are both non-zero; a static (2) and a
// kinematic body do not, as 65 & 4 is zero.
constexpr int kKinematicMask = kDynamic | kTrigger | kBodyTrigger;
constexpr int kTriggerMask = kDynamic | kKinematic | kBodyTrigger;

// Tells the Bullet objects apart through their user index.
constexpr int kColliderProxy = 1;
constexpr int kBodyObject = 2;

// Resting contacts hover around zero distance; a hair of gap still counts as touching.
constexpr float kTouchDistance = 0.01f;
// raycast caps its reach at this length, so an infinite maxDistance still yields a finite end
// point.
constexpr float kFarRay = 1.0e5f;

// Keeps the closest hit and, when a compound shape was struck, the index of the child that was
// hit.
struct ClosestRay : btCollisionWorld::ClosestRayResultCallback {
    ClosestRay(const btVector3& from, const btVector3& to, bool withTriggers)
        : ClosestRayResultCallback(from, to), includeTriggers(withTriggers) {
        // Selects Bullet's GJK caster for convex shapes in place of its default sub-simplex one.
        m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        if (!ClosestRayResultCallback::needsCollision(proxy)) return false;
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        // Trigger ghosts carry the no-contact-response flag, which is how they are told from solid
        // objects here.
        return includeTriggers || object->hasContactResponse();
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result,
                             bool normalInWorldSpace) override {
        // For a compound, Bullet passes the child index in m_triangleIndex; a plain shape has no
        // such info and gives -1. A closer hit overwrites the index together with the hit itself,
        // so the two stay matched.
        childIndex = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        return ClosestRayResultCallback::addSingleResult(result, normalInWorldSpace);
    }
    bool includeTriggers;
    int childIndex = -1;
};

struct ColliderPose {
    glm::vec3 position;
    glm::quat rotation;
    glm::vec3 scale;
};

ColliderPose poseOf(const Collider& collider) {
    const Transform& t = collider.object().transform();
    return {t.position(), t.rotation(), t.lossyScale()};
}

// The centre is scaled, then rotated, then moved: centre (0, 1, 0) under scale 2 on an unrotated
// object at (5, 0, 0) lands at (5, 2, 0).
btTransform shapeTransform(const ColliderPose& pose, const glm::vec3& center) {
    return toBt(pose.position + pose.rotation * (center * pose.scale), pose.rotation);
}

}  // namespace

// The mix depends on the order of a and b, so a pair needs one fixed order; collectContacts sorts
// the two pointers before it builds a key.
std::size_t PhysicsWorld::PairHash::operator()(const PairKey& k) const noexcept {
    const std::size_t a = std::hash<const void*>{}(k.a);
    const std::size_t b = std::hash<const void*>{}(k.b);
    return a ^ (b + 0x9e3779b97f4a7c15ULL + (a << 6) + (a >> 2));
}

// Bullet's world keeps plain pointers to the dispatcher, broadphase and solver and frees none of
// them, so they must exist before it and outlive it.
PhysicsWorld::PhysicsWorld(Scene& scene)
    : scene_(scene),
      config_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(config_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      ghostCallback_(std::make_unique<btGhostPairCallback>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(),
                                                       solver_.get(), config_.get())) {
    // Ghost objects learn of their overlaps through this callback; without it their own pair lists
    // stay empty.
    broadphase_->getOverlappingPairCache()->setInternalGhostPairCallback(ghostCallback_.get());
    world_->setGravity(toBt(gravity_));
    // Sleeping statics keep their boxes; whatever we move is woken first.
    world_->setForceUpdateAllAabbs(false);
}

// Bodies and colliders may outlive the world. Their links to it are cleared so that a later
// disable or destructor does not call back into a world that is gone.
PhysicsWorld::~PhysicsWorld() {
    for (const Action& a : actions_)
        world_->removeAction(a.action);
    actions_.clear();
    for (RigidBody* body : bodies_) {
        if (body->inBullet_) world_->removeRigidBody(body->body_.get());
        body->inBullet_ = false;
        body->world_ = nullptr;
        body->children_.clear();
    }
    for (Collider* c : colliders_) {
        if (c->proxy_) world_->removeCollisionObject(c->proxy_.get());
        c->proxy_.reset();
        c->slot_ = Collider::Slot::None;
        c->owner_ = nullptr;
        c->world_ = nullptr;
    }
}

void PhysicsWorld::setGravity(const glm::vec3& gravity) {
    gravity_ = gravity;
    world_->setGravity(toBt(gravity));
    // Bullet's setGravity overwrites the value on active bodies, so each body applies its own
    // again. Waking them matters because a sleeping body would otherwise stay at rest under the
    // new gravity.
    for (RigidBody* body : bodies_) {
        body->applyGravity();
        body->wake();
    }
}

// ---- registration ----

void PhysicsWorld::add(Collider& collider) {
    if (collider.world_ == this) return;
    if (collider.world_) collider.world_->remove(collider);
    collider.world_ = this;
    colliders_.push_back(&collider);
    // Nothing enters Bullet yet. The owner is looked up at the next sync, by which time a body
    // above this collider may have been registered too.
    topologyDirty_ = true;
}

void PhysicsWorld::remove(Collider& collider) {
    if (collider.world_ != this) return;
    detach(collider);
    std::erase(colliders_, &collider);
    // touching_ holds raw pointers, so pairs naming this collider must go with it. If it is added
    // again while still overlapping something, that contact counts as new.
    forgetPairs(collider);
    collider.world_ = nullptr;
}

void PhysicsWorld::add(RigidBody& body) {
    if (body.world_ == this) return;
    if (body.world_) body.world_->remove(body);
    body.world_ = this;
    bodies_.push_back(&body);
    body.shapeDirty_ = true;
    btRigidBody& b = *body.body_;
    // The velocities saved by remove are restored here; a kinematic body starts from zero because
    // its motion comes from its transform.
    b.setLinearVelocity(toBt(body.kinematic_ ? glm::vec3(0.0f) : body.velocity_));
    b.setAngularVelocity(toBt(body.kinematic_ ? glm::vec3(0.0f) : body.angularVelocity_));
    topologyDirty_ = true;  // colliders around it may now belong to it
}

void PhysicsWorld::remove(RigidBody& body) {
    if (body.world_ != this) return;
    // The index does not advance after an erase, since the next entry has moved into the freed
    // place.
    for (std::size_t i = 0; i < actions_.size();) {
        if (actions_[i].body == &body) {
            world_->removeAction(actions_[i].action);
            actions_.erase(actions_.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
    if (body.inBullet_) {
        // The live velocities are saved before the body leaves Bullet, so that adding it again
        // resumes the motion.
        body.velocity_ = toGlm(body.body_->getLinearVelocity());
        body.angularVelocity_ = toGlm(body.body_->getAngularVelocity());
        extract(body);
    }
    // Its colliders are placed again at the next sync (as statics, or under another body).
    for (Collider* c : colliders_) {
        if (c->owner_ == &body) {
            // A child has no Bullet object of its own, and a full detach would rebuild the very
            // body that is leaving, so clearing the slot is enough. A trigger is taken out because
            // its collision group depends on having an owner.
            if (c->slot_ == Collider::Slot::Child) {
                c->slot_ = Collider::Slot::None;
            } else {
                detach(*c);
            }
            c->owner_ = nullptr;
        }
    }
    body.children_.clear();
    std::erase(bodies_, &body);
    body.world_ = nullptr;
    topologyDirty_ = true;
}

// Bullet fixes a body's group and mask when it is added, so a change between kinematic and dynamic
// needs a trip out of the world and back.
void PhysicsWorld::reinsert(RigidBody& body) {
    if (body.world_ != this) return;
    const bool wasIn = body.inBullet_;
    if (wasIn) extract(body);
    body.applyMassProperties();
    // With both transforms equal, the next step derives no velocity from an old difference between
    // them.
    if (body.kinematic_) {
        body.body_->setInterpolationWorldTransform(body.body_->getWorldTransform());
    }
    // A body that was not in Bullet yet is left out; the rebuild in sync inserts it.
    if (wasIn) insert(body);
}

void PhysicsWorld::attachAction(btActionInterface& action, RigidBody& body) {
    if (actionAttached(action)) return;
    // The body is stored with the action so that removing the body also drops the actions that
    // work on it.
    actions_.push_back({&action, &body});
    world_->addAction(&action);
}

void PhysicsWorld::detachAction(btActionInterface& action) {
    for (std::size_t i = 0; i < actions_.size(); ++i) {
        if (actions_[i].action == &action) {
            world_->removeAction(&action);
            actions_.erase(actions_.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
    }
}

bool PhysicsWorld::actionAttached(const btActionInterface& action) const {
    return std::any_of(actions_.begin(), actions_.end(),
                       [&](const Action& a) { return a.action == &action; });
}

// ---- placement ----

RigidBody* PhysicsWorld::ownerOf(const Collider& collider) const {
    // The search starts at the collider's own object and climbs, so the nearest body wins. Bodies
    // not registered with this world are passed over, and a collider below a disabled one can fall
    // to a body further up.
    for (const SceneObject* o = &collider.object(); o; o = o->transform().parent()) {
        for (const auto& c : o->components()) {
            auto* body = dynamic_cast<RigidBody*>(c.get());
            if (body && body->world_ == this) return body;
        }
    }
    return nullptr;
}

void PhysicsWorld::sync() {
    if (topologyDirty_) {
        topologyDirty_ = false;
        for (std::size_t i = 0; i < colliders_.size(); ++i) {
            Collider& c = *colliders_[i];
            RigidBody* owner = ownerOf(c);
            // A trigger under a body stays a separate ghost instead of joining the compound; its
            // owner is still recorded for the collision group and the hooks.
            const Collider::Slot want = c.isTrigger ? Collider::Slot::Trigger
                                        : owner     ? Collider::Slot::Child
                                                    : Collider::Slot::Solid;
            // Colliders already in the right place keep their Bullet objects and thus their
            // contacts.
            if (c.slot_ == want && c.owner_ == owner) continue;
            detach(c);
            attach(c, owner);
        }
    }
    // Attaching a child just marks its body, so ten new colliders under one body cost a single
    // rebuild here.
    for (RigidBody* body : bodies_) {
        if (body->shapeDirty_) rebuild(*body);
    }
}

void PhysicsWorld::detach(Collider& c) {
    switch (c.slot_) {
        case Collider::Slot::None:
            break;
        case Collider::Slot::Solid:
        case Collider::Slot::Trigger:
            world_->removeCollisionObject(c.proxy_.get());
            // The Bullet object goes before the shape it points at.
            c.proxy_.reset();
            c.shape_.reset();
            break;
        case Collider::Slot::Child:
            if (RigidBody* owner = c.owner_) {
                // The collider leaves the list before the rebuild, which calls makeShape on the
                // children that remain. During ~Collider the derived part is already gone, so
                // calling makeShape on this one would fail.
                std::erase(owner->children_, &c);
                owner->shapeDirty_ = true;
                // The compound must not outlive the child shape it points at.
                if (owner->inBullet_) rebuild(*owner);
            }
            c.shape_.reset();
            break;
    }
    c.slot_ = Collider::Slot::None;
    c.owner_ = nullptr;
}

void PhysicsWorld::attach(Collider& c, RigidBody* owner) {
    c.owner_ = owner;
    if (!c.isTrigger && owner) {
        c.slot_ = Collider::Slot::Child;
        // No shape is made here; rebuild makes the shapes of all children together.
        owner->children_.push_back(&c);
        owner->shapeDirty_ = true;
        return;
    }
    const ColliderPose pose = poseOf(c);
    c.shape_ = c.makeShape(pose.scale);
    if (c.isTrigger) {
        c.slot_ = Collider::Slot::Trigger;
        auto ghost = std::make_unique<btPairCachingGhostObject>();
        ghost->setCollisionFlags(ghost->getCollisionFlags() |
                                 btCollisionObject::CF_NO_CONTACT_RESPONSE);
        c.proxy_ = std::move(ghost);
    } else {
        c.slot_ = Collider::Slot::Solid;
        // A kinematic body, not a fixed one: an animated obstacle really pushes what it meets.
        btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, c.shape_.get());
        auto body = std::make_unique<btRigidBody>(info);
        // A mass of zero makes Bullet flag the body as static, so that flag is cleared before the
        // kinematic one is set.
        body->setCollisionFlags((body->getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                                btCollisionObject::CF_KINEMATIC_OBJECT);
        c.proxy_ = std::move(body);
    }
    c.proxy_->setCollisionShape(c.shape_.get());
    // colliderAt uses this pointer and index to get from a Bullet object back to its collider.
    c.proxy_->setUserPointer(&c);
    c.proxy_->setUserIndex(kColliderProxy);
    const btTransform t = shapeTransform(pose, c.center);
    c.proxy_->setWorldTransform(t);
    // Bullet derives a kinematic body's velocity from the gap between these two transforms; making
    // them equal means that the placement itself does not count as motion.
    c.proxy_->setInterpolationWorldTransform(t);
    // Recording what was handed over keeps pushPoses from sending the same pose again in this
    // step.
    c.pushedPosition_ = pose.position;
    c.pushedRotation_ = pose.rotation;
    c.pushedScale_ = pose.scale;
    c.pushedCenter_ = c.center;
    c.pushedDimensions_ = c.dimensions();
    insertProxy(c);
}

// A trigger that moves with a body accepts all groups, static ones included, whereas a standing
// trigger leaves out statics and other standing triggers. The upcast yields null for a ghost,
// which separates solids from triggers.
void PhysicsWorld::insertProxy(Collider& c) {
    if (auto* body = btRigidBody::upcast(c.proxy_.get())) {
        world_->addRigidBody(body, kStatic, kStaticMask);
    } else if (c.owner_) {
        world_->addCollisionObject(c.proxy_.get(), kBodyTrigger, kAll);
    } else {
        world_->addCollisionObject(c.proxy_.get(), kTrigger, kTriggerMask);
    }
}

// Rebuilds a body's compound from its children and puts it back at its transform's pose. The body
// leaves Bullet first so that no cached pair or contact refers to the old shape.
void PhysicsWorld::rebuild(RigidBody& body) {
    body.shapeDirty_ = false;
    if (body.inBullet_) extract(body);

    const Transform& t = body.object().transform();
    const glm::vec3 origin = t.position();
    const glm::quat rotation = t.rotation();
    const glm::quat toLocal = glm::inverse(rotation);

    std::vector<std::unique_ptr<btCollisionShape>> childShapes;
    std::unique_ptr<btCollisionShape> shape;
    if (body.children_.empty()) {
        // A body without colliders still needs a shape to be simulated; the empty one collides
        // with nothing.
        shape = std::make_unique<btEmptyShape>();
    } else {
        auto compound =
            std::make_unique<btCompoundShape>(true, static_cast<int>(body.children_.size()));
        // Child i of the compound is children_[i]. colliderAt relies on this order to turn a child
        // index into a collider.
        for (Collider* c : body.children_) {
            const ColliderPose pose = poseOf(*c);
            auto childShape = c->makeShape(pose.scale);
            const glm::vec3 world = pose.position + pose.rotation * (c->center * pose.scale);
            // Bullet places a body's origin at its centre of mass, so children are shifted by it.
            // With an unrotated body at (10, 0, 0), a child at (12, 0, 0) and a centre of mass of
            // (0.5, 0, 0), the child sits at (1.5, 0, 0).
            const glm::vec3 local = toLocal * (world - origin) - body.centerOfMass_;
            compound->addChildShape(toBt(local, toLocal * pose.rotation), childShape.get());
            childShapes.push_back(std::move(childShape));
        }
        shape = std::move(compound);
    }
    // The body is pointed at the new shape before the assignment below frees the old one.
    body.body_->setCollisionShape(shape.get());
    body.shape_ = std::move(shape);  // the old compound goes before the old child shapes
    for (std::size_t i = 0; i < body.children_.size(); ++i)
        body.children_[i]->shape_ = std::move(childShapes[i]);

    const btTransform pose = toBt(origin + rotation * body.centerOfMass_, rotation);
    body.body_->setWorldTransform(pose);
    body.body_->setInterpolationWorldTransform(pose);
    // Storing the transform's pose as synced keeps pushPoses from treating the rebuild as an
    // outside move.
    body.syncedPosition_ = origin;
    body.syncedRotation_ = rotation;
    body.applyMassProperties();
    insert(body);
}

void PhysicsWorld::insert(RigidBody& body) {
    if (body.kinematic_) {
        world_->addRigidBody(body.body_.get(), kKinematic, kKinematicMask);
    } else {
        world_->addRigidBody(body.body_.get(), kDynamic, kAll);
    }
    // This index tells colliderAt to read the user pointer as a RigidBody rather than a Collider.
    body.body_->setUserIndex(kBodyObject);
    body.inBullet_ = true;
    body.applyGravity();  // adding a body resets it to the world's gravity
    body.body_->activate(true);
}

void PhysicsWorld::extract(RigidBody& body) {
    world_->removeRigidBody(body.body_.get());
    body.inBullet_ = false;
}

// ---- stepping ----

void PhysicsWorld::step(float dt) {
    sync();
    pushPoses();
    applyForces();
    // No sub-steps: one fixed step in, one Bullet step out, so runs repeat exactly.
    world_->stepSimulation(dt, 0, dt);
    ++steps_;
    writeBack();
    collectContacts();
    for (std::size_t i = 0; i < fresh_.size(); ++i)
        deliver(fresh_[i]);
    fresh_.clear();
}

void PhysicsWorld::pushPoses() {
    for (Collider* c : colliders_) {
        // A child has no proxy to move; its offset from the body is set in the compound at each
        // rebuild.
        if (c->slot_ != Collider::Slot::Solid && c->slot_ != Collider::Slot::Trigger) continue;
        const ColliderPose pose = poseOf(*c);
        const glm::vec4 dims = c->dimensions();
        if (pose.scale != c->pushedScale_ || dims != c->pushedDimensions_) {
            // Resized: a new shape, and Bullet forgets the old pairs with it.
            world_->removeCollisionObject(c->proxy_.get());
            auto shape = c->makeShape(pose.scale);
            // The proxy gets the new shape before the old one is released on the next line.
            c->proxy_->setCollisionShape(shape.get());
            c->shape_ = std::move(shape);
            c->pushedScale_ = pose.scale;
            c->pushedDimensions_ = dims;
            insertProxy(*c);
        } else if (pose.position == c->pushedPosition_ && pose.rotation == c->pushedRotation_ &&
                   c->center == c->pushedCenter_) {
            continue;
        }
        c->pushedPosition_ = pose.position;
        c->pushedRotation_ = pose.rotation;
        c->pushedCenter_ = c->center;
        // Leaving the interpolation transform alone lets Bullet see the move as velocity: a shift
        // of 0.1 in a step of 0.02 s becomes 5 units per second.
        c->proxy_->setWorldTransform(shapeTransform(pose, c->center));
        // Bullet ignores a plain activate() on kinematic objects, so the call has to be forced.
        c->proxy_->activate(true);
        world_->updateSingleAabb(c->proxy_.get());
    }
    for (RigidBody* body : bodies_) {
        if (!body->inBullet_) continue;
        const Transform& t = body->object().transform();
        const glm::vec3 position = t.position();
        const glm::quat rotation = t.rotation();
        // writeBack and rebuild store the pose they leave behind, so a difference here means
        // something else moved the transform.
        if (position == body->syncedPosition_ && rotation == body->syncedRotation_) continue;
        const btTransform pose = toBt(position + rotation * body->centerOfMass_, rotation);
        btRigidBody& b = *body->body_;
        b.setWorldTransform(pose);
        // A kinematic body moves (Bullet derives its velocity); a dynamic one is teleported.
        if (!body->kinematic_) b.setInterpolationWorldTransform(pose);
        b.activate(true);
        world_->updateSingleAabb(&b);
        body->syncedPosition_ = position;
        body->syncedRotation_ = rotation;
    }
}

void PhysicsWorld::applyForces() {
    for (RigidBody* body : bodies_) {
        if (!body->inBullet_) continue;
        btRigidBody& b = *body->body_;
        // The solver changes velocities on impact, so the value from before the step is kept for
        // the contact report. It is read before the queued changes below are added.
        body->preStepVelocity_ = toGlm(b.getLinearVelocity());
        const bool pending = body->pendingForce_ != glm::vec3(0.0f) ||
                             body->pendingVelocityChange_ != glm::vec3(0.0f) ||
                             body->pendingTorque_ != glm::vec3(0.0f) ||
                             body->pendingTorqueImpulse_ != glm::vec3(0.0f) ||
                             body->pendingAngularChange_ != glm::vec3(0.0f);
        if (!pending) continue;
        if (!body->kinematic_) {
            // A force acts over the step and is divided by the mass: 10 on a mass of 2 for 0.02 s
            // adds 0.1 to the speed. A velocity change is added as it stands, whatever the mass.
            b.applyCentralForce(toBt(body->pendingForce_));
            b.setLinearVelocity(b.getLinearVelocity() + toBt(body->pendingVelocityChange_));
            b.applyTorque(toBt(body->pendingTorque_));
            b.applyTorqueImpulse(toBt(body->pendingTorqueImpulse_));
            b.setAngularVelocity(b.getAngularVelocity() + toBt(body->pendingAngularChange_));
            b.activate(true);
        }
        // A kinematic body's queue is cleared as well, so it does not burst out once the body
        // turns dynamic.
        body->pendingForce_ = body->pendingVelocityChange_ = glm::vec3(0.0f);
        body->pendingTorque_ = body->pendingTorqueImpulse_ = glm::vec3(0.0f);
        body->pendingAngularChange_ = glm::vec3(0.0f);
    }
}

void PhysicsWorld::writeBack() {
    for (RigidBody* body : bodies_) {
        // Kinematic bodies are led by their transform, and sleeping ones have not moved, so
        // neither is written.
        if (!body->inBullet_ || body->kinematic_ || !body->body_->isActive()) continue;
        const btTransform& pose = body->body_->getWorldTransform();
        const glm::quat rotation = toGlm(pose.getRotation());
        // Undoes the shift made in rebuild: Bullet reports the centre of mass, while the transform
        // wants the object's origin.
        const glm::vec3 origin = toGlm(pose.getOrigin()) - rotation * body->centerOfMass_;
        Transform& t = body->object().transform();
        t.setPositionAndRotation(origin, rotation);
        // Read back what the transform kept, so rounding is not taken for a teleport.
        body->syncedPosition_ = t.position();
        body->syncedRotation_ = t.rotation();
    }
}

// ---- contacts ----

Collider* PhysicsWorld::colliderAt(const btCollisionObject* object, int childIndex) const {
    if (!object) return nullptr;
    if (object->getUserIndex() == kColliderProxy) {
        return static_cast<Collider*>(object->getUserPointer());
    }
    if (object->getUserIndex() == kBodyObject) {
        const auto* body = static_cast<const RigidBody*>(object->getUserPointer());
        if (body->children_.empty()) return nullptr;
        const auto index = static_cast<std::size_t>(childIndex);
        // An index outside the list, such as the -1 of a hit without child info, falls back to the
        // first child.
        return childIndex >= 0 && index < body->children_.size() ? body->children_[index]
                                                                 : body->children_.front();
    }
    return nullptr;
}

// A body's collider gives the velocity from before the step, a static one the velocity Bullet
// derived from its transform, and an ownerless trigger gives zero.
glm::vec3 PhysicsWorld::velocityOf(const Collider& collider) const {
    if (collider.owner_) return collider.owner_->preStepVelocity_;
    if (const auto* body = btRigidBody::upcast(collider.proxy_.get())) {
        return toGlm(body->getLinearVelocity());
    }
    return glm::vec3(0.0f);
}

void PhysicsWorld::collectContacts() {
    touchingNow_.clear();
    const int manifolds = dispatcher_->getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        int deepest = -1;
        // Starting at the touch limit makes one test do two jobs. Distances 0.02, 0.004 and -0.003
        // pick the third point, while a manifold with just 0.02 picks none and is skipped.
        float depth = kTouchDistance;
        for (int j = 0; j < m->getNumContacts(); ++j) {
            const float d = m->getContactPoint(j).getDistance();
            if (d < depth) {
                depth = d;
                deepest = j;
            }
        }
        if (deepest < 0) continue;
        const btManifoldPoint& p = m->getContactPoint(deepest);
        Collider* a = colliderAt(m->getBody0(), p.m_index0);
        Collider* b = colliderAt(m->getBody1(), p.m_index1);
        if (!a || !b || a == b) continue;
        // Something has to move for anything to happen; parts of one body never meet.
        if (!a->owner_ && !b->owner_) continue;
        if (a->owner_ && a->owner_ == b->owner_) continue;
        // Sorting by address gives a pair the same key whichever way round Bullet lists it.
        const PairKey key = std::less<const Collider*>{}(a, b) ? PairKey{a, b} : PairKey{b, a};
        // The insert has to run first, so that a lasting contact is recorded for the next step
        // even though it is not reported again. A failed insert means that another manifold has
        // already covered this pair.
        if (!touchingNow_.insert(key).second || touching_.contains(key)) continue;

        Contact contact{a, b, a->isTrigger || b->isTrigger, {}, {}};
        if (!contact.trigger) {
            const glm::vec3 point =
                0.5f * (toGlm(p.getPositionWorldOnA()) + toGlm(p.getPositionWorldOnB()));
            const glm::vec3 normalOnB = toGlm(p.m_normalWorldOnB);
            const glm::vec3 va = velocityOf(*a);
            const glm::vec3 vb = velocityOf(*b);
            const auto objectOf = [](Collider& c) {
                return c.owner_ ? &c.owner_->object() : &c.object();
            };
            // Bullet's normal on B points towards A, which is the direction A's hook expects; B
            // gets it negated. If A falls at (0, -10, 0) onto a still B, A is told (0, 10, 0) and
            // B (0, -10, 0).
            contact.forA = {b, objectOf(*b), point, normalOnB, vb - va};
            contact.forB = {a, objectOf(*a), point, -normalOnB, va - vb};
        }
        fresh_.push_back(contact);
    }
    // Pairs not seen this time drop out with the old set, so touching again later counts as a new
    // contact.
    touching_.swap(touchingNow_);
}

void PhysicsWorld::deliver(const Contact& contact) {
    // A hook earlier in this batch may have taken either side out of the world.
    const auto send = [&](Collider& receiver, Collider& other, const Collision& collision) {
        if (receiver.world_ != this || other.world_ != this) return;
        SceneObject& own = receiver.object();
        // The hook goes to the collider's own object and then to the body's object, unless they
        // are the same, so that neither gets it twice.
        SceneObject* bodyObject = receiver.owner_ ? &receiver.owner_->object() : nullptr;
        if (contact.trigger) {
            own.sendTriggerEnter(other);
            if (bodyObject && bodyObject != &own) bodyObject->sendTriggerEnter(other);
        } else {
            own.sendCollisionEnter(collision);
            if (bodyObject && bodyObject != &own) bodyObject->sendCollisionEnter(collision);
        }
    };
    send(*contact.a, *contact.b, contact.forA);
    send(*contact.b, *contact.a, contact.forB);
}

void PhysicsWorld::forgetPairs(const Collider& collider) {
    std::erase_if(touching_,
                  [&](const PairKey& k) { return k.a == &collider || k.b == &collider; });
}

// ---- queries ----

std::optional<RaycastHit> PhysicsWorld::raycast(const glm::vec3& origin, const glm::vec3& direction,
                                                float maxDistance, bool includeTriggers) {
    const float length = glm::length(direction);
    // Written as negated comparisons, these tests also reject NaN, which would pass a plain "less
    // than" check.
    if (!(length > 1e-6f) || !(maxDistance > 0.0f)) return std::nullopt;
    // Colliders and bodies added or removed since the last step are placed first, so the ray can
    // meet them.
    sync();
    const float reach = std::min(maxDistance, kFarRay);
    const glm::vec3 to = origin + direction / length * reach;
    ClosestRay ray(toBt(origin), toBt(to), includeTriggers);
    world_->rayTest(toBt(origin), toBt(to), ray);
    if (!ray.hasHit()) return std::nullopt;
    Collider* collider = colliderAt(ray.m_collisionObject, ray.childIndex);
    if (!collider) return std::nullopt;
    // The fraction runs along the capped ray: direction (0, 0, 5) with maxDistance 20 ends 20
    // units away, and a fraction of 0.25 gives a distance of 5.
    return RaycastHit{toGlm(ray.m_hitPointWorld), glm::normalize(toGlm(ray.m_hitNormalWorld)),
                      ray.m_closestHitFraction * reach, collider};
}

}  // namespace engine
