// A rival's driver: races the level's route on the autopilot at the pace and line its skill
// allows, moves over for the hurdles it sees, and after a fall (or when it lies stranded on its
// roof or side) is put back at the last checkpoint it passed.
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "gameplay/race/RaceOpponent.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class Autopilot;
class SceneObject;
}  // namespace engine

namespace game {

class RaceStandings;

class RacingDriver : public engine::Behaviour<RacingDriver> {
public:
    static constexpr double kRespawnDelay = 1.5;  // s of game time after a fall
    static constexpr float kStrandedTime = 5.0f;  // s tipped over or stopped before a rescue

    RacingSkill skill;
    engine::Ref<RaceStandings> standings;
    // Where the level's hurdles stand and its checkpoints put a car back (route distance
    // and pose), taken when the race starts.
    std::vector<glm::vec3> hurdles;
    struct Checkpoint {
        float distance = 0.0f;
        engine::Ref<engine::SceneObject> point;
    };
    std::vector<Checkpoint> checkpoints;

    void start() override;
    void fixedUpdate() override;
    void onTriggerEnter(engine::Collider& other) override;

    void moveoff();
    void respawn();
    int falls() const { return falls_; }
    int rescues() const { return rescues_; }

    static constexpr auto operations =
        engine::operations(engine::operation("moveoff", &RacingDriver::moveoff),
                           engine::operation("respawn", &RacingDriver::respawn));

private:
    engine::Autopilot* autopilot() const;
    // The offset from the route for this step: the skill's own line, or clear of a hurdle.
    float lineFor(const glm::vec3& position, const glm::vec3& heading, float speed) const;

    bool fallen_ = false;
    int falls_ = 0;
    int rescues_ = 0;
    float stranded_ = 0.0f;  // s the car has lain tipped over or stood still
};

}  // namespace game
