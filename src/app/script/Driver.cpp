/*
 * Finds the player's car and its route in whichever gameplay scene is running, and keeps a
 * script's standing order on that car: autopilot, fixed inputs or released controls. An order is
 * recorded by `give`, which applies it through `handOver` if a car is there already. `follow` has
 * to run after that, so that a car which spawns later or replaces the old one gets the same order.
 * The car sources look the scene up again on every call, so their answers follow scene changes.
 */
#include "app/script/Driver.h"

#include "gameplay/AssetPaths.h"
#include "gameplay/GameManager.h"
#include "garageflow/GamePlayManager.h"
#include "garageflow/LevelSelection.h"
#include "menu/MenuManager.h"
#include "platform/assets/DataTemplate.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/vehicle/Autopilot.h"
#include "platform/vehicle/CarController.h"
#include "store/Keys.h"
#include "store/Progress.h"

namespace app::script {
namespace {

// The main menu's gameplay: the car held by GameManager, and the route stored in the level asset
// that the menu's mode and the saved level index point to.
class GameplayCars : public CarSource {
public:
    // True as soon as the scene holds a GameManager, so a script may give its order before the
    // level starts; `car` can still be null at that point.
    bool hasPlayer(engine::Runtime& runtime) const override {
        // The manager sets `instance` when it starts, after the scene was built.
        return game::GameManager::instance ||
               !runtime.activeScene().findComponents<game::GameManager>(true).empty();
    }

    // Null until the manager has set `instance`, so callers must check the result.
    engine::SceneObject* car(engine::Runtime&) const override {
        return game::GameManager::instance ? game::GameManager::instance->playerCarfff.get()
                                           : nullptr;
    }

