// The fifteen paints of each of the ten cars: colour 0 is the car's own factory paint, 1 to 14
// the paint shop's. The garage's models and the car a player drives share this one table.
#pragma once

#include <vector>

#include <glm/glm.hpp>

namespace game {

// The car's paints, index = colour number; empty for an index outside 0 to 9.
std::vector<glm::vec4> carPaints(int carIndex);

// The paint the car wears for a stored colour number; the factory paint for a number past the
// list.
glm::vec4 carPaint(int carIndex, int colour);

}  // namespace game
