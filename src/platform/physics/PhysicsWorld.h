// The Bullet world of one scene (scene.system<PhysicsWorld>()): keeps bodies, static colliders
// and triggers in step with their transforms, steps once per fixed step, and delivers the
// trigger-enter and collision-enter hooks for pairs that start touching.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_set>
#include <vector>

#include <btBulletDynamicsCommon.h>
#include <glm/glm.hpp>

#include "platform/core/Scene.h"
#include "platform/physics/Collision.h"

class btGhostPairCallback;

namespace engine {

class Collider;
class RigidBody;

class PhysicsWorld : public SceneSystem {
public:
    static constexpr float kGravity = -9.81f;

    explicit PhysicsWorld(Scene& scene);
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;
    ~PhysicsWorld() override;

    void step(float dt) override;

    glm::vec3 gravity() const { return gravity_; }
    void setGravity(const glm::vec3& gravity);

    // The nearest solid along the ray; triggers only when asked.
    std::optional<RaycastHit> raycast(const glm::vec3& origin, const glm::vec3& direction,
                                      float maxDistance, bool includeTriggers = false);

    std::int64_t stepCount() const { return steps_; }

    // For the vehicle layer: its own ray caster and its action live in this Bullet world.
    btDiscreteDynamicsWorld& bullet() { return *world_; }
    // A vehicle action tied to a body; it leaves the world when the body does.
    void attachAction(btActionInterface& action, RigidBody& body);
    void detachAction(btActionInterface& action);
    bool actionAttached(const btActionInterface& action) const;

    // Registration, called by the components' enable and disable hooks.
    void add(Collider& collider);
    void remove(Collider& collider);
    void add(RigidBody& body);
    void remove(RigidBody& body);
    // A body's kinematic flag or mass kind changed: Bullet needs it re-inserted.
    void reinsert(RigidBody& body);

    // Places new and changed colliders; run before every step and query.
    void sync();

private:
    struct PairKey {
        const Collider* a;
        const Collider* b;
        bool operator==(const PairKey&) const = default;
    };
    struct PairHash {
        std::size_t operator()(const PairKey& k) const noexcept;
    };
    struct Contact {
        Collider* a;
        Collider* b;
        bool trigger;
        Collision forA;  // describes b
        Collision forB;  // describes a
    };
    struct Action {
        btActionInterface* action;
        RigidBody* body;
    };

    RigidBody* ownerOf(const Collider& collider) const;
    void detach(Collider& collider);
    void attach(Collider& collider, RigidBody* owner);
    void rebuild(RigidBody& body);
    void insert(RigidBody& body);
    void extract(RigidBody& body);
    void insertProxy(Collider& collider);
    void pushPoses();
    void applyForces();
    void writeBack();
    void collectContacts();
    void deliver(const Contact& contact);
    Collider* colliderAt(const btCollisionObject* object, int childIndex) const;
    glm::vec3 velocityOf(const Collider& collider) const;
    void forgetPairs(const Collider& collider);

    Scene& scene_;
    glm::vec3 gravity_{0.0f, kGravity, 0.0f};
    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btGhostPairCallback> ghostCallback_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;

    // In registration order, so every run builds the same world.
    std::vector<Collider*> colliders_;
    std::vector<RigidBody*> bodies_;
    std::vector<Action> actions_;
    bool topologyDirty_ = false;

    std::unordered_set<PairKey, PairHash> touching_;
    std::unordered_set<PairKey, PairHash> touchingNow_;
    std::vector<Contact> fresh_;
    std::int64_t steps_ = 0;
};

}  // namespace engine
