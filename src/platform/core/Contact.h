// What the physics layer hands to trigger and collision hooks; defined by the physics layer.
#pragma once

namespace engine {

class Collider;
struct Collision;

}  // namespace engine
