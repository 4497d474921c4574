/*
 * Works out whether an object is really shown, from its own flag and its parents, and passes each
 * change down the tree as wake, enable and disable calls on the scene. Attaching and destroying
 * are handed to the scene as well. Physics contacts go the other way, from here to the components'
 * hooks.
 */
#include "platform/core/SceneObject.h"

#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"

namespace engine {

SceneObject::SceneObject(Scene& scene, std::string name)
    : scene_(&scene), name_(std::move(name)), transform_(*this) {}

SceneObject::~SceneObject() = default;

void SceneObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    refreshActive(true);
}

void SceneObject::hierarchyChanged() {
    refreshActive(true);
}

void SceneObject::refreshActive(bool notify) {
    const SceneObject* parent = transform_.parent();
    // A parent's result is read, not recomputed, so it has to be up to date before its children
    // are refreshed. A child with its own flag set under a hidden parent gets false, and turns
    // true once the parent is shown again.
    const bool now = activeSelf_ && (!parent || parent->activeInHierarchy_);
    const bool changed = now != activeInHierarchy_;
    activeInHierarchy_ = now;
    if (changed) scene_->structureChanged();
    // Children copied: a hook may reparent while we walk.
    if (changed && notify) notifyActivation(now);
    const std::vector<SceneObject*> children = transform_.children();
    for (SceneObject* child : children)
        child->refreshActive(notify);
}

void SceneObject::notifyActivation(bool nowActive) {
    // Walked by index because a hook may add components and grow the vector; the components
    // themselves stay put on the heap.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component& c = *components_[i];
        if (c.removed_) continue;
        if (nowActive) {
            if (!c.awoken_) {
                if (scene_->building()) continue;  // the open build wakes it
                scene_->wake(c);
            }
            // The current state is read again, since waking may have hidden the object meanwhile.
            if (c.enabled_ && activeInHierarchy_) scene_->enable(c);
        } else {
            // Hiding an object ends its sequences; disabling a component alone does not.
            scene_->runtime().sequences().stopAll(c);
            scene_->disable(c);
        }
    }
}

void SceneObject::attach(std::unique_ptr<Component> component) {
    component->object_ = this;
    components_.push_back(std::move(component));
    // Told last, so the scene finds the component already owned by and linked to its object.
    scene_->componentAttached(*components_.back());
}

void SceneObject::destroy() {
    scene_->queueDestroy(*this);
}

void SceneObject::destroy(Component& component) {
    // A component that sits on another object is ignored.
    if (component.object_ == this) scene_->queueDestroy(component);
}

void SceneObject::sendTriggerEnter(Collider& other) {
    if (!activeInHierarchy_) return;
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component& c = *components_[i];
        if (c.removed_ || !c.enabled_ || !c.awoken_) continue;
        // A hook that throws is logged, and the components after it still get the contact.
        scene_->guarded(c, "onTriggerEnter", [&] { c.onTriggerEnter(other); });
    }
}

void SceneObject::sendCollisionEnter(const Collision& collision) {
    if (!activeInHierarchy_) return;
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component& c = *components_[i];
        if (c.removed_ || !c.enabled_ || !c.awoken_) continue;
        scene_->guarded(c, "onCollisionEnter", [&] { c.onCollisionEnter(collision); });
    }
}

}  // namespace engine
