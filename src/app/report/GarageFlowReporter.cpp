/*
 * Polls the garage flow's manager on every render and tells what differs from the last look. A new
 * scene load clears the memory and tells the start; after that come the autopilot, checkpoints and
 * the result, in that order. Once the result is told, the reporter stays silent until another
 * scene load.
 */
#include "app/report/GarageFlowReporter.h"

#include "app/report/ReportLines.h"
#include "gameplay/DriveHud.h"
#include "garageflow/GamePlayManager.h"
#include "garageflow/LevelSelection.h"
#include "platform/core/SceneObject.h"
#include "platform/prefs/PreferenceStore.h"
#include "store/Keys.h"

namespace app::report {

using game::garageflow::GamePlayManager;

void GarageFlowReporter::watchLevel(engine::Runtime& runtime) {
    const GamePlayManager* manager = GamePlayManager::instance;
    if (!manager) return;
    if (runtime.scenesLoaded() != levelLoad_) {
        levelLoad_ = runtime.scenesLoaded();
        startLevel(runtime);
    }
    if (levelOver_) return;
    watchDriver(manager->carRefSave.get());
    // The last checkpoint told is remembered by address, so staying at one prints a single line.
    const engine::SceneObject* checkpoint = GamePlayManager::checkpointTransform.get();
    if (checkpoint && checkpoint != checkpoint_) {
        checkpoint_ = checkpoint;
        // The respawn point sits under the checkpoint it belongs to.
        const engine::SceneObject* parent = checkpoint->transform().parent();
        tell(checkpointLine((parent ? parent : checkpoint)->name()));
    }
    watchResult(runtime);
}

// Needs a live manager; watchLevel has checked it before calling.
void GarageFlowReporter::startLevel(engine::Runtime& runtime) {
    const GamePlayManager& manager = *GamePlayManager::instance;
    checkpoint_ = nullptr;
    levelOver_ = false;
    const engine::SceneObject* car = manager.carRefSave.get();
    // A car that is not there yet gives an empty name, and the line then leaves the car out.
    const std::string carName = car ? car->name() : std::string();
    if (runtime.prefs().getInt(game::keys::gameDemoCheck) == 0) {
        tell(guidedStartLine(carName));
    } else {
        tell(startLine(game::garageflow::LevelSelection::modeValue, manager.currentLevel, carName));
    }
}

// A win takes precedence if both flags are set. Setting `levelOver_` keeps the result from being
// told again on the next render.
void GarageFlowReporter::watchResult(engine::Runtime& runtime) {
    const bool won = GamePlayManager::isLevelComplete;
    if (!won && !GamePlayManager::isLevelFailed) return;
    levelOver_ = true;
    const GamePlayManager& manager = *GamePlayManager::instance;
    tellResult(won, manager.lastReward, runtime.prefs().getInt(game::keys::TotalEarning),
               manager.driveHud.get());
}

}  // namespace app::report
