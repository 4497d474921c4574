/*
 * Ties collision components to the physics world and turns their size fields into Bullet shapes.
 * Enabling a collider registers it, and disabling or destroying it withdraws it from the world
 * that holds it. The makeShape overrides use absolute sizes held above a minimum, so mirrored or
 * zero scales still give a shape with volume.
 */
#include "platform/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include <btBulletCollisionCommon.h>

#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/PhysicsWorld.h"

namespace engine {
namespace {

constexpr float kMinExtent = 1e-3f;
constexpr float kDefaultMargin = 0.04f;

// Bullet keeps a margin inside convex shapes; thin shapes need a thinner one.
void fitMargin(btCollisionShape& shape, float smallestHalfExtent) {
    // A smallest half extent of 0.1 gives a margin of 0.02; from 0.2 upwards the default 0.04
    // applies.
    shape.setMargin(std::min(kDefaultMargin, 0.2f * smallestHalfExtent));
}

}  // namespace

Collider::Collider() = default;

Collider::~Collider() {
    // The world clears world_ when it removes a collider or is itself destroyed, so a null here
    // means there is nothing left to undo.
    if (world_) world_->remove(*this);
}

const std::string& Collider::tag() const {
    return object().tag();
}

bool Collider::compareTag(std::string_view tag) const {
    return object().compareTag(tag);
}

void Collider::onEnable() {
    scene().system<PhysicsWorld>().add(*this);
}

void Collider::onDisable() {
    if (world_) world_->remove(*this);
}

std::unique_ptr<btCollisionShape> BoxCollider::makeShape(const glm::vec3& scale) const {
    const glm::vec3 half = glm::max(0.5f * glm::abs(size * scale), glm::vec3(kMinExtent));
    auto shape = std::make_unique<btBoxShape>(btVector3(half.x, half.y, half.z));
    fitMargin(*shape, std::min({half.x, half.y, half.z}));
    return shape;
}

std::unique_ptr<btCollisionShape> SphereCollider::makeShape(const glm::vec3& scale) const {
    const glm::vec3 s = glm::abs(scale);
    // A sphere cannot stretch, so the largest axis wins: radius 0.5 under scale (1, 3, 2) becomes
    // 1.5.
    const float r = std::max(std::abs(radius) * std::max({s.x, s.y, s.z}), kMinExtent);
    return std::make_unique<btSphereShape>(r);
}

std::unique_ptr<btCollisionShape> CylinderCollider::makeShape(const glm::vec3& scale) const {
    const glm::vec3 s = glm::abs(scale);
    const float r = std::max(std::abs(radius) * std::max(s.x, s.z), kMinExtent);
    const float halfHeight = std::max(0.5f * std::abs(height) * s.y, kMinExtent);
    auto shape = std::make_unique<btCylinderShape>(btVector3(r, halfHeight, r));
    fitMargin(*shape, std::min(r, halfHeight));
    return shape;
}

}  // namespace engine
