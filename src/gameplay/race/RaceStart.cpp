/*
 * Sets up a race on a level: creates the standings, enters the player's car, then walks the
 * level's object tree once for hurdles, save points and grid slots. Each slot whose car loads gets
 * a rival with an autopilot on the level's route, a driver, a finish rule and an entry in the
 * standings. The route is set first, because checkpoint distances and car progress are measured on
 * it.
 */
#include "gameplay/race/RaceStart.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "gameplay/GameManager.h"
#include "gameplay/NosHolder.h"
#include "gameplay/PlayerCar.h"
#include "gameplay/race/MultiPlayerAICarsCode.h"
#include "gameplay/race/RaceEntrant.h"
#include "gameplay/race/RaceOpponent.h"
#include "gameplay/race/RaceStandings.h"
#include "gameplay/race/RacingDriver.h"
#include "platform/assets/DataTemplate.h"
#include "platform/core/AssetRegistry.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/vehicle/Autopilot.h"

namespace game {
namespace {

// Visits an object before its children, depth first, so grid slots are gathered, and rivals later
// entered, in the order of the tree.
void collect(engine::SceneObject& root, const std::function<void(engine::SceneObject&)>& visit) {
    visit(root);
    for (engine::SceneObject* child : root.transform().children())
        collect(*child, visit);
}

engine::RouteFollower::Tuning tuningOf(const RacingSkill& skill) {
    // The skill's reaction has no place in this tuning; it reaches the driver with the whole
    // skill.
    engine::RouteFollower::Tuning t;
    t.cruiseSpeed = skill.topPace;
    t.cornerSpeed = skill.cornering;
    t.lineOffset = skill.lineOffset;
    return t;
}

// A car of the car files without what makes it the player's: its rules (which would take
// over `PlayerCar.instance`) and its nitro. Input is given only to the player's car.
engine::SceneObject* rivalCar(engine::Scene& scene, const engine::SceneObject& slot, int car) {
    const auto vehicle =
        scene.runtime().assets().load("All Player Cars/Car" + std::to_string(car) + "final");
    if (!vehicle) return nullptr;
    engine::SceneObject& made =
        scene.instantiate(*vehicle, slot.transform().position(), slot.transform().rotation());
    // Switched off first: a component only queued for destruction would still start.
    if (auto* rules = made.get<PlayerCar>()) {
        rules->setEnabled(false);
        made.destroy(*rules);
    }
    if (auto* nos = made.get<NosHolder>()) {
        nos->setEnabled(false);
        made.destroy(*nos);
    }
    made.setName(slot.name());
    return &made;
}

}  // namespace

RaceStandings& startRace(GameManager& gm, engine::SceneObject& level,
                         const engine::DataTemplate& levelData) {
    engine::Scene& scene = level.scene();
    auto& standings = scene.create("RaceStandings").add<RaceStandings>();
    standings.setRoute(levelData.route());
    if (gm.playerCarfff) {
        // Entered before the rivals, so the stable ranking puts the player ahead on equal
        // progress.
        standings.addCar(*gm.playerCarfff, kPlayerRacer, true);
        gm.playerCarfff->add<RaceEntrant>().standings = &standings;
    }

    std::vector<glm::vec3> hurdles;
    std::vector<RacingDriver::Checkpoint> checkpoints;
    std::vector<RaceOpponent*> grid;
    collect(level, [&](engine::SceneObject& o) {
        if (o.compareTag("vlc")) hurdles.push_back(o.transform().position());
        if (o.compareTag("SavePoint")) {
            // The distance is taken at the save point's first child, which is also the object the
            // driver gets as its checkpoint.
            if (engine::SceneObject* point = o.transform().child(0))
                checkpoints.push_back(
                    {standings.route().distanceOf(point->transform().position()), point});
        }
        if (auto* slot = o.get<RaceOpponent>()) grid.push_back(slot);
    });

    // Tree order need not be route order. Once sorted, each rival's list runs from the start
    // towards the finish, behind its own grid slot at 0 m.
    std::sort(checkpoints.begin(), checkpoints.end(),
              [](const auto& a, const auto& b) { return a.distance < b.distance; });

    // The cars are made after the walk, since each is parented to the level and would change the
    // tree while it is being read.
    for (RaceOpponent* slot : grid) {
        engine::SceneObject* car = rivalCar(scene, slot->object(), slot->car);
        if (!car) continue;
        car->transform().setParent(&level);
        car->add<engine::Autopilot>().setRoute(levelData.route(), tuningOf(slot->skill()));
        auto& driver = car->add<RacingDriver>();
        driver.skill = slot->skill();
        driver.standings = &standings;
        driver.hurdles = hurdles;
        // Before any checkpoint, a fall puts the rival back on its own grid slot.
        driver.checkpoints.push_back({0.0f, slot->object()});
        driver.checkpoints.insert(driver.checkpoints.end(), checkpoints.begin(), checkpoints.end());
        car->add<MultiPlayerAICarsCode>().standings = &standings;
        standings.addCar(*car, slot->object().name(), false);
    }
    return standings;
}

}  // namespace game
