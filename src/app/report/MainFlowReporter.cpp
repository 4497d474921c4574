/*
 * Follows a main flow level by polling its manager, car, camera and panels once per render and
 * telling each change as a line. The members remember what was already told, and a new scene load
 * resets them. The start line waits until the car exists, since the manager can be there before
 * it. When a result panel shows, the race summary and the result are told and polling stops until
 * the next load.
 */
#include "app/report/MainFlowReporter.h"

#include <cmath>
#include <iomanip>
#include <sstream>
#include <vector>

#include "app/report/ReportLines.h"
#include "gameplay/DriveHud.h"
#include "gameplay/GameManager.h"
#include "gameplay/PlayerCar.h"
#include "gameplay/race/RaceStandings.h"
#include "gameplay/race/RacingDriver.h"
#include "menu/MenuManager.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/vehicle/FollowCamera.h"
#include "store/Keys.h"
#include "store/Progress.h"

namespace app::report {
namespace {

// A missing object counts as not shown, and so does one whose parent is switched off.
bool shown(const engine::Ref<engine::SceneObject>& o) {
    return o && o->activeInHierarchy();
}

// Walks the whole tree, parents before children, without looking at whether an object is active.
// watchCheckpoints depends on that, because a passed save point is a switched-off one.
void collectTagged(engine::SceneObject& root, const char* tag,
                   std::vector<engine::SceneObject*>& out) {
    if (root.compareTag(tag)) out.push_back(&root);
    for (engine::SceneObject* c : root.transform().children())
        collectTagged(*c, tag, out);
}

}  // namespace

void MainFlowReporter::watchLevel(engine::Runtime& runtime) {
    if (!game::GameManager::instance) return;
    if (runtime.scenesLoaded() != levelLoad_) {
        levelLoad_ = runtime.scenesLoaded();
        startLevel();
    }
    if (levelOver_) return;
    // The car comes first so that the start line precedes the level's other events. The results
    // come last because they close the level: a fall or finish seen in the same render is still
    // told before them.
    watchCar(runtime);
    watchFalls();
    watchCheckpoints();
    watchRace();
    watchResults(runtime);
}

void MainFlowReporter::startLevel() {
    levelOver_ = sawWinBar_ = sawLoseBar_ = lostTarget_ = false;
    // -1 means that no life count has been read yet, so the first reading is only stored and not
    // compared with the previous level's.
    lives_ = -1;
    checkpointsPassed_.clear();
    startedCar_ = nullptr;
    raceFinishesSeen_ = 0;
    rivalMishaps_.clear();
}

void MainFlowReporter::watchCar(engine::Runtime& runtime) {
    engine::SceneObject* car = game::GameManager::instance->playerCarfff.get();
    if (car && !startedCar_) {
        startedCar_ = car;
        const int gameMode = game::MenuManager::singleModeIntValue;
        const int index = runtime.prefs().getInt(game::currentLevelKey(gameMode));
        // The stored index is zero-based and the line counts from 1: a stored 4 is told as "level
        // 5".
        tell(startLine(gameMode, index + 1, car->name()));
    }
    watchDriver(car);
}

void MainFlowReporter::watchFalls() {
    game::GameManager& gm = *game::GameManager::instance;
    const int lives = game::PlayerCar::counterCheck;
    // Only a drop is a fall: going from 3 to 2 tells "2 lives left", while a rise is stored
    // silently.
    if (lives_ >= 0 && lives < lives_) tell(fallLine(lives));
    lives_ = lives;
    if (!gm.mainCamera) return;
    const auto* follow = gm.mainCamera->get<engine::FollowCamera>();
    // A car destroyed with the level is no fall.
    if (follow && startedCar_ && !follow->hasTarget() && !lostTarget_) {
        // The camera stays without a target on later renders, so this flag limits the line to one
        // per level.
        lostTarget_ = true;
        tell(lostCarLine());
    }
}

void MainFlowReporter::watchCheckpoints() {
    game::GameManager& gm = *game::GameManager::instance;
    if (!gm.gameplaylevelobjshide3) return;
    std::vector<engine::SceneObject*> saves;
    collectTagged(*gm.gameplaylevelobjshide3, "SavePoint", saves);
    for (engine::SceneObject* s : saves) {
        // A save point counts as passed once it is switched off. The set keeps it from being told
        // again on later renders.
        if (s->activeSelf() || checkpointsPassed_.contains(s)) continue;
        checkpointsPassed_.insert(s);
        tell(checkpointLine(s->name()));
    }
}

// Each car over the line as it crosses: "race: Rival2 finished 1st at 41.2 s"; and each fall
// or rescue of a rival.
void MainFlowReporter::watchRace() {
    const game::RaceStandings* standings = game::GameManager::instance->raceStandings.get();
    if (!standings) return;
    for (const game::RaceStandings::Entry& e : standings->entries()) {
        const auto* driver = e.car ? e.car->get<game::RacingDriver>() : nullptr;
        if (!driver) continue;
        // A rival seen for the first time starts at zero falls and zero rescues. The references
        // write the new counts back into the map; a jump of two between renders still gives one
        // line.
        auto& [falls, rescues] = rivalMishaps_[e.car.get()];
        if (driver->falls() > falls) tell(raceLine(e.name + " fell off the track"));
        if (driver->rescues() > rescues) tell(raceLine(e.name + " put back on the track"));
        falls = driver->falls();
        rescues = driver->rescues();
    }
    for (const game::RaceStandings::Entry* e : standings->order()) {
        // Finishes are told strictly by place: after one finish only place 2 matches, then place
        // 3. Two cars that finish between renders are both told in this pass if the order lists
        // them by place; otherwise the later one waits for the next render. A matching entry must
        // have a finish time, as it is dereferenced below.
        if (e->finishPlace != static_cast<int>(raceFinishesSeen_) + 1) continue;
        ++raceFinishesSeen_;
        std::ostringstream line;
        line << std::fixed << std::setprecision(1) << e->name << " finished "
             << game::RaceStandings::ordinal(e->finishPlace) << " at " << *e->finishTime << " s";
        tell(raceLine(line.str()));
    }
}

// The winner, and where the cars still on the road were when the race was decided.
void MainFlowReporter::reportRaceEnd() {
    const game::RaceStandings* standings = game::GameManager::instance->raceStandings.get();
    if (!standings) return;
    const auto order = standings->order();
    for (std::size_t i = 0; i < order.size(); ++i) {
        const game::RaceStandings::Entry& e = *order[i];
        // Zero means not finished. Finished cars are skipped but still count in the position: with
        // two ahead in the order, the next car is told as place 3.
        if (e.finishPlace) continue;
        // With a route of 500 m and progress of 430.4, the 69.6 m left are told as 70.
        const float left = standings->route().length() - e.progress;
        tell(raceLine(e.name + " still racing, " +
                      game::RaceStandings::ordinal(static_cast<int>(i) + 1) + ", " +
                      std::to_string(std::lround(left)) + " m to go"));
    }
    const game::RaceStandings::Entry* winner = standings->winner();
    tell(raceLine("winner " + (winner ? winner->name : std::string("none"))));
}

void MainFlowReporter::watchResults(engine::Runtime& runtime) {
    game::GameManager& gm = *game::GameManager::instance;
    if (!sawWinBar_ && shown(gm.winbarpanel)) {
        sawWinBar_ = true;
        tell(signalLine(Outcome::Win));
    }
    if (!sawLoseBar_ && shown(gm.losebarpanel)) {
        sawLoseBar_ = true;
        tell(signalLine(Outcome::Fail));
    }
    // Panels are picked by position, 4 for a win and 5 for a failure. A list too short to have one
    // counts as not shown.
    const auto panel = [&](std::size_t i) {
        return i < gm.gamePlayPanels.size() && shown(gm.gamePlayPanels[i]);
    };
    const bool won = panel(4);
    if (!won && !panel(5)) return;
    // Must come before the result so that a race's closing lines precede it; without standings it
    // tells nothing.
    reportRaceEnd();
    levelOver_ = true;
    tellResult(won, gm.lvlscore, runtime.prefs().getInt(game::keys::TotalCash), gm.driveHud.get());
}

}  // namespace app::report
