#include "gameplay/race/RouteProgress.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace game {
namespace {

glm::vec2 flat(const glm::vec3& v) {
    return {v.x, v.z};
}

// How many legs either side of the last one a car can have moved in one look.
constexpr std::size_t kSearchWindow = 6;
// Metres off the nearest leg nearby beyond which a car is searched for along the whole route.
constexpr float kLostDistance = 15.0f;

}  // namespace

RouteProgress::RouteProgress(std::vector<glm::vec3> route) : route_(std::move(route)) {
    cumulative_.reserve(route_.size());
    float total = 0.0f;
    for (std::size_t i = 0; i < route_.size(); ++i) {
        if (i > 0) total += glm::length(flat(route_[i]) - flat(route_[i - 1]));
        cumulative_.push_back(total);
    }
}

float RouteProgress::distanceOf(const glm::vec3& position) const {
    return closest(position, 0, route_.size()).along;
}

float RouteProgress::distanceOf(const glm::vec3& position, std::size_t& leg) const {
    const std::size_t from = leg > kSearchWindow ? leg - kSearchWindow : 0;
    Hit hit = closest(position, from, leg + kSearchWindow + 1);
    // Far from every leg nearby: the car was put somewhere else (a respawn), look everywhere.
    if (hit.gap > kLostDistance) hit = closest(position, 0, route_.size());
    leg = hit.leg;
    return hit.along;
}

RouteProgress::Hit RouteProgress::closest(const glm::vec3& position, std::size_t from,
                                          std::size_t to) const {
    Hit hit;
    if (route_.size() < 2) return hit;
    to = std::min(route_.size() - 1, to);
    float best = std::numeric_limits<float>::max();
    const glm::vec2 p = flat(position);
    for (std::size_t i = from; i < to; ++i) {
        const glm::vec2 a = flat(route_[i]);
        const glm::vec2 d = flat(route_[i + 1]) - a;
        const float len2 = glm::dot(d, d);
        const float t = len2 < 1e-6f ? 0.0f : std::clamp(glm::dot(p - a, d) / len2, 0.0f, 1.0f);
        const glm::vec2 off = p - (a + d * t);
        if (const float gap2 = glm::dot(off, off); gap2 < best) {
            best = gap2;
            hit = {cumulative_[i] + t * std::sqrt(len2), std::sqrt(gap2), i};
        }
    }
    return hit;
}

}  // namespace game