    std::optional<AutopilotRoute> route(engine::Runtime& runtime) const override {
        const int gameMode = game::MenuManager::singleModeIntValue;
        const std::string_view key = game::currentLevelKey(gameMode);
        // The saved index counts from 0 and asset paths from 1: a saved 3 loads level 4. A mode
        // without a key uses index 0, so level 1.
        const int index = key.empty() ? 0 : runtime.prefs().getInt(key);
        const auto path = game::levelAssetPath(gameMode, index + 1);
        if (!path) return std::nullopt;
        // The cast also gives null for an asset of another type, so one test covers a level that
        // did not load and one that carries no route data.
        const auto level =
            std::dynamic_pointer_cast<const engine::DataTemplate>(runtime.assets().load(*path));
        if (!level || level->route().empty()) return std::nullopt;
        // The empty braces keep the follower's default tuning, which modes other than parking
        // drive with.
        AutopilotRoute r{level->route(), {}};
        // As headless play drives it: a parking car must arrive slowly and stop in its bay.
        if (gameMode == game::mode::Parking) {
            r.tuning.cruiseSpeed = 9.0f;
            r.tuning.cornerSpeed = 6.0f;
            r.tuning.stopAtEnd = true;
        }
        return r;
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

    // Repeats the level choice from the preferences and LevelSelection: the demo level while
    // `gameDemoCheck` is 0, otherwise a numbered level of mode 1 or 2. Another mode leaves `level`
    // null, and so has no route.
    std::optional<AutopilotRoute> route(engine::Runtime& runtime) const override {
        using game::garageflow::GamePlayManager;
        using game::garageflow::LevelSelection;
        // The manager may not have started yet: the level comes from the choice it will read.
        const auto managers = runtime.activeScene().findComponents<GamePlayManager>(true);
        if (managers.empty()) return std::nullopt;
        const GamePlayManager& manager = *managers.front();
        // Level numbers count from 1: number 4 reads `levels[3]`. Zero, a negative number or one
        // past the end gives null instead of reading outside the list.
        const auto pick = [](const auto& levels, int number) {
            return number >= 1 && number <= static_cast<int>(levels.size())
                       ? levels[static_cast<std::size_t>(number - 1)]
                       : nullptr;
        };
        std::shared_ptr<const engine::Template> level;
        if (runtime.prefs().getInt(game::keys::gameDemoCheck) == 0) {
            level = manager.demolevelObj;
        } else if (LevelSelection::modeValue == 1) {
            level = pick(manager.mode1levels, LevelSelection::mode1lvlno);
        } else if (LevelSelection::modeValue == 2) {
            level = pick(manager.newmode1levels, LevelSelection::newmode1lvlvalues);
        }
        // A null `level` stays null through the cast, so an unmatched mode and a number out of
        // range both end here.
        const auto data = std::dynamic_pointer_cast<const engine::DataTemplate>(level);
        if (!data || data->route().empty()) return std::nullopt;
        AutopilotRoute r{data->route(), {}};
        // Only the copy in `r` is moved; the shared level asset keeps its own points. With
        // `lvlPosition` (10, 0, 0), the point (1, 0, 2) becomes (11, 0, 2).
        for (glm::vec3& point : r.points)
            point += manager.lvlPosition;
        return r;
    }
};

// Whichever front-end's gameplay scene is running.
class EitherFlowCars : public CarSource {
public:
    bool hasPlayer(engine::Runtime& runtime) const override {
        return main_.hasPlayer(runtime) || garage_.hasPlayer(runtime);
    }
    engine::SceneObject* car(engine::Runtime& runtime) const override {
        return of(runtime).car(runtime);
    }
    std::optional<AutopilotRoute> route(engine::Runtime& runtime) const override {
        return of(runtime).route(runtime);
    }

private:
    // The main flow wins if both have a manager. With neither, the garage source answers, and it
    // gives a null car and no route, so callers need no extra case.
    const CarSource& of(engine::Runtime& runtime) const {
        if (main_.hasPlayer(runtime)) return main_;
        return garage_;
    }
    GameplayCars main_;
    GarageFlowCars garage_;
};

// Disabled first: a destroyed component runs until the end of the frame.
template <class T>
void removeAll(engine::SceneObject& car) {
    for (T* c : car.getAll<T>()) {
        c->setEnabled(false);
        car.destroy(*c);
    }
}

}  // namespace

std::unique_ptr<CarSource> gameplayCars() {
    return std::make_unique<EitherFlowCars>();
}

// Does nothing on a car without a controller. The brake is written as 0 each time, so a value left
// by an earlier driver cannot work against the held throttle.
void HeldInputs::apply() {
    if (auto* controller = object().get<engine::CarController>()) {
        controller->setThrottle(throttle);
        controller->setBrake(0.0f);
        controller->setSteer(steer);
    }
}

// Both checks come before any member changes, so a refused order leaves the previous one standing.
// The route is kept in `route_` because a later car is handed the same points without asking the
// source again.
std::optional<std::string> Driver::autopilot(engine::Runtime& runtime) {
    if (!cars_->hasPlayer(runtime)) return "no player's car in this scene";
    auto route = cars_->route(runtime);
    if (!route) return "this level has no route to drive";
    route_ = std::move(*route);
    give(Order::Autopilot, runtime);
    return std::nullopt;
}

// The inputs must be stored before `give`, since `handOver` reads them from the members, now and
// again for each later car.
std::optional<std::string> Driver::hold(engine::Runtime& runtime, float throttle, float steer) {
    if (!cars_->hasPlayer(runtime)) return "no player's car in this scene";
    throttle_ = throttle;
    steer_ = steer;
    give(Order::Hold, runtime);
    return std::nullopt;
}

// Cannot be refused: with no car present, only the order is recorded.
void Driver::off(engine::Runtime& runtime) {
    give(Order::Off, runtime);
}

void Driver::give(Order order, engine::Runtime& runtime) {
    order_ = order;
    // Cleared first, so that if there is no car yet, `follow` sees the next one as new. A car that
    // already had a driver is handed over again, because the order may have changed.
    driven_ = nullptr;
    if (engine::SceneObject* car = cars_->car(runtime)) {
        driven_ = car;
        handOver(*car);
    }
}

void Driver::follow(engine::Runtime& runtime) {
    // A new car comes with no script driver, so `off` has nothing to take back from it.
    if (order_ == Order::None || order_ == Order::Off) return;
    engine::SceneObject* car = cars_->car(runtime);
    // A car that already has its driver is left alone; otherwise the driver would be removed and
    // rebuilt after every frame, and an autopilot would be given its route afresh each time.
    if (!car || car == driven_.get()) return;
    driven_ = car;
    handOver(*car);
}

void Driver::handOver(engine::SceneObject& car) {
    // Both kinds go, whatever the new order is, so a change from held inputs to autopilot does not
    // leave two drivers writing to one controller.
    removeAll<engine::Autopilot>(car);
    removeAll<HeldInputs>(car);
    switch (order_) {
        case Order::None:
            break;
        case Order::Off:
            // The zeros are written out so that the throttle and steering last set by the removed
            // driver do not stay in force.
            if (auto* controller = car.get<engine::CarController>()) {
                controller->setThrottle(0.0f);
                controller->setBrake(0.0f);
                controller->setSteer(0.0f);
            }
            break;
        case Order::Autopilot:
            car.add<engine::Autopilot>().setRoute(route_.points, route_.tuning);
            break;
        case Order::Hold: {
            auto& held = car.add<HeldInputs>();
            held.throttle = throttle_;
            held.steer = steer_;
            held.apply();  // at once: a new component misses the physics steps of its first frame
            break;
        }
    }
}

}  // namespace app::script
