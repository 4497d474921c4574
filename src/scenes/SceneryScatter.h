// Where scenery may stand around a track: spots beside the route, out to a reach, never on it.
#pragma once

#include <iterator>
#include <random>
#include <vector>

#include <glm/glm.hpp>

namespace game {

// A uniform number from `lo` up to `hi`.
float between(std::mt19937& rng, float lo, float hi);

// One of `kinds` at random, each as likely as its `weight`.
template <class Kinds>
const auto& pickWeighted(const Kinds& kinds, std::mt19937& rng) {
    float total = 0.0f;
    for (const auto& k : kinds)
        total += k.weight;
    float roll = between(rng, 0.0f, total);
    for (const auto& k : kinds) {
        if (roll < k.weight) return k;
        roll -= k.weight;
    }
    return *std::prev(std::end(kinds));  // rounding left a sliver past the last
}

// The horizontal distance from a spot to a track's route (the polyline its middle follows).
class RouteClearance {
public:
    // `clearance`: how far from the route's middle line the track and its margin reach.
    RouteClearance(std::vector<glm::vec3> route, float clearance);

    // Far away from everything when the route is empty.
    float distance(glm::vec3 spot) const;
    // Whether something of footprint `radius` at `spot` keeps off the track.
    bool clear(glm::vec3 spot, float radius) const { return distance(spot) >= clearance_ + radius; }
    bool empty() const { return route_.empty(); }

    // A ground spot (y = 0) beside a random stretch of the route, `from` to `to` metres out from
    // its middle line, either side; for an empty route, a spot within `to` of the origin.
    glm::vec3 spotBeside(std::mt19937& rng, float from, float to) const;

private:
    std::vector<glm::vec2> route_;
    float clearance_;
};

}  // namespace game
