/*
 * Turns the state of a running game into lines of text. On each `render` call the watchers compare
 * what the runtime, its services and the current managers show with what was told last, and write
 * the differences. A new scene load number clears the memory of the level before the car, level,
 * race and result watchers run, and a result panel silences those four until the next load. The
 * scene, ad, analytics and garage watchers do not need the main game's manager, so they run before
 * it is looked up.
 */
#include "app/HeadlessPlay.h"

#include <cmath>
#include <iomanip>
#include <ostream>
#include <sstream>

#include "gameplay/AssetPaths.h"
#include "gameplay/DriveHud.h"
#include "gameplay/GameManager.h"
#include "gameplay/PlayerCar.h"
#include "gameplay/race/RaceStandings.h"
#include "gameplay/race/RacingDriver.h"
#include "garageflow/GamePlayManager.h"
#include "garageflow/LevelSelection.h"
#include "menu/MenuManager.h"
#include "platform/ads/HouseAdsSdk.h"
#include "platform/ads/SecondNetworkHouseAds.h"
#include "platform/analytics/LocalAnalytics.h"
#include "platform/assets/DataTemplate.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/vehicle/Autopilot.h"
#include "platform/vehicle/FollowCamera.h"
#include "store/Keys.h"
#include "store/Progress.h"

