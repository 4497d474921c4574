/*
 * Derives world poses from local ones by walking the parent links up to the root. World values are
 * not cached, so a change to an ancestor shows in the next read, and reads cost more the deeper an
 * object sits. The world setters convert into the parent's space and store only local values. Each
 * link is held twice, as the child's parent_ and in the parent's children_, and setParent must
 * change both together.
 */
#include "platform/core/Transform.h"

#include <algorithm>
#include <cmath>

#define GLM_ENABLE_EXPERIMENTAL
#include <glm/gtx/euler_angles.hpp>

#include "platform/core/SceneObject.h"

namespace engine {
namespace {

// fmod keeps the sign of its input: -450 gives -90, which the added turn makes 270.
float wrapDegrees(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0.0f) wrapped += 360.0f;
    // fmod can hand back 360 after rounding; keep the range half-open.
    return wrapped >= 360.0f ? 0.0f : wrapped;
}

}  // namespace

// The factor order, Y * X * Z, must match the YXZ extraction in eulerFromQuat, or angles would not
// survive a round trip.
glm::quat quatFromEuler(const glm::vec3& degrees) {
    // Hurdles turn about one axis a frame: skip the axes that are zero.
    const glm::vec3 r = glm::radians(degrees);
    glm::quat q{1, 0, 0, 0};
    if (r.y != 0.0f) q = glm::angleAxis(r.y, glm::vec3{0, 1, 0});
    if (r.x != 0.0f) q = q * glm::angleAxis(r.x, glm::vec3{1, 0, 0});
    if (r.z != 0.0f) q = q * glm::angleAxis(r.z, glm::vec3{0, 0, 1});
    return q;
}

glm::vec3 eulerFromQuat(const glm::quat& rotation) {
    float yaw = 0, pitch = 0, roll = 0;
    // Normalized first, because mat4_cast gives a pure rotation only for a unit quaternion.
    glm::extractEulerAngleYXZ(glm::mat4_cast(glm::normalize(rotation)), yaw, pitch, roll);
    return {wrapDegrees(glm::degrees(pitch)), wrapDegrees(glm::degrees(yaw)),
            wrapDegrees(glm::degrees(roll))};
}

glm::mat4 Transform::localMatrix() const {
    glm::mat4 m = glm::mat4_cast(localRotation_);
    // Scaling the columns equals multiplying by a scale matrix on the right, so scale applies
    // before rotation, and translation comes last.
    m[0] *= localScale_.x;
    m[1] *= localScale_.y;
    m[2] *= localScale_.z;
    m[3] = glm::vec4(localPosition_, 1.0f);
    return m;
}

glm::mat4 Transform::localToWorld() const {
    glm::mat4 m = localMatrix();
    for (const SceneObject* p = parent_; p; p = p->transform().parent_) {
        // Each ancestor goes on the left, so a point passes through the nearest parent first and
        // the root last.
        m = p->transform().localMatrix() * m;
    }
    return m;
}

glm::vec3 Transform::position() const {
    if (!parent_) return localPosition_;
    return glm::vec3(parent_->transform().localToWorld() * glm::vec4(localPosition_, 1.0f));
}

void Transform::setPosition(const glm::vec3& world) {
    if (!parent_) {
        localPosition_ = world;
        return;
    }
    // Inverts the parent's whole matrix, which needs a nonzero scale on each axis all the way up.
    localPosition_ = glm::vec3(parent_->transform().worldToLocal() * glm::vec4(world, 1.0f));
}

// Combines quaternions only, so scale in the chain cannot skew the result.
glm::quat Transform::rotation() const {
    glm::quat q = localRotation_;
    for (const SceneObject* p = parent_; p; p = p->transform().parent_) {
        q = p->transform().localRotation_ * q;
    }
    return q;
}

void Transform::setRotation(const glm::quat& world) {
    const glm::quat parentRotation =
        parent_ ? parent_->transform().rotation() : glm::quat{1, 0, 0, 0};
    // World is parent * local, so local is the parent's inverse * world.
    localRotation_ = glm::normalize(glm::inverse(parentRotation) * world);
}

