/*
 * Drives the scenes, services and timed work through each frame and swaps the active scene at its
 * end. A load request only records a name in pendingLoad_; finishLoad later tears down the old
 * scene and builds the new one from the registry. The persistent scene goes through the same
 * phases, ahead of the active one, and stays in place across loads.
 */
#include "platform/core/Runtime.h"

#include <exception>

#include "platform/core/Log.h"

namespace engine {

Runtime::Runtime(SceneRegistry scenes, PreferenceStore& prefs, Log& log)
    : scenes_(std::move(scenes)),
      prefs_(prefs),
      log_(log),
      assets_(log),
      scheduler_(clock_, log),
      sequences_(clock_, log),
      persistent_(std::make_unique<Scene>(*this, "DontDestroyOnLoad")),
      active_(std::make_unique<Scene>(*this, "")) {}

Runtime::~Runtime() {
    // Scenes go first: their components' teardown still reaches the scheduler and services.
    active_->destroyAll();
    persistent_->destroyAll();
    active_.reset();
    persistent_.reset();
}

SceneObject* Runtime::find(std::string_view name, bool includeInactive) const {
    if (SceneObject* found = active_->find(name, includeInactive)) return found;
    return persistent_->find(name, includeInactive);
}

template <class Phase>
void Runtime::eachScene(Phase phase) {
    phase(*persistent_);
    phase(*active_);
}

void Runtime::loadScene(std::string_view name) {
    if (!scenes_.contains(name)) {
        log_.error("Scene \"" + std::string(name) + "\" cannot be loaded: no such scene");
        return;
    }
    pendingLoad_ = std::string(name);
}

bool Runtime::loadSceneNow(std::string_view name) {
    loadScene(name);
    if (!pendingLoad_) return false;
    finishLoad();
    return true;
}

void Runtime::keepAcrossLoads(SceneObject& root) {
    if (&root.scene() == persistent_.get()) return;
    // moveTo does not unlink the object from a parent, so moving a child would leave the two in
    // different scenes.
    if (root.transform().parent()) {
        log_.warning("Only root objects survive scene loads: \"" + root.name() + "\"");
        return;
    }
    root.scene().moveTo(root, *persistent_);
}

void Runtime::physicsSteps() {
    physicsAccumulator_ += clock_.deltaTime();
    int steps = 0;
    while (physicsAccumulator_ >= Clock::kFixedDeltaTime && steps < kMaxPhysicsStepsPerFrame) {
        clock_.setInFixedStep(true);
        eachScene([](Scene& s) { s.fixedUpdate(); });
        eachScene([](Scene& s) { s.stepSystems(Clock::kFixedDeltaTime); });
        clock_.setInFixedStep(false);
        physicsAccumulator_ -= Clock::kFixedDeltaTime;
        ++steps;
    }
    // Reaching the cap drops the leftover time, so a long stall slows the simulation instead of
    // burdening the following frames.
    if (steps == kMaxPhysicsStepsPerFrame) physicsAccumulator_ = 0.0;
}

void Runtime::frame(double realDelta) {
    clock_.beginFrame(realDelta);
    mainThread_.drain();
    for (const auto& s : services_)
        s->beginFrame(*this);
    physicsSteps();
    eachScene([](Scene& s) { s.startPending(); });
    eachScene([](Scene& s) { s.update(); });
    scheduler_.runDue();
    sequences_.runDue();
    eachScene([](Scene& s) { s.lateUpdate(); });
    for (const auto& s : services_)
        s->render(*this);
    // Objects queued for destruction during the frame stay alive until here. The load comes last
    // because it replaces active_, which the phases above use.
    eachScene([](Scene& s) { s.processDestroys(); });
    if (pendingLoad_) finishLoad();
}

void Runtime::run(int frames, double realDelta) {
    for (int i = 0; i < frames && !quitRequested_; ++i)
        frame(realDelta);
}

void Runtime::finishLoad() {
    // Copied and cleared first, so a load requested during teardown or building stays pending for
    // a later frame.
    const std::string name = *pendingLoad_;
    pendingLoad_.reset();
    active_->destroyAll();
    active_ = std::make_unique<Scene>(*this, name);
    physicsAccumulator_ = 0.0;
    ++scenesLoaded_;
    try {
        // The scope closes with the try block, so components wake once the builder has finished,
        // or has thrown partway.
        Scene::BuildScope scope(*active_);
        (*scenes_.find(name))(*active_);
    } catch (const std::exception& e) {
        log_.error("Building scene \"" + name + "\" failed: " + e.what());
    }
}

}  // namespace engine
