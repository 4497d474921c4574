// A rival's place on a race level's grid: which car it drives and how well. The level file
// carries one per rival; the race start puts a car there.
#pragma once

#include "platform/core/Component.h"

namespace game {

struct RacingSkill {
    float topPace = 14.0f;    // m/s on straights
    float cornering = 8.0f;   // m/s through the sharpest bends
    float lineOffset = 0.0f;  // m right of the route it keeps to (negative: left)
    float reaction = 0.6f;    // s before it moves off, and how late it sees a hurdle
};

class RaceOpponent : public engine::Component {
public:
    int car = 1;  // "All Player Cars/Car" + car + "final"
    float topPace = RacingSkill{}.topPace;
    float cornering = RacingSkill{}.cornering;
    float lineOffset = RacingSkill{}.lineOffset;
    float reaction = RacingSkill{}.reaction;

    RacingSkill skill() const { return {topPace, cornering, lineOffset, reaction}; }
};

}  // namespace game
