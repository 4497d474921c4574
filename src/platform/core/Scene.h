// One loaded scene: its objects in creation order, its per-scene systems (physics, ...), and
// the lifecycle bookkeeping the runtime drives each frame.
#pragma once

#include <cstdint>
#include <exception>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/SceneObject.h"
#include "platform/core/Template.h"

namespace engine {

class Runtime;
class Scene;

// A service that lives and dies with one scene, created on first use: scene.system<T>().
class SceneSystem {
public:
    virtual ~SceneSystem() = default;
    // Called once per physics step, after the components' physics-step hooks.
    virtual void step(float dt) { (void)dt; }
};

class Scene {
public:
    Scene(Runtime& runtime, std::string name);
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    const std::string& name() const { return name_; }
    Runtime& runtime() const { return runtime_; }

    SceneObject& create(std::string name, SceneObject* parent = nullptr);
    SceneObject& instantiate(const Template& source, const glm::vec3& position,
                             const glm::quat& rotation, SceneObject* parent = nullptr);

    // While a build scope is open, new components wait to wake until it closes, so a builder
    // can set their fields first (as a scene file would).
    class BuildScope {
    public:
        explicit BuildScope(Scene& scene);
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;
        ~BuildScope();

    private:
        Scene& scene_;
    };
    bool building() const { return buildDepth_ > 0; }

    // By name, or by a path "Root/Child/Grandchild". Only shown objects unless asked.
    SceneObject* find(std::string_view name, bool includeInactive = false) const;
    SceneObject* findWithTag(std::string_view tag) const;
    std::vector<SceneObject*> findAllWithTag(std::string_view tag) const;
    template <class T>
    T* findComponent(bool includeInactive = false) const {
        const std::vector<void*>& found = search<T>(includeInactive);
        return found.empty() ? nullptr : static_cast<T*>(found.front());
    }
    template <class T>
    std::vector<T*> findComponents(bool includeInactive = false) const {
        const std::vector<void*>& found = search<T>(includeInactive);
        std::vector<T*> typed;
        typed.reserve(found.size());
        for (void* t : found)
            typed.push_back(static_cast<T*>(t));
        return typed;
    }
    const std::vector<std::unique_ptr<SceneObject>>& objects() const { return objects_; }
    std::size_t objectCount() const { return objects_.size(); }

    template <class T>
    T& system() {
        for (const auto& s : systems_) {
            if (auto* t = dynamic_cast<T*>(s.get())) return *t;
        }
        auto made = std::make_unique<T>(*this);
        T& ref = *made;
        systems_.push_back(std::move(made));
        return ref;
    }
    template <class T>
    T* findSystem() const {
        for (const auto& s : systems_) {
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        }
        return nullptr;
    }

    // Frame phases, driven by the runtime.
    void fixedUpdate();
    void stepSystems(float dt);
    void startPending();
    void update();
    void lateUpdate();
    void processDestroys();
    // Ends every object (with their hooks), as when the scene is unloaded.
    void destroyAll();

    // Moving a root object and its subtree to another scene (objects that survive loads).
    void moveTo(SceneObject& root, Scene& target);

private:
    friend class SceneObject;
    friend class Component;

    template <class Hook>
    void forEachRunning(Hook hook);
    // One faulty component must not stop the game: log and go on.
    template <class Hook>
    void guarded(Component& c, const char* what, Hook hook) {
        try {
            hook();
        } catch (const std::exception& e) {
            logHookFailure(c, what, e.what());
        } catch (...) {
            logHookFailure(c, what, "unknown exception");
        }
    }
    void logHookFailure(const Component& c, const char* what, const char* message);

    void componentAttached(Component& c);
    void wake(Component& c);
    void enable(Component& c);
    void disable(Component& c);
    void retire(Component& c);
    void queueDestroy(SceneObject& root);
    void queueDestroy(Component& c);
    void flushBuild();

    Runtime& runtime_;
    std::string name_;
    // Systems outlive the objects: colliders leave the physics world in their hooks.
    std::vector<std::unique_ptr<SceneSystem>> systems_;
    std::vector<std::unique_ptr<SceneObject>> objects_;
    // Whenever an object or component comes or goes, or an object is shown or hidden, the
    // searches start afresh; between such changes they cost no walk over the scene.
    void structureChanged() { ++structure_; }
    // The last result of each search, by component type and whether hidden objects count.
    struct Search {
        std::uint64_t structure = 0;
        std::vector<void*> found;  // T*, in object order
    };
    template <class T>
    const std::vector<void*>& search(bool includeInactive) const {
        Search& cached = searches_[{std::type_index(typeid(T)), includeInactive}];
        if (cached.structure != structure_) {
            cached.found.clear();
            for (const auto& o : objects_) {
                if (o->destroyPending_ || (!includeInactive && !o->activeInHierarchy_)) continue;
                for (T* t : o->getAll<T>())
                    cached.found.push_back(t);
            }
            cached.structure = structure_;
        }
        return cached.found;
    }
    std::uint64_t structure_ = 1;  // a fresh Search has never seen it
    mutable std::map<std::pair<std::type_index, bool>, Search> searches_;
    std::vector<Component*> pendingWake_;
    std::vector<Component*> pendingStart_;
    std::vector<SceneObject*> destroyQueue_;
    std::vector<Component*> componentDestroyQueue_;
    int buildDepth_ = 0;
};

}  // namespace engine
