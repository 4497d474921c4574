// A level run against its ghost: records the player's car from the moment the player gets it,
// shows the stored best run of the level beside it, and on a win faster than that best keeps
// the new run as the level's ghost. One sits on each gameplay manager's object.
//
// Ghosts live in the preference store, one text value per level under keys of our own: the
// store already writes every value atomically and durably (a killed game keeps the old ghost or
// the new one, never half of one), tests run it in memory, and a ghost is only a few kilobytes.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "gameplay/ghost/GhostTrack.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class PreferenceStore;
}

namespace game {

class GhostCar;
class GhostRecorder;

// The store key of a level's ghost; empty for what has no ghost (free roam, races, the guided
// level). `level` is the number the player sees.
std::string mainFlowGhostKey(int gameMode, int level);
std::string garageFlowGhostKey(int mode, int level);

// The ghost stored under `key`; nothing when there is none or it does not read whole.
std::optional<GhostTrack> storedGhost(const engine::PreferenceStore& prefs, std::string_view key);
// Stores `run` under `key` unless the stored ghost is as fast or faster; true when it did.
bool keepGhostIfFaster(engine::PreferenceStore& prefs, std::string_view key, const GhostTrack& run);

class GhostRun : public engine::Component {
public:
    // The one on `manager`, made on first use.
    static GhostRun& of(engine::SceneObject& manager);

    // A run of `car` starts now: recording, and the level's ghost (if any) drives beside it.
    // A second begin (a new car for the player) starts over.
    void begin(engine::SceneObject& car, std::string key);
    // The run is over: the ghost leaves, and a win of `runTime` seconds may become the new one.
    void finish(bool won, float runTime);

    bool running() const { return running_; }
    // The ghost of this run (hidden once the run is over); nullptr when the level had none.
    GhostCar* ghost() const;
    // The recording of the run that ended last.
    const GhostTrack& lastRun() const { return lastRun_; }

    // The name of the ghost's object in the scene.
    static constexpr std::string_view kGhostName = "Ghost";

private:
    std::string key_;
    engine::Ref<GhostRecorder> recorder_;
    engine::Ref<engine::SceneObject> ghost_;
    GhostTrack lastRun_;
    bool running_ = false;
};

}  // namespace game
