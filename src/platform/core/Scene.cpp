/*
 * Owns scene objects and carries their components through waking, enabling, starting, frame hooks
 * and teardown. A component attached during a build waits in pendingWake_ until the outermost
 * BuildScope closes; otherwise it wakes at once if its object is active. Enabling queues the first
 * start, which startPending runs later. Destroy requests only mark and queue, and processDestroys
 * runs the teardown hooks and frees the memory, so a frame hook can destroy its own object while
 * the lists are being walked.
 */
#include "platform/core/Scene.h"

#include <algorithm>
#include <exception>
#include <unordered_set>

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"

namespace engine {
namespace {

void collectSubtree(SceneObject& root, std::vector<SceneObject*>& out) {
    out.push_back(&root);
    for (SceneObject* child : root.transform().children())
        collectSubtree(*child, out);
}

// Hooks that create or destroy more work are bounded so a runaway chain cannot hang a frame.
constexpr int kMaxRounds = 64;

}  // namespace

Scene::Scene(Runtime& runtime, std::string name) : runtime_(runtime), name_(std::move(name)) {}

Scene::~Scene() {
    destroyAll();
    // Drops any objects left over from destroyAll's round limit, ahead of the systems.
    objects_.clear();
    systems_.clear();
}

void Scene::logHookFailure(const Component& c, const char* what, const char* message) {
    runtime_.log().error(std::string("Exception in ") + what + " of \"" + c.object().name() +
                         "\": " + message);
}

template <class Hook>
void Scene::forEachRunning(Hook hook) {
    // Indices, not iterators: hooks may create objects and components.
    for (std::size_t i = 0; i < objects_.size(); ++i) {
        SceneObject& o = *objects_[i];
        if (!o.activeInHierarchy_ || o.retired_) continue;
        for (std::size_t j = 0; j < o.components_.size(); ++j) {
            Component& c = *o.components_[j];
            // The object's state is tested again for each component because an earlier hook on the
            // same object may have deactivated it.
            if (c.enabled_ && c.started_ && !c.removed_ && o.activeInHierarchy_) hook(c);
        }
    }
}

SceneObject& Scene::create(std::string name, SceneObject* parent) {
    objects_.push_back(std::make_unique<SceneObject>(*this, std::move(name)));
    structureChanged();
    SceneObject& made = *objects_.back();
    if (parent) made.transform().setParent(parent, false);
    return made;
}

SceneObject& Scene::instantiate(const Template& source, const glm::vec3& position,
                                const glm::quat& rotation, SceneObject* parent) {
    // Holds back waking until the template is fully built. The components wake as this function
    // returns, or later if an outer scope is still open.
    BuildScope scope(*this);
    SceneObject& root = create(source.name(), parent);
    root.transform().setPositionAndRotation(position, rotation);
    try {
        source.build(root);
    } catch (const std::exception& e) {
        // The caller still gets the root, with whatever was built before the exception.
        runtime_.log().error("Building \"" + source.name() + "\" failed: " + e.what());
    }
    return root;
}

Scene::BuildScope::BuildScope(Scene& scene) : scene_(scene) {
    ++scene_.buildDepth_;
}

Scene::BuildScope::~BuildScope() {
    // Nested scopes only count down; the one that takes the depth from 1 to 0 wakes the whole
    // batch.
    if (--scene_.buildDepth_ == 0) scene_.flushBuild();
}

void Scene::flushBuild() {
    std::vector<Component*> batch;
    // Swapped out first because an awake hook may instantiate a template, which fills and flushes
    // pendingWake_ again during this walk.
    batch.swap(pendingWake_);
    for (Component* c : batch) {
        if (c->removed_ || !c->object_->activeInHierarchy()) continue;
        if (!c->awoken_) wake(*c);
        // The awake hook may have disabled the component or deactivated its object, so both are
        // tested again.
        if (c->enabled_ && c->object_->activeInHierarchy()) enable(*c);
    }
}

SceneObject* Scene::find(std::string_view name, bool includeInactive) const {
    const auto visible = [&](const SceneObject& o) {
        return !o.destroyPending_ && (includeInactive || o.activeInHierarchy_);
    };
    // For "Hud/Panel/Ok" the root must be named "Hud", and its transform looks up "Panel/Ok".
    // Several roots may share a name, so a miss moves on to the next one.
    if (const auto slash = name.find('/'); slash != std::string_view::npos) {
        const std::string_view rootName = name.substr(0, slash);
        for (const auto& o : objects_) {
            if (o->transform().parent() || o->name() != rootName) continue;
            SceneObject* found = o->transform().find(name.substr(slash + 1));
            if (found && visible(*found)) return found;
        }
        return nullptr;
    }
    for (const auto& o : objects_) {
        if (o->name() == name && visible(*o)) return o.get();
    }
    return nullptr;
}

SceneObject* Scene::findWithTag(std::string_view tag) const {
    for (const auto& o : objects_) {
        if (o->tag() == tag && o->activeInHierarchy_ && !o->destroyPending_) return o.get();
    }
    return nullptr;
}

std::vector<SceneObject*> Scene::findAllWithTag(std::string_view tag) const {
    std::vector<SceneObject*> found;
    for (const auto& o : objects_) {
        if (o->tag() == tag && o->activeInHierarchy_ && !o->destroyPending_)
            found.push_back(o.get());
    }
    return found;
}

void Scene::componentAttached(Component& c) {
    structureChanged();
    if (building()) {
        pendingWake_.push_back(&c);
        return;
    }
    if (!c.object_->activeInHierarchy()) return;
    wake(c);
    if (c.enabled_ && !c.removed_ && c.object_->activeInHierarchy()) enable(c);
}

void Scene::wake(Component& c) {
    if (c.awoken_) return;
    // Set before the hook runs, so a call that leads back here cannot wake the component twice.
    c.awoken_ = true;
    guarded(c, "awake", [&] { c.awake(); });
}

void Scene::enable(Component& c) {
    if (c.enableNotified_ || c.removed_) return;
    c.enableNotified_ = true;
    guarded(c, "onEnable", [&] { c.onEnable(); });
    // started_ stays set across a disable, so enabling again does not run start a second time.
    if (!c.started_ && !c.startQueued_) {
        c.startQueued_ = true;
        pendingStart_.push_back(&c);
    }
}

void Scene::disable(Component& c) {
    // Pairs the hooks: a component that has had no onEnable since its last onDisable gets no
    // onDisable.
    if (!c.enableNotified_) return;
    c.enableNotified_ = false;
    guarded(c, "onDisable", [&] { c.onDisable(); });
}

void Scene::retire(Component& c) {
    if (c.removed_) return;
    disable(c);
    if (c.awoken_) guarded(c, "onDestroy", [&] { c.onDestroy(); });
    c.removed_ = true;
    structureChanged();
    // Cancelled after the teardown hooks, so delayed calls and sequences started by those hooks
    // are stopped too.
    runtime_.scheduler().cancelAll(c);
    runtime_.sequences().stopAll(c);
    // Both queues hold raw pointers, so the component must leave them before its owner frees it.
    std::erase(pendingStart_, &c);
    std::erase(pendingWake_, &c);
}

void Scene::queueDestroy(SceneObject& root) {
    if (root.destroyPending_) return;
    std::vector<SceneObject*> subtree;
    collectSubtree(root, subtree);
    // Marking the whole subtree hides it from lookups at once, though it stays alive until
    // processDestroys.
    for (SceneObject* o : subtree)
        o->destroyPending_ = true;
    structureChanged();
    // Only the root is queued. processDestroys collects the subtree again, so children attached in
    // the meantime go with it.
    destroyQueue_.push_back(&root);
}

void Scene::queueDestroy(Component& c) {
    if (c.removed_) return;
    // A duplicate entry would still point at the component after processDestroys had freed it
    // through the first.
    if (std::find(componentDestroyQueue_.begin(), componentDestroyQueue_.end(), &c) ==
        componentDestroyQueue_.end()) {
        componentDestroyQueue_.push_back(&c);
    }
}

void Scene::fixedUpdate() {
    forEachRunning([&](Component& c) { guarded(c, "fixedUpdate", [&] { c.fixedUpdate(); }); });
}

void Scene::stepSystems(float dt) {
    for (std::size_t i = 0; i < systems_.size(); ++i)
        systems_[i]->step(dt);
}

void Scene::startPending() {
    // A start hook may add components that need starting themselves. Each round handles one such
    // generation, and after 64 rounds the rest stay queued for the next call.
    for (int round = 0; round < kMaxRounds && !pendingStart_.empty(); ++round) {
        std::vector<Component*> batch;
        batch.swap(pendingStart_);
        for (Component* c : batch) {
            c->startQueued_ = false;
            // A component disabled while waiting is skipped; with startQueued_ cleared, enabling
            // it later queues it again.
            if (c->started_ || c->removed_ || !c->isActiveAndEnabled()) continue;
            c->started_ = true;
            guarded(*c, "start", [&] { c->start(); });
        }
    }
}

void Scene::update() {
    forEachRunning([&](Component& c) { guarded(c, "update", [&] { c.update(); }); });
}

void Scene::lateUpdate() {
    forEachRunning([&](Component& c) { guarded(c, "lateUpdate", [&] { c.lateUpdate(); }); });
}

void Scene::processDestroys() {
    for (int round = 0; round < kMaxRounds; ++round) {
        if (destroyQueue_.empty() && componentDestroyQueue_.empty()) break;
        std::vector<Component*> components;
        // Components go before objects, because freeing an object first would leave a queued
        // pointer to its component dangling.
        components.swap(componentDestroyQueue_);
        for (Component* c : components) {
            if (c->removed_) continue;
            SceneObject& owner = *c->object_;
            retire(*c);
            std::erase_if(owner.components_, [&](const auto& p) { return p.get() == c; });
        }

        std::vector<SceneObject*> roots;
        roots.swap(destroyQueue_);
        std::vector<SceneObject*> doomed;
        for (SceneObject* root : roots) {
            // Already torn down as part of another root's subtree in this batch.
            if (root->retired_) continue;
            std::vector<SceneObject*> subtree;
            collectSubtree(*root, subtree);
            for (SceneObject* o : subtree) {
                // The size is read on each pass, so a component added by a teardown hook is
                // retired as well.
                for (std::size_t i = 0; i < o->components_.size(); ++i)
                    retire(*o->components_[i]);
                o->retired_ = true;
            }
            // Unlinks the root so that a surviving parent keeps no pointer to freed memory.
            if (SceneObject* parent = root->transform().parent()) {
                std::erase(parent->transform().children_, root);
                root->transform().parent_ = nullptr;
            }
            doomed.insert(doomed.end(), subtree.begin(), subtree.end());
        }
        if (doomed.empty()) continue;
        const std::unordered_set<SceneObject*> gone(doomed.begin(), doomed.end());
        // Memory is freed only after the hooks of the whole batch have run, so those hooks can
        // still reach other doomed objects.
        std::erase_if(objects_, [&](const auto& o) { return gone.contains(o.get()); });
        structureChanged();
    }
}

void Scene::destroyAll() {
    // Teardown hooks may create new objects, so this repeats until none remain or the round limit
    // is reached.
    for (int round = 0; round < kMaxRounds && !objects_.empty(); ++round) {
        for (const auto& o : objects_) {
            if (!o->transform().parent()) queueDestroy(*o);
        }
        processDestroys();
    }
}

// The target must be a different scene, since this appends to its list while walking its own.
// Objects keep their addresses, so pointers to them stay valid.
void Scene::moveTo(SceneObject& root, Scene& target) {
    std::vector<SceneObject*> subtree;
    collectSubtree(root, subtree);
    const std::unordered_set<SceneObject*> moving(subtree.begin(), subtree.end());
    for (auto& o : objects_) {
        if (!moving.contains(o.get())) continue;
        o->scene_ = &target;
        for (const auto& c : o->components_) {
            // A start still waiting moves along with its component, so the new scene runs it.
            if (std::erase(pendingStart_, c.get()) > 0) target.pendingStart_.push_back(c.get());
        }
        target.objects_.push_back(std::move(o));
    }
    // Moving the owning pointers out left null entries, which other walks over the list would
    // dereference.
    std::erase_if(objects_, [](const auto& o) { return o == nullptr; });
    structureChanged();
    target.structureChanged();
}

}  // namespace engine
