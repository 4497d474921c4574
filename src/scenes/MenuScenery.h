// The world behind the menu: a showroom platform high on a skyway at dusk, with track running
// off into the distance, so the menu and the garage sit in the game's own setting.
#pragma once

#include <array>

#include <glm/glm.hpp>

#include "platform/core/Scene.h"

namespace game {

// Builds the scenery around the origin, where the garage's turntable stands, and gives the
// scene its sky.
void buildMenuScenery(engine::Scene& scene);

// A place a showcase camera stands and the point it looks at.
struct ShowcaseView {
    glm::vec3 from;
    glm::vec3 at;
};

// The main menu's own show car, parked on the skyway where it meets the platform, and the four
// views of it and of the set that the menu's attract cycle cuts between, in cycle order.
std::array<ShowcaseView, 4> buildShowcaseCar(engine::Scene& scene);

}  // namespace game
