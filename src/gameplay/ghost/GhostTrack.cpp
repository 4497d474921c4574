#include "gameplay/ghost/GhostTrack.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {

bool jumpBetween(const glm::vec3& a, const glm::vec3& b) {
    return glm::distance(a, b) > GhostTrack::kJump;
}

// Catmull-Rom: through p1 at 0 and p2 at 1, tangents from the neighbours.
glm::vec3 curve(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2, const glm::vec3& p3,
                float t) {
    const float t2 = t * t;
    const float t3 = t2 * t;
    return 0.5f * ((2.0f * p1) + (p2 - p0) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                   (3.0f * p1 - p0 - 3.0f * p2 + p3) * t3);
}

}  // namespace

float GhostTrack::duration() const {
    return poses_.size() < 2 ? 0.0f : static_cast<float>(poses_.size() - 1) * kInterval;
}

const glm::vec3& GhostTrack::point(std::ptrdiff_t index) const {
    const auto last = static_cast<std::ptrdiff_t>(poses_.size()) - 1;
    return poses_[static_cast<std::size_t>(std::clamp<std::ptrdiff_t>(index, 0, last))].position;
}

GhostPose GhostTrack::at(float seconds) const {
    if (poses_.empty()) return {};
    if (!(seconds > 0.0f)) return poses_.front();
    if (seconds >= duration()) return poses_.back();

    const float steps = seconds / kInterval;
    const auto i = static_cast<std::ptrdiff_t>(std::floor(steps));
    const float t = steps - static_cast<float>(i);
    const glm::vec3& p1 = point(i);
    const glm::vec3& p2 = point(i + 1);
    const auto& from = poses_[static_cast<std::size_t>(i)];
    const auto& to = poses_[static_cast<std::size_t>(i + 1)];
    // A respawn: the car stood at one place and then at the other.
    if (jumpBetween(p1, p2)) return t < 1.0f ? from : to;

    // A neighbour across a jump would bend the curve towards the other place.
    const glm::vec3& before = point(i - 1);
    const glm::vec3& after = point(i + 2);
    const glm::vec3 p0 = jumpBetween(before, p1) ? p1 : before;
    const glm::vec3 p3 = jumpBetween(p2, after) ? p2 : after;
    return {curve(p0, p1, p2, p3, t), glm::slerp(from.rotation, to.rotation, t)};
}

}  // namespace game
