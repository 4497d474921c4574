// A thing in a scene: name, tag, shown flag, transform and components.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace engine {

class Scene;

class SceneObject : public Lifetime {
public:
    SceneObject(Scene& scene, std::string name);
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;
    ~SceneObject();

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool compareTag(std::string_view tag) const { return tag_ == tag; }

    // The own shown flag, and whether it and every parent are shown.
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene& scene() const { return *scene_; }

    template <class T, class... Args>
    T& add(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        attach(std::move(component));
        return ref;
    }
    template <class T>
    T* get() const {
        for (const auto& c : components_) {
            if (c->removed_) continue;
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> getAll() const {
        std::vector<T*> found;
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->removed_) found.push_back(t);
        }
        return found;
    }
    // Depth first, this object included; hidden objects only when asked.
    template <class T>
    T* getInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* t = get<T>()) return t;
        for (const SceneObject* c : transform_.children()) {
            if (T* t = c->getInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    template <class T>
    T* getInParent() const {
        for (const SceneObject* o = this; o; o = o->transform_.parent()) {
            if (T* t = o->get<T>()) return t;
        }
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Destroy is deferred to the end of the frame, children with it.
    void destroy();
    void destroy(Component& component);
    bool destroyPending() const { return destroyPending_; }

    // Sends a contact to every enabled component of an active object.
    void sendTriggerEnter(Collider& other);
    void sendCollisionEnter(const Collision& collision);

    Ref<SceneObject> ref() { return Ref<SceneObject>(this); }

private:
    friend class Scene;
    friend class Transform;
    friend class Component;

    void attach(std::unique_ptr<Component> component);
    void hierarchyChanged();
    void refreshActive(bool notify);
    void notifyActivation(bool nowActive);

    Scene* scene_;
    std::string name_;
    std::string tag_ = "Untagged";
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyPending_ = false;
    bool retired_ = false;  // hooks done, memory goes with the end-of-frame sweep
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
};

// Shows or hides a referenced object; an empty reference does nothing.
inline void show(const Ref<SceneObject>& target, bool shown) {
    if (target) target->setActive(shown);
}

// Shows entry `chosen` of a list and hides the rest; a number outside the list shows none.
inline void showOnly(const std::vector<Ref<SceneObject>>& list, std::ptrdiff_t chosen) {
    for (std::size_t i = 0; i < list.size(); ++i)
        show(list[i], static_cast<std::ptrdiff_t>(i) == chosen);
}

// Shows or hides the object a referenced component sits on.
template <class C>
void showObjectOf(const Ref<C>& component, bool shown) {
    if (component) component->object().setActive(shown);
}

}  // namespace engine
