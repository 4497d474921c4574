/*
 * Finds the player's car and the route an autopilot can drive, whichever front-end is running. The
 * caller holds one source that asks, on each call, whether the main flow has a player in the
 * scene, and passes the question to that flow's source or else to the garage flow's. The sources
 * keep no state of their own: they read the manager's static `instance`, the active scene, the
 * preferences and the menu's static choices each time. A player can therefore be reported before
 * there is a car, and callers must expect a null car or an empty route until the level is up.
 */
#include "app/drive/CarSource.h"

#include "gameplay/AssetPaths.h"
#include "gameplay/DriveHud.h"
#include "gameplay/GameManager.h"
#include "garageflow/GamePlayManager.h"
#include "garageflow/LevelSelection.h"
#include "menu/MenuManager.h"
#include "platform/assets/DataTemplate.h"
#include "platform/core/Runtime.h"
#include "platform/prefs/PreferenceStore.h"
#include "store/Keys.h"
#include "store/Progress.h"

namespace app::drive {
namespace {

// GameManager's car and the route of the level the menu chose.
class MainFlowCars : public CarSource {
public:
    bool hasPlayer(engine::Runtime& runtime) const override {
        // The manager sets `instance` when it starts, after the scene was built.
        return game::GameManager::instance ||
               !runtime.activeScene().findComponents<game::GameManager>(true).empty();
    }

    // Null until the manager has started and holds a car, so a true hasPlayer() does not promise a
    // car yet.
    engine::SceneObject* car(engine::Runtime&) const override {
        return game::GameManager::instance ? game::GameManager::instance->playerCarfff.get()
                                           : nullptr;
    }

    // Without a level there is no route; asking the assets for it again would only log a bad
    // file twice.
    bool ready(engine::Runtime& runtime) const override {
        // The car is asked for first because a non-null car proves that `instance` is set;
        // swapping the operands would dereference a null manager before it starts.
        return car(runtime) && game::GameManager::instance->gameplaylevelobjshide3;
    }

    std::optional<AutopilotRoute> route(engine::Runtime& runtime) const override {
        const int gameMode = game::MenuManager::singleModeIntValue;
        const std::string_view key = game::currentLevelKey(gameMode);
        // The preference holds a zero-based index while asset paths count from 1: a stored 4 loads
        // level 5. A mode without a key falls back to index 0, its first level.
        const int index = key.empty() ? 0 : runtime.prefs().getInt(key);
        const auto path = game::levelAssetPath(gameMode, index + 1);
        if (!path) return std::nullopt;
        const auto level =
            std::dynamic_pointer_cast<const engine::DataTemplate>(runtime.assets().load(*path));
        // A failed load and an asset of another type both end up as a null pointer after the cast,
        // so one check covers them. An empty route is refused too, so a returned route has at
        // least one point.
        if (!level || level->route().empty()) return std::nullopt;
        return AutopilotRoute{level->route(), routeTuning(gameMode)};
    }
};

// The garage flow's "FinalScene": GamePlayManager's placed car and the route of its level,
// moved to where the level was placed.
class GarageFlowCars : public CarSource {
public:
    bool hasPlayer(engine::Runtime& runtime) const override {
        using game::garageflow::GamePlayManager;
        return GamePlayManager::instance ||
               !runtime.activeScene().findComponents<GamePlayManager>(true).empty();
    }

    engine::SceneObject* car(engine::Runtime&) const override {
        using game::garageflow::GamePlayManager;
        return GamePlayManager::instance ? GamePlayManager::instance->carRefSave.get() : nullptr;
    }

    // The countdown hands the car over, so the run's clock times the drive as a player's.
    bool ready(engine::Runtime& runtime) const override {
        if (!car(runtime)) return false;
        // Without a HUD there is no countdown to wait for, and the car counts as ready as soon as
        // it exists.
        const game::DriveHud* hud = game::garageflow::GamePlayManager::instance->driveHud.get();
        return !hud || hud->clockRunning();
    }

    std::optional<AutopilotRoute> route(engine::Runtime& runtime) const override {
        using game::garageflow::GamePlayManager;
        using game::garageflow::LevelSelection;
        // The manager may not have started yet: the level comes from the choice it will read.
        const auto managers = runtime.activeScene().findComponents<GamePlayManager>(true);
        if (managers.empty()) return std::nullopt;
        const GamePlayManager& manager = *managers.front();
        // Level numbers count from 1. In a list of five, number 3 gives element 2, while 0, 6 and
        // negative numbers give null, which ends below as "no route" instead of reading past the
        // list.
        const auto pick = [](const auto& levels, int number) {
            return number >= 1 && number <= static_cast<int>(levels.size())
                       ? levels[static_cast<std::size_t>(number - 1)]
                       : nullptr;
        };
        std::shared_ptr<const engine::Template> level;
        // The guided level goes before the chosen mode: while this preference is 0, the values in
        // LevelSelection are not looked at. A mode other than 1 or 2 leaves `level` null.
        if (runtime.prefs().getInt(game::keys::gameDemoCheck) == 0) {
            level = manager.demolevelObj;
        } else if (LevelSelection::modeValue == 1) {
            level = pick(manager.mode1levels, LevelSelection::mode1lvlno);
        } else if (LevelSelection::modeValue == 2) {
            level = pick(manager.newmode1levels, LevelSelection::newmode1lvlvalues);
        }
        const auto data = std::dynamic_pointer_cast<const engine::DataTemplate>(level);
        if (!data || data->route().empty()) return std::nullopt;
        // The points are copied into the result, so moving them below leaves the level's own data
        // as it was; shifting the shared data would add the offset again on each call. The tuning
        // stays at its defaults here.
        AutopilotRoute r{data->route(), {}};
        // Route points are relative to the level: with the level placed at (100, 0, 0), the point
        // (10, 0, 5) becomes (110, 0, 5).
        for (glm::vec3& point : r.points)
            point += manager.lvlPosition;
        return r;
    }
};

// Chooses a flow per call and not at construction, so the same object keeps working when the scene
// changes from one front-end to the other.
class EitherFlowCars : public CarSource {
public:
    bool hasPlayer(engine::Runtime& runtime) const override {
        return main_.hasPlayer(runtime) || garage_.hasPlayer(runtime);
    }
    engine::SceneObject* car(engine::Runtime& runtime) const override {
        return of(runtime).car(runtime);
    }
    bool ready(engine::Runtime& runtime) const override { return of(runtime).ready(runtime); }
    std::optional<AutopilotRoute> route(engine::Runtime& runtime) const override {
        return of(runtime).route(runtime);
    }

private:
    // The main flow wins if both have a player. With neither present the garage source answers,
    // and gives a null car and no route.
    const CarSource& of(engine::Runtime& runtime) const {
        if (main_.hasPlayer(runtime)) return main_;
        return garage_;
    }
    MainFlowCars main_;
    GarageFlowCars garage_;
};

}  // namespace

std::unique_ptr<CarSource> gameplayCars() {
    return std::make_unique<EitherFlowCars>();
}

// Only parking levels get values of their own; other modes keep the follower's defaults, so a
// change to those defaults reaches them but not the two parking speeds.
engine::RouteFollower::Tuning routeTuning(int gameMode) {
    engine::RouteFollower::Tuning t;
    if (gameMode == game::mode::Parking) {
        t.cruiseSpeed = 9.0f;
        t.cornerSpeed = 6.0f;
        t.stopAtEnd = true;
    }
    return t;
}

}  // namespace app::drive
