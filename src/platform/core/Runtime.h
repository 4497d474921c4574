// The game loop: owns the clock, the scenes, delayed calls, sequences and the engine services,
// and runs every frame in one fixed order:
//   input and UI events -> physics steps (physics-step hooks, simulation, contact hooks) ->
//   start of new components -> frame hooks -> due delayed calls and sequences ->
//   after-frame hooks -> render -> end-of-frame destroys and scene load.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/AssetRegistry.h"
#include "platform/core/Clock.h"
#include "platform/core/MainThreadQueue.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneRegistry.h"
#include "platform/core/Scheduler.h"
#include "platform/core/Sequence.h"

namespace engine {

class Log;
class PreferenceStore;
class Runtime;

// An engine service that outlives scenes (input, renderer, audio, SDK stand-ins).
class RuntimeService {
public:
    virtual ~RuntimeService() = default;
    virtual void beginFrame(Runtime& runtime) { (void)runtime; }  // input and UI events
    virtual void render(Runtime& runtime) { (void)runtime; }
};

class Runtime {
public:
    static constexpr double kDefaultFrameTime = 1.0 / 60.0;  // headless frames repeat exactly
    static constexpr int kMaxPhysicsStepsPerFrame = 16;

    Runtime(SceneRegistry scenes, PreferenceStore& prefs, Log& log);
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;
    ~Runtime();

    Clock& clock() { return clock_; }
    const Clock& clock() const { return clock_; }
    Log& log() const { return log_; }
    PreferenceStore& prefs() const { return prefs_; }
    AssetRegistry& assets() { return assets_; }
    Scheduler& scheduler() { return scheduler_; }
    SequenceRunner& sequences() { return sequences_; }
    MainThreadQueue& mainThread() { return mainThread_; }
    Random& random() { return random_; }
    const SceneRegistry& sceneRegistry() const { return scenes_; }

    Scene& activeScene() { return *active_; }
    const std::string& activeSceneName() const { return active_->name(); }
    // Holds the objects that survive scene loads.
    Scene& persistentScene() { return *persistent_; }
    // Finds in the active scene, then among the survivors.
    SceneObject* find(std::string_view name, bool includeInactive = false) const;

    // Takes effect at the end of the frame; an unknown name is logged and ignored.
    void loadScene(std::string_view name);
    // For start-up: loads before the first frame.
    bool loadSceneNow(std::string_view name);
    std::optional<std::string> pendingSceneLoad() const { return pendingLoad_; }
    int scenesLoaded() const { return scenesLoaded_; }
    void keepAcrossLoads(SceneObject& root);

    void frame(double realDelta = kDefaultFrameTime);
    void run(int frames, double realDelta = kDefaultFrameTime);

    void quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    template <class T>
    T& addService(std::unique_ptr<T> service) {
        T& ref = *service;
        services_.push_back(std::move(service));
        return ref;
    }
    template <class T>
    T* service() const {
        for (const auto& s : services_) {
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        }
        return nullptr;
    }

private:
    template <class Phase>
    void eachScene(Phase phase);
    void physicsSteps();
    void finishLoad();

    SceneRegistry scenes_;
    PreferenceStore& prefs_;
    Log& log_;
    Clock clock_;
    AssetRegistry assets_;
    MainThreadQueue mainThread_;
    Random random_;
    Scheduler scheduler_;
    SequenceRunner sequences_;
    std::vector<std::unique_ptr<RuntimeService>> services_;
    std::unique_ptr<Scene> persistent_;
    std::unique_ptr<Scene> active_;
    std::optional<std::string> pendingLoad_;
    double physicsAccumulator_ = 0.0;
    int scenesLoaded_ = 0;
    bool quitRequested_ = false;
};

}  // namespace engine
