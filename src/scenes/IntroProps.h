// The props of the level intros, built from plain shapes as the game's other meshes are: the
// helicopter that carries the show car in, the balloon the car drops under and the cracks its
// landing leaves in the road.
#pragma once

#include "platform/core/Scene.h"

namespace game {

// A helicopter about 9 m long with an 11 m main rotor, nose along +Z, turning its rotors. Its
// child "winch", under the belly, is where a rope hangs from.
engine::SceneObject& buildHelicopter(engine::Scene& scene, engine::SceneObject& parent);

// A balloon on strings over a car whose roof is `roofHeight` over its origin; the strings run
// to the car's four corners. Returns the balloon, placed on the roof; the car is its parent.
engine::SceneObject& buildBalloon(engine::Scene& scene, engine::SceneObject& car, float roofHeight);

// A dark dent with cracks running out of it and a puff of dust and chips, on the road under
// `parent`'s origin; hidden until shown.
engine::SceneObject& buildGroundCracks(engine::Scene& scene, engine::SceneObject& parent);

}  // namespace game
