// A deck that shuttles between where the level puts it and `travel` metres from there (in its
// parent's frame), resting at each end: a lift in a gap of the track that bridges it only part
// of the time and carries whatever stands on it while it moves.
#pragma once

#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace game {

class MovingPlatform final : public engine::Behaviour<MovingPlatform> {
public:
    glm::vec3 travel{0.0f, 4.0f, 0.0f};
    float moveTime = 1.5f;  // s from one end to the other
    float restHome = 3.0f;  // s at rest where the level puts it
    float restAway = 1.5f;  // s at rest at the far end
    float phase = 0.0f;     // s into the round when the level starts

    // Steadier than gravity: a car standing on the deck stays on it when it stops at the top
    // or sets off down.
    static constexpr float kMaxAcceleration = 6.0f;  // m/s^2

    // How far along `travel` the deck is `t` seconds into the round: 0 at home, 1 away; each
    // move speeds up evenly for its first half and slows down evenly for the second.
    static float shareAt(double t, float moveTime, float restHome, float restAway);
    // The time a move of `distance` metres takes: `moveTime`, or longer where that would
    // speed the deck up faster than kMaxAcceleration.
    static float moveTimeFor(float distance, float moveTime);

    void start() override;
    void fixedUpdate() override;

private:
    glm::vec3 home_{0.0f};
    double clock_ = 0.0;
};

}  // namespace game
