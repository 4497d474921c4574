// The main flow's levels as a headless run tells them: the start, checkpoints, falls, the win
// and lose signals, a race's finishes and the result with its reward, cash and time.
#pragma once

#include <map>
#include <set>
#include <utility>

#include "app/report/PlayReporter.h"

namespace app::report {

class MainFlowReporter : public PlayReporter {
public:
    using PlayReporter::PlayReporter;

    bool resultTold() const override { return levelOver_; }

private:
    void watchLevel(engine::Runtime& runtime) override;
    void startLevel();
    void watchCar(engine::Runtime& runtime);
    void watchFalls();
    void watchCheckpoints();
    void watchRace();
    void reportRaceEnd();
    void watchResults(engine::Runtime& runtime);

    // A level is told apart by the scene load that brought it: a new manager often takes the
    // address of the one before it, a load number never comes back.
    int levelLoad_ = -1;
    bool levelOver_ = false;
    bool sawWinBar_ = false;
    bool sawLoseBar_ = false;
    bool lostTarget_ = false;
    int lives_ = -1;
    std::set<const engine::SceneObject*> checkpointsPassed_;
    std::size_t raceFinishesSeen_ = 0;
    // Falls and rescues of each rival told so far.
    std::map<const engine::SceneObject*, std::pair<int, int>> rivalMishaps_;
    engine::Ref<engine::SceneObject> startedCar_;
};

}  // namespace app::report
