// Where a scene object is: local pose against its parent, world pose, and the ordered children.
// Y is up and Z forward; Euler angles are degrees, applied Z, then X, then Y.
#pragma once

#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class SceneObject;

enum class Space { Self, World };

glm::quat quatFromEuler(const glm::vec3& degrees);
glm::vec3 eulerFromQuat(const glm::quat& rotation);  // each angle in [0, 360)

class Transform {
public:
    explicit Transform(SceneObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    const glm::vec3& localPosition() const { return localPosition_; }
    const glm::quat& localRotation() const { return localRotation_; }
    const glm::vec3& localScale() const { return localScale_; }
    void setLocalPosition(const glm::vec3& p) { localPosition_ = p; }
    void setLocalRotation(const glm::quat& r) { localRotation_ = glm::normalize(r); }
    void setLocalScale(const glm::vec3& s) { localScale_ = s; }
    glm::vec3 localEulerAngles() const { return eulerFromQuat(localRotation_); }
    void setLocalEulerAngles(const glm::vec3& degrees) { localRotation_ = quatFromEuler(degrees); }

    glm::vec3 position() const;
    void setPosition(const glm::vec3& world);
    glm::quat rotation() const;
    void setRotation(const glm::quat& world);
    glm::vec3 eulerAngles() const { return eulerFromQuat(rotation()); }
    void setEulerAngles(const glm::vec3& degrees) { setRotation(quatFromEuler(degrees)); }
    void setPositionAndRotation(const glm::vec3& world, const glm::quat& rotation);
    glm::vec3 lossyScale() const;

    glm::mat4 localMatrix() const;
    glm::mat4 localToWorld() const;
    glm::mat4 worldToLocal() const { return glm::inverse(localToWorld()); }
    glm::vec3 transformPoint(const glm::vec3& local) const;
    glm::vec3 inverseTransformPoint(const glm::vec3& world) const;
    glm::vec3 transformDirection(const glm::vec3& local) const { return rotation() * local; }
    glm::vec3 forward() const { return transformDirection({0, 0, 1}); }
    glm::vec3 up() const { return transformDirection({0, 1, 0}); }
    glm::vec3 right() const { return transformDirection({1, 0, 0}); }

    void rotate(const glm::vec3& degrees, Space space = Space::Self);
    void rotate(const glm::vec3& axis, float degrees, Space space = Space::Self);
    void translate(const glm::vec3& offset, Space space = Space::Self);
    void lookAt(const glm::vec3& target, const glm::vec3& worldUp = {0, 1, 0});

    SceneObject* parent() const { return parent_; }
    // Keeps the world pose by default, as an editor does when an object is dragged under another.
    void setParent(SceneObject* parent, bool worldPositionStays = true);
    const std::vector<SceneObject*>& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    SceneObject* child(int index) const;
    int siblingIndex() const;
    void setSiblingIndex(int index);
    // A child by name, or a path of names "Panel/Button"; nullptr when none matches.
    SceneObject* find(std::string_view path) const;
    SceneObject& owner() const { return *owner_; }

private:
    friend class SceneObject;
    friend class Scene;

    SceneObject* owner_;
    SceneObject* parent_ = nullptr;
    std::vector<SceneObject*> children_;
    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
};

}  // namespace engine
