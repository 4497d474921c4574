/*
 * Measures and picks spots around a route flattened to the ground plane, with z kept in the vec2's
 * y. spotBeside only proposes a spot: where the route bends back it may land near another stretch,
 * which clear() can tell through distance().
 */
#include "scenes/SceneryScatter.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace game {

float between(std::mt19937& rng, float lo, float hi) {
    return std::uniform_real_distribution<float>(lo, hi)(rng);
}

RouteClearance::RouteClearance(std::vector<glm::vec3> route, float clearance)
    : clearance_(clearance) {
    route_.reserve(route.size());
    for (const glm::vec3& p : route)
        route_.emplace_back(p.x, p.z);
}

float RouteClearance::distance(glm::vec3 spot) const {
    const glm::vec2 p{spot.x, spot.z};
    if (route_.size() == 1) return glm::length(p - route_.front());
    float best = std::numeric_limits<float>::max();
    for (std::size_t i = 0; i + 1 < route_.size(); ++i) {
        const glm::vec2 a = route_[i], ab = route_[i + 1] - a;
        const float length2 = glm::dot(ab, ab);
        // Clamping keeps the nearest point on the segment: from (0,0) to (10,0), the spot (14,3)
        // gives 1.4, held to 1, so distance 5. Repeated points have no length and use `a`.
        const float t =
            length2 > 0.0f ? std::clamp(glm::dot(p - a, ab) / length2, 0.0f, 1.0f) : 0.0f;
        best = std::min(best, glm::length(p - (a + ab * t)));
    }
    return best;
}

glm::vec3 RouteClearance::spotBeside(std::mt19937& rng, float from, float to) const {
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    if (route_.size() < 2) {
        const float a = unit(rng) * 6.2831853f, r = from + (to - from) * std::sqrt(unit(rng));
        return {std::sin(a) * r, 0.0f, std::cos(a) * r};
    }
    // Each segment is equally likely whatever its length; the min keeps segment + 1 in range if
    // rounding reaches the top.
    const auto segment =
        std::min(route_.size() - 2,
                 static_cast<std::size_t>(unit(rng) * static_cast<float>(route_.size() - 1)));
    const glm::vec2 a = route_[segment], b = route_[segment + 1];
    const glm::vec2 along = b - a;
    const glm::vec2 dir = glm::dot(along, along) > 0.0f ? glm::normalize(along) : glm::vec2{0, 1};
    const glm::vec2 normal{-dir.y, dir.x};
    const float side = unit(rng) < 0.5f ? -1.0f : 1.0f;
    // Denser near the track, where the camera looks.
    const float u = unit(rng);
    // Squaring puts half the spots in the nearest quarter: from 10 to 50, u = 0.5 gives 20.
    const float out = from + (to - from) * u * u;
    const glm::vec2 p = a + along * unit(rng) + normal * side * out;
    return {p.x, 0.0f, p.y};
}

}  // namespace game
