#include "gameplay/ghost/GhostRun.h"

#include <cstdio>

#include "gameplay/ghost/GhostCar.h"
#include "gameplay/ghost/GhostCodec.h"
#include "gameplay/ghost/GhostRecorder.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/prefs/PreferenceStore.h"
#include "store/Keys.h"

namespace game {

namespace {

std::string seconds(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f s", static_cast<double>(value));
    return text;
}

}  // namespace

std::string mainFlowGhostKey(int gameMode, int level) {
    // Career, challenge, bus and parking levels: a course run alone against the clock.
    if (gameMode < 2 || gameMode > 5 || level < 1) return {};
    return keys::family("GhostMode", gameMode, "Level", level);
}

std::string garageFlowGhostKey(int mode, int level) {
    // Only the garage flow's first two modes place a level.
    if (mode < 1 || mode > 2 || level < 1) return {};
    return keys::family("GarageGhostMode", mode, "Level", level);
}

std::optional<GhostTrack> storedGhost(const engine::PreferenceStore& prefs, std::string_view key) {
    if (key.empty()) return std::nullopt;
    const std::string text = prefs.getString(key);
    if (text.empty()) return std::nullopt;
    return ghostFromText(text);
}

bool keepGhostIfFaster(engine::PreferenceStore& prefs, std::string_view key,
                       const GhostTrack& run) {
    if (key.empty() || run.size() < 2 || !(run.runTime > 0.0f)) return false;
    // A stored ghost that does not read counts as none, so a good run replaces it.
    if (const auto best = storedGhost(prefs, key); best && best->runTime <= run.runTime)
        return false;
    prefs.setString(key, ghostToText(run));
    return true;
}

GhostRun& GhostRun::of(engine::SceneObject& manager) {
    if (auto* run = manager.get<GhostRun>()) return *run;
    return manager.add<GhostRun>();
}

void GhostRun::begin(engine::SceneObject& car, std::string key) {
    if (engine::SceneObject* old = ghost_.get()) old->destroy();
    ghost_ = nullptr;
    if (GhostRecorder* old = recorder_.get()) old->object().destroy(*old);
    key_ = std::move(key);
    running_ = !key_.empty();
    if (!running_) return;
    recorder_ = &car.add<GhostRecorder>();

    auto best = storedGhost(prefs(), key_);
    if (!best) {
        if (!prefs().getString(key_).empty()) log().warning("ghost: the stored run is unreadable");
        return;
    }
    engine::SceneObject& ghost = scene().create(std::string(kGhostName));
    const float time = best->runTime;
    ghost.add<GhostCar>().drive(std::move(*best), car);
    ghost_ = &ghost;
    log().debug("ghost: racing the best run of " + seconds(time));
}

void GhostRun::finish(bool won, float runTime) {
    if (!running_) return;
    running_ = false;
    // Out of sight at once; it goes with the scene.
    if (engine::SceneObject* ghost = ghost_.get()) ghost->setActive(false);
    GhostRecorder* recorder = recorder_.get();
    if (!recorder) return;
    lastRun_ = recorder->stop();
    // Without a clock on screen the recording's own length is the run's time.
    lastRun_.runTime = runTime > 0.0f ? runTime : lastRun_.duration();
    if (won && !recorder->overflowed() && keepGhostIfFaster(prefs(), key_, lastRun_))
        log().debug("ghost: kept a best run of " + seconds(lastRun_.runTime));
}

GhostCar* GhostRun::ghost() const {
    engine::SceneObject* ghost = ghost_.get();
    return ghost ? ghost->get<GhostCar>() : nullptr;
}

}  // namespace game
