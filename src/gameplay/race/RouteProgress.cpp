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
    std::size_t leg = 0;
    return closest(position, 0, route_.size(), leg);
}

float RouteProgress::distanceOf(const glm::vec3& position, std::size_t& leg) const {
    const std::size_t from = leg > kSearchWindow ? leg - kSearchWindow : 0;
    return closest(position, from, leg + kSearchWindow + 1, leg);
}

float RouteProgress::closest(const glm::vec3& position, std::size_t from, std::size_t to,
                             std::size_t& leg) const {
    if (route_.size() < 2) return 0.0f;
    to = std::min(route_.size() - 1, to);
    float best = std::numeric_limits<float>::max();
    float along = 0.0f;
    const glm::vec2 p = flat(position);
    for (std::size_t i = from; i < to; ++i) {
        const glm::vec2 a = flat(route_[i]);
        const glm::vec2 d = flat(route_[i + 1]) - a;
        const float len2 = glm::dot(d, d);
        const float t = len2 < 1e-6f ? 0.0f : std::clamp(glm::dot(p - a, d) / len2, 0.0f, 1.0f);
        const glm::vec2 closest = a + d * t;
        const float gap = glm::dot(p - closest, p - closest);
        if (gap < best) {
            best = gap;
            leg = i;
            along = cumulative_[i] + t * std::sqrt(len2);
        }
    }
    return along;
}

}  // namespace game
