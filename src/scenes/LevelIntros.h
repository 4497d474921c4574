// The intros a level can open with, built when its level file asks for one: the helicopter
// that brings the show car in (career levels) or four views of the level (any mode with levels).
#pragma once

#include "platform/core/Scene.h"

namespace game {

class GameManager;

// Builds the intro of the level about to be played at that level's start point, cued to run
// when the level starts, and lets the manager's skip button end it. Needs the manager's spawn
// points and panels; builds nothing for a level without an intro.
void buildLevelIntro(engine::Scene& scene, GameManager& gm);

}  // namespace game
