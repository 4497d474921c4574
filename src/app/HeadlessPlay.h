// Reports a headless run as it happens, one line per scene change, ad shown and game event.
// For a single level it also hands the car to the autopilot if asked and marks the run
// finished when a result panel shows.
#pragma once

#include <iosfwd>
#include <map>
#include <set>
#include <string>

#include "platform/core/Runtime.h"

namespace game {
class DriveHud;
}

namespace app {

class HeadlessPlay : public engine::RuntimeService {
public:
    HeadlessPlay(std::ostream& out, bool autopilot) : out_(out), autopilot_(autopilot) {}

    // Writes the mode and level where the menu would, before "GamePlay" is loaded.
    static void prepare(engine::PreferenceStore& prefs, int mode, int levelNumber);

    // "time: 0:42.3 (42.37 s)": the run's clock as the level showed it, for the medal tool;
    // empty when the level had no clock.
    static std::string timeLine(const game::DriveHud* hud);

    void render(engine::Runtime& runtime) override;
    bool finished() const { return finished_; }
    bool won() const { return won_; }

private:
    void watchScene(engine::Runtime& runtime);
    void watchAds(engine::Runtime& runtime);
    void startLevel();
    void watchCar(engine::Runtime& runtime);
    void watchLevel(engine::Runtime& runtime);
    void watchResults(engine::Runtime& runtime);
    void watchAnalytics(engine::Runtime& runtime);
    void watchGarageFlow(engine::Runtime& runtime);
    void watchRace();
    void reportRaceEnd();

    std::ostream& out_;
    bool autopilot_;
    std::string scene_;
    std::string shownAd_;
    std::string banners_;
    // A level is told apart by the scene load that brought it: a new manager often takes the
    // address of the one before it, a load number never comes back.
    int levelLoad_ = -1;
    bool levelOver_ = false;
    bool finished_ = false;
    bool won_ = false;
    bool announcedStart_ = false;
    bool sawWinBar_ = false;
    bool sawLoseBar_ = false;
    bool lostTarget_ = false;
    int lives_ = -1;
    std::size_t analyticsSeen_ = 0;
    std::set<const engine::SceneObject*> checkpointsPassed_;
    std::size_t raceFinishesSeen_ = 0;
    // Falls and rescues of each rival told so far.
    std::map<const engine::SceneObject*, std::pair<int, int>> rivalMishaps_;
    // The garage flow's level on show, and what has been told of it.
    int garageLevelLoad_ = -1;
    const engine::SceneObject* garageCheckpoint_ = nullptr;
    bool garageOver_ = false;
    engine::Ref<engine::SceneObject> drivenCar_;
};

}  // namespace app
