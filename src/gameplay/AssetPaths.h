// Where each mode's levels and cars are: asset paths built by plain concatenation.
#pragma once

#include <optional>
#include <string>

namespace game {

// "All Levels/New/Level" + number and the like; nullopt for modes without level assets.
// Free mode has its one level whatever the number.
std::optional<std::string> levelAssetPath(int gameMode, int levelNumber);
// The player's vehicle for a mode: a car by "SelectedCar" index, the bus, or nullopt.
std::optional<std::string> vehicleAssetPath(int gameMode, int carIndex);

// How many levels each mode ships with (the menu grids offer as many).
int shippedLevelCount(int gameMode);

}  // namespace game
