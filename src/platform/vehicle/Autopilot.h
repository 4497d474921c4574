// Drives the CarController on its object along a route: used by headless play, the demo and
// the tests that check every level can be driven from start to finish.
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/vehicle/RouteFollower.h"

namespace engine {

class CarController;

class Autopilot : public Component {
public:
    void setRoute(std::vector<glm::vec3> route, RouteFollower::Tuning tuning = {});
    const RouteFollower& follower() const { return follower_; }
    void setLineOffset(float metres) { follower_.setLineOffset(metres); }
    // Lets go of the controls: the car coasts and a player (or a script) can take over.
    void release();

    void onDisable() override { release(); }
    void fixedUpdate() override;

private:
    RouteFollower follower_;
    float stuckFor_ = 0.0f;    // seconds below walking pace while asking for speed
    float reverseFor_ = 0.0f;  // seconds left of backing out of a jam
};

}  // namespace engine
