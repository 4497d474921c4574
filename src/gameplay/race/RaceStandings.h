// Who is where in a race: each car's progress along the level's route, the order they finished
// in and the race clock. The HUD, the headless report and the rivals' respawns read it here.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "gameplay/race/RouteProgress.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace game {

class RaceStandings : public engine::Component {
public:
    struct Entry {
        std::string name;
        engine::Ref<engine::SceneObject> car;
        bool player = false;
        float progress = 0.0f;  // metres along the route, where the car is now
        float best = 0.0f;      // the furthest it has been: a fall does not take that back
        std::size_t leg = 0;
        std::optional<double> finishTime;  // seconds of race time
        int finishPlace = 0;               // 1 for the winner; 0 while racing
    };

    void setRoute(std::vector<glm::vec3> route) { route_ = RouteProgress(std::move(route)); }
    void addCar(engine::SceneObject& car, std::string name, bool player);

    // Records the car's finish, once; returns its place (1 first), or 0 for a car not racing.
    int finish(const engine::SceneObject& car);

    // Seconds since the start, in game time.
    double raceTime() const;
    const std::vector<Entry>& entries() const { return entries_; }
    const Entry* entryOf(const engine::SceneObject& car) const;
    const Entry* player() const;
    const Entry* winner() const;
    // Finished cars by place, then the others by progress: element 0 leads.
    std::vector<const Entry*> order() const;
    // 1-based position of the player in `order()`; 0 without a player.
    int playerPosition() const;
    // Metres the player is behind the car ahead of it in the order (the leader, when the
    // player is second); negative: metres ahead of the second car while the player leads.
    float playerGap() const;
    const RouteProgress& route() const { return route_; }

    void start() override;
    void fixedUpdate() override;

    // "1st", "2nd", "3rd", "4th" ...
    static std::string ordinal(int place);

private:
    RouteProgress route_;
    std::vector<Entry> entries_;
    double startTime_ = 0.0;
    int finished_ = 0;
};

}  // namespace game
