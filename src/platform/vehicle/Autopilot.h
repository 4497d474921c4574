// Drives the CarController on its object along a route, steering through the gaps between
// hurdles and waiting for a sweeping one to pass or a lift to come level with the road: used by
// headless play, the demo, the race's rivals and the tests that check every level can be driven
// from start to finish.
#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/vehicle/HurdleWatch.h"
#include "platform/vehicle/RouteFollower.h"

namespace engine {

class CarController;

class Autopilot : public Component {
public:
    void setRoute(std::vector<glm::vec3> route, RouteFollower::Tuning tuning = {});
    const RouteFollower& follower() const { return follower_; }
    void setLineOffset(float metres) {
        line_ = metres;
        follower_.setLineOffset(metres);
    }
    // Off: it keeps to its line and pace whatever stands in the way (a driver that never looks).
    void setWatchHurdles(bool watch) { watching_ = watch; }
    // The tags of the colliders that end a run when touched.
    void setHazardTags(std::vector<std::string> tags) { watch_.setTags(std::move(tags)); }
    // Lets go of the controls: the car coasts and a player (or a script) can take over.
    void release();

    void onDisable() override { release(); }
    void fixedUpdate() override;

private:
    HurdleWatch::CarSize measure() const;

    RouteFollower follower_;
    HurdleWatch watch_;
    HurdleWatch::CarSize size_;
    bool watching_ = true;
    float line_ = 0.0f;
    float acceleration_ = 3.0f;  // m/s^2 at full throttle, learnt while driving
    float lastSpeed_ = 0.0f;
    float lastThrottle_ = 0.0f;
    float stuckFor_ = 0.0f;    // seconds below walking pace while asking for speed
    float reverseFor_ = 0.0f;  // seconds left of backing out of a jam
};

}  // namespace engine