void Transform::setPositionAndRotation(const glm::vec3& world, const glm::quat& rotation) {
    setPosition(world);
    setRotation(rotation);
}

// A per-axis product that ignores rotations between levels, hence inexact under a rotated parent
// with uneven scale.
glm::vec3 Transform::lossyScale() const {
    glm::vec3 s = localScale_;
    for (const SceneObject* p = parent_; p; p = p->transform().parent_)
        s *= p->transform().localScale_;
    return s;
}

glm::vec3 Transform::transformPoint(const glm::vec3& local) const {
    return glm::vec3(localToWorld() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::inverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(worldToLocal() * glm::vec4(world, 1.0f));
}

void Transform::rotate(const glm::vec3& degrees, Space space) {
    const glm::quat turn = quatFromEuler(degrees);
    if (space == Space::Self) {
        // On the right the turn is about the object's own axes; on the left, as below, about the
        // world's.
        setLocalRotation(localRotation_ * turn);
    } else {
        setRotation(turn * rotation());
    }
}

void Transform::rotate(const glm::vec3& axis, float degrees, Space space) {
    // A zero axis cannot be normalized and would fill the rotation with NaN.
    if (glm::length(axis) == 0.0f) return;
    const glm::quat turn = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
    if (space == Space::Self) {
        setLocalRotation(localRotation_ * turn);
    } else {
        setRotation(turn * rotation());
    }
}

void Transform::translate(const glm::vec3& offset, Space space) {
    // transformDirection rotates without scaling, so a Self offset keeps its length in world
    // units.
    setPosition(position() + (space == Space::Self ? transformDirection(offset) : offset));
}

void Transform::lookAt(const glm::vec3& target, const glm::vec3& worldUp) {
    const glm::vec3 direction = target - position();
    if (glm::length(direction) < 1e-6f) return;
    // quatLookAtLH points +Z at the target, matching our forward axis.
    setRotation(glm::quatLookAtLH(glm::normalize(direction), worldUp));
}

SceneObject* Transform::child(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<std::size_t>(index)];
}

int Transform::siblingIndex() const {
    if (!parent_) return 0;
    const auto& siblings = parent_->transform().children_;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), owner_) - siblings.begin());
}

void Transform::setSiblingIndex(int index) {
    if (!parent_) return;
    auto& siblings = parent_->transform().children_;
    std::erase(siblings, owner_);
    // Clamped after the erase, so the index counts the other siblings: with three children, index
    // 2 means last.
    const auto at = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + at, owner_);
}

void Transform::setParent(SceneObject* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    for (SceneObject* p = parent; p; p = p->transform().parent_) {
        if (p == owner_) return;  // refusing a cycle keeps the tree a tree
    }
    // Read before relinking, since these getters walk the old parent chain.
    const glm::vec3 worldPosition = position();
    const glm::quat worldRotation = rotation();
    const glm::vec3 worldScale = lossyScale();
    if (parent_) std::erase(parent_->transform().children_, owner_);
    parent_ = parent;
    if (parent_) parent_->transform().children_.push_back(owner_);
    if (worldPositionStays) {
        setPosition(worldPosition);
        setRotation(worldRotation);
        const glm::vec3 parentScale = parent_ ? parent_->transform().lossyScale() : glm::vec3{1.0f};
        // A world scale of 1 under a parent scaled by 2 becomes a local 0.5.
        localScale_ = worldScale / parentScale;
    }
    owner_->hierarchyChanged();
}

SceneObject* Transform::find(std::string_view path) const {
    const auto slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (SceneObject* c : children_) {
        if (c->name() != head) continue;
        if (slash == std::string_view::npos) return c;
        // A failed match does not end the search, so a later sibling of the same name is still
        // tried.
        if (SceneObject* found = c->transform().find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

}  // namespace engine
