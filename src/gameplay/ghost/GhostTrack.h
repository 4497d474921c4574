// A recorded run of the player's car: its pose at a fixed interval from the moment the player got
// the car, and the time the run took. The ghost car replays it.
#pragma once

#include <cstddef>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Clock.h"

namespace game {

struct GhostPose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

class GhostTrack {
public:
    // A pose every fifth physics step, ten a second: the car moves less between two of them
    // than its own length, and the curve through them is smooth, so a stored run stays a few
    // kilobytes a minute.
    static constexpr int kStepsPerPose = 5;
    static constexpr float kInterval = kStepsPerPose * engine::Clock::kFixedDeltaTime;
    // Between two poses this far apart the car was put back on a checkpoint, not driven.
    static constexpr float kJump = 12.0f;

    void add(const GhostPose& pose) { poses_.push_back(pose); }
    const std::vector<GhostPose>& poses() const { return poses_; }
    std::size_t size() const { return poses_.size(); }
    bool empty() const { return poses_.empty(); }

    // Time from the first pose to the last.
    float duration() const;
    // The pose `seconds` after the first one, on a smooth curve through the recorded ones; held
    // at the ends, and not swept across a jump.
    GhostPose at(float seconds) const;

    // The time of the run that this track recorded (the level's running time on the win).
    float runTime = 0.0f;

private:
    const glm::vec3& point(std::ptrdiff_t index) const;

    std::vector<GhostPose> poses_;
};

}  // namespace game