namespace app {
namespace {

// An empty reference counts as not shown, so panels a scene does not have need no test by the
// caller.
bool shown(const engine::Ref<engine::SceneObject>& o) {
    return o && o->activeInHierarchy();
}

// Depth first, with the root itself included, and appended to whatever `out` already holds.
// Inactive objects are collected too, because `watchLevel` looks for save points that are switched
// off.
void collectTagged(engine::SceneObject& root, const char* tag,
                   std::vector<engine::SceneObject*>& out) {
    if (root.compareTag(tag)) out.push_back(&root);
    for (engine::SceneObject* c : root.transform().children())
        collectTagged(*c, tag, out);
}

// Parking alone gets slower speeds and a stop at the last route point; other modes keep the
// defaults of `Tuning`.
engine::RouteFollower::Tuning tuningFor(int gameMode) {
    engine::RouteFollower::Tuning t;
    if (gameMode == game::mode::Parking) {
        t.cruiseSpeed = 9.0f;
        t.cornerSpeed = 6.0f;
        t.stopAtEnd = true;
    }
    return t;
}

}  // namespace

// A null clock gives an empty string, so callers stream the result without testing it.
std::string HeadlessPlay::timeLine(const game::DriveHud* hud) {
    if (!hud) return {};
    std::ostringstream line;
    line << std::fixed << std::setprecision(2)
         << "time: " << game::DriveHud::timeLine(hud->elapsed()) << " (" << hud->elapsed()
         << " s)\n";
    return line.str();
}

// Levels count from 1 here and from 0 in the store: level 3 is stored as 2. A mode without a key
// sets the mode value only.
void HeadlessPlay::prepare(engine::PreferenceStore& prefs, int mode, int levelNumber) {
    game::MenuManager::singleModeIntValue = mode;
    const std::string_view key = game::currentLevelKey(mode);
    if (!key.empty()) prefs.setInt(key, levelNumber - 1);
}

void HeadlessPlay::render(engine::Runtime& runtime) {
    watchScene(runtime);
    watchAds(runtime);
    watchAnalytics(runtime);
    watchGarageFlow(runtime);
    if (!game::GameManager::instance) return;
    // The reset has to come before the watchers below, or they would compare the new level with
    // the lives, car and rivals of the old one.
    if (runtime.scenesLoaded() != levelLoad_) {
        levelLoad_ = runtime.scenesLoaded();
        startLevel();
    }
    // The result panel stays up for many frames; this return keeps its lines from being written
    // again on each of them.
    if (levelOver_) return;
    watchCar(runtime);
    watchLevel(runtime);
    watchRace();
    // Results come last, so a car that crosses the line in the deciding frame is reported as
    // finished before the race is summed up.
    watchResults(runtime);
}

void HeadlessPlay::watchGarageFlow(engine::Runtime& runtime) {
    using game::garageflow::GamePlayManager;
    const GamePlayManager* manager = GamePlayManager::instance;
    if (!manager) return;
    // The garage flow keeps its own load number and its own over flag, since its manager is a
    // different one and `startLevel` does not touch them.
    if (runtime.scenesLoaded() != garageLevelLoad_) {
        garageLevelLoad_ = runtime.scenesLoaded();
        garageCheckpoint_ = nullptr;
        garageOver_ = false;
        out_ << "start: ";
        // While this key is 0 the guided level is being played, so the chosen mode and level are
        // not printed.
        if (runtime.prefs().getInt(game::keys::gameDemoCheck) == 0) {
            out_ << "the guided first level";
        } else {
            out_ << "mode " << game::garageflow::LevelSelection::modeValue << ", level "
                 << manager->currentLevel;
        }
        if (const engine::SceneObject* car = manager->carRefSave.get())
            out_ << ", car " << car->name();
        out_ << '\n';
    }
    if (garageOver_) return;
    const engine::SceneObject* checkpoint = GamePlayManager::checkpointTransform.get();
    // Only a change to another checkpoint is told. A cleared reference is passed over and the last
    // one stays remembered, so the same checkpoint coming back adds no line.
    if (checkpoint && checkpoint != garageCheckpoint_) {
        garageCheckpoint_ = checkpoint;
        out_ << "checkpoint\n";
    }
    // Completion is tested first and wins if both flags are set.
    if (GamePlayManager::isLevelComplete) {
        garageOver_ = true;
        out_ << "result: complete\ncash: " << runtime.prefs().getInt(game::keys::TotalEarning)
             << '\n'
             << timeLine(manager->driveHud.get());
    } else if (GamePlayManager::isLevelFailed) {
        garageOver_ = true;
        out_ << "result: fail\n" << timeLine(manager->driveHud.get());
    }
}

void HeadlessPlay::startLevel() {
    levelOver_ = sawWinBar_ = sawLoseBar_ = lostTarget_ = false;
    // -1 means no count has been seen yet, so the first reading of a level is never taken for a
    // fall.
    lives_ = -1;
    checkpointsPassed_.clear();
    drivenCar_ = nullptr;
    raceFinishesSeen_ = 0;
    // The entries are keyed by address, which a car of the next level may reuse, so old counts
    // must not survive the load.
    rivalMishaps_.clear();
}

void HeadlessPlay::watchScene(engine::Runtime& runtime) {
    const std::string& name = runtime.activeScene().name();
    if (name == scene_) return;
    scene_ = name;
    out_ << "scene: " << name << '\n';
}

void HeadlessPlay::watchAds(engine::Runtime& runtime) {
    std::string shown;
    if (const auto* sdk = runtime.service<engine::HouseAdsSdk>()) {
        // An ad of this service takes precedence; the second network is asked only when `shown` is
        // still empty.
        if (const auto ad = sdk->shownAd())
            shown = (ad->rewarded ? "rewarded video: " : "full-screen ad: ") + ad->card.name;
        std::string banners;
        for (const auto& banner : sdk->visibleBanners())
            banners += banner.size == engine::AdSize::Banner ? " small" : " rectangle";
        // The text itself is the memory: going from " small" to " small rectangle" writes a line,
        // an unchanged set writes none. As it starts out empty, "none" is written only after some
        // banner has been up.
        if (banners != banners_) {
            banners_ = banners;
            out_ << "banners shown:" << (banners.empty() ? std::string(" none") : banners) << '\n';
        }
    }
    if (const auto* network = runtime.service<engine::SecondNetworkHouseAds>();
        network && shown.empty()) {
        if (const auto placement = network->shownPlacement())
            shown = "second network ad: " + *placement;
    }
    if (shown == shownAd_) return;
    // The empty state is stored too, so the same ad shown again after a gap gets a new line.
    shownAd_ = shown;
    if (!shown.empty()) out_ << "ad shown: " << shown << '\n';
}

void HeadlessPlay::watchCar(engine::Runtime& runtime) {
    game::GameManager& gm = *game::GameManager::instance;
    engine::SceneObject* car = gm.playerCarfff.get();
    // The start is told once per car; a different car in the same level is announced and given its
    // route again.
    if (!car || car == drivenCar_.get()) return;
    drivenCar_ = car;
    const int gameMode = game::MenuManager::singleModeIntValue;
    // The stored index counts from 0, so 2 is printed as level 3 and also asks for the asset of
    // level 3.
    const int index = runtime.prefs().getInt(game::currentLevelKey(gameMode));
    const glm::vec3 at = car->transform().position();
    out_ << "start: mode " << gameMode << ", level " << index + 1 << ", car " << car->name()
         << " at " << at.x << ", " << at.y << ", " << at.z << '\n';
    // Without a level there is no route; asking the assets again would only log a bad file twice.
    if (!autopilot_ || !gm.gameplaylevelobjshide3) return;
    const auto path = game::levelAssetPath(gameMode, index + 1);
    const auto level =
        path ? std::dynamic_pointer_cast<const engine::DataTemplate>(runtime.assets().load(*path))
             : nullptr;
    // No path for this level, or an asset of another type, leaves `level` null; the car then gets
    // no autopilot.
    if (!level) return;
    car->add<engine::Autopilot>().setRoute(level->route(), tuningFor(gameMode));
    out_ << "autopilot: driving " << level->route().size() << " route points\n";
}

void HeadlessPlay::watchLevel(engine::Runtime&) {
    game::GameManager& gm = *game::GameManager::instance;
    const int lives = game::PlayerCar::counterCheck;
    // Going from 3 lives to 2 prints "fall: 2 lives left". A rise is only remembered, as the new
    // base for the next comparison.
    if (lives_ >= 0 && lives < lives_) out_ << "fall: " << lives << " lives left\n";
    lives_ = lives;
    if (gm.mainCamera) {
        const auto* follow = gm.mainCamera->get<engine::FollowCamera>();
        // A car destroyed with the level is no fall.
        if (follow && drivenCar_ && !follow->hasTarget() && !lostTarget_) {
            // The flag keeps this to one line per level, as the camera may stay without a target
            // from here on.
            lostTarget_ = true;
            out_ << "fall: no lives left, the camera lets the car go\n";
        }
    }
    if (!gm.gameplaylevelobjshide3) return;
    std::vector<engine::SceneObject*> saves;
    collectTagged(*gm.gameplaylevelobjshide3, "SavePoint", saves);
    for (engine::SceneObject* s : saves) {
        // A save point switched off counts as passed. `activeSelf` looks at the object alone, so
        // hiding the whole level does not report every save point in it.
        if (s->activeSelf() || checkpointsPassed_.contains(s)) continue;
        checkpointsPassed_.insert(s);
        out_ << "checkpoint: " << s->name() << '\n';
    }
}

// Each car over the line as it crosses: "race: Rival2 finished 1st at 41.2 s"; and each fall
// or rescue of a rival.
void HeadlessPlay::watchRace() {
    const game::RaceStandings* standings = game::GameManager::instance->raceStandings.get();
    if (!standings) return;
    for (const game::RaceStandings::Entry& e : standings->entries()) {
        const auto* driver = e.car ? e.car->get<game::RacingDriver>() : nullptr;
        if (!driver) continue;
        // A rival seen for the first time starts at 0 and 0. The names are references into the
        // map, so the assignments below update what has been told.
        auto& [falls, rescues] = rivalMishaps_[e.car.get()];
        // Two falls between calls still give one line, since only the growth of the counter is
        // tested.
        if (driver->falls() > falls) out_ << "race: " << e.name << " fell off the track\n";
        if (driver->rescues() > rescues) out_ << "race: " << e.name << " put back on the track\n";
        falls = driver->falls();
        rescues = driver->rescues();
    }
    for (const game::RaceStandings::Entry* e : standings->order()) {
        // Places are told strictly in sequence: with one finish told, only place 2 matches. A
        // match raises the count at once, so the next car in the same pass can match place 3.
        if (e->finishPlace != static_cast<int>(raceFinishesSeen_) + 1) continue;
        ++raceFinishesSeen_;
        std::ostringstream line;
        line << std::fixed << std::setprecision(1) << "race: " << e->name << " finished "
             << game::RaceStandings::ordinal(e->finishPlace) << " at " << *e->finishTime << " s\n";
        out_ << line.str();
    }
}

// The winner, and where the cars still on the road were when the race was decided.
void HeadlessPlay::reportRaceEnd() {
    const game::RaceStandings* standings = game::GameManager::instance->raceStandings.get();
    if (!standings) return;
    const auto order = standings->order();
    for (std::size_t i = 0; i < order.size(); ++i) {
        const game::RaceStandings::Entry& e = *order[i];
        // Cars with a place were already told by `watchRace`; a place of 0 means the car is still
        // on the road.
        if (e.finishPlace) continue;
        // On a route of 1000 m, a progress of 812.4 leaves 187.6, printed as 188. The place
        // printed with it is the index in `order` plus one, so finished cars ahead are counted.
        const float left = standings->route().length() - e.progress;
        out_ << "race: " << e.name << " still racing, "
             << game::RaceStandings::ordinal(static_cast<int>(i) + 1) << ", "
             << static_cast<int>(std::lround(left)) << " m to go\n";
    }
    const game::RaceStandings::Entry* winner = standings->winner();
    out_ << "race: winner " << (winner ? winner->name : std::string("none")) << '\n';
}

void HeadlessPlay::watchAnalytics(engine::Runtime& runtime) {
    const auto* analytics = runtime.service<engine::LocalAnalytics>();
    if (!analytics) return;
    const auto& events = analytics->events();
    // The index lives on between calls and across levels, so each event is written once, in list
    // order.
    for (; analyticsSeen_ < events.size(); ++analyticsSeen_) {
        out_ << "analytics: " << events[analyticsSeen_] << '\n';
    }
}

void HeadlessPlay::watchResults(engine::Runtime& runtime) {
    game::GameManager& gm = *game::GameManager::instance;
    // The two bars are told once per level and do not end it; only the panels below do.
    if (!sawWinBar_ && shown(gm.winbarpanel)) {
        sawWinBar_ = true;
        out_ << "win signal\n";
    }
    if (!sawLoseBar_ && shown(gm.losebarpanel)) {
        sawLoseBar_ = true;
        out_ << "lose signal\n";
    }
    const auto panel = [&](std::size_t i) {
        // The size is tested first, because a scene may have fewer than six panels.
        return i < gm.gamePlayPanels.size() && shown(gm.gamePlayPanels[i]);
    };
    const int cash = runtime.prefs().getInt(game::keys::TotalCash);
    // The race summary goes out before the result lines, for a win and a fail alike.
    if (panel(4) || panel(5)) reportRaceEnd();
    if (panel(4)) {
        out_ << "result: win, reward " << gm.lvlscore << '\n'
             << "cash: " << cash << '\n'
             << timeLine(gm.driveHud.get());
        // `startLevel` clears `levelOver_` but neither `finished_` nor `won_`, so the outcome can
        // still be read after another load.
        finished_ = won_ = levelOver_ = true;
    } else if (panel(5)) {
        out_ << "result: fail\n"
             << "cash: " << cash << '\n'
             << timeLine(gm.driveHud.get());
        finished_ = levelOver_ = true;
    }
}

}  // namespace app
