// Puts a race on the road: the standings, the rivals of the level's grid in their cars with
// their drivers, and the player's car entered beside them.
#pragma once

#include <memory>

namespace engine {
class DataTemplate;
class SceneObject;
}  // namespace engine

namespace game {

class GameManager;
class RaceStandings;

// `level` is the race level as loaded, `levelData` the file it came from (for its route).
// The rivals become part of the level, so they go when the level is destroyed.
RaceStandings& startRace(GameManager& gm, engine::SceneObject& level,
                         const engine::DataTemplate& levelData);

// The name the HUD and the report give the player's car.
inline constexpr const char* kPlayerRacer = "You";

}  // namespace game
