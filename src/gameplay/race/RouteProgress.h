// How far along a route a point is, in metres from its first point: the one measure the race
// standings, the rivals' respawns and the HUD share.
#pragma once

#include <cstddef>
#include <vector>

#include <glm/glm.hpp>

namespace game {

class RouteProgress {
public:
    RouteProgress() = default;
    explicit RouteProgress(std::vector<glm::vec3> route);

    // The distance along the route of the closest point of the route to `position`, seen from
    // above. The search keeps near `leg` (the leg it returned last time, written back), so a
    // track that bends back close to itself does not make a car jump ahead; a car far from
    // every leg nearby (put back after a fall) is looked for along the whole route.
    float distanceOf(const glm::vec3& position, std::size_t& leg) const;
    // The same, searching the whole route: for things placed once, such as checkpoints.
    float distanceOf(const glm::vec3& position) const;
    float length() const { return cumulative_.empty() ? 0.0f : cumulative_.back(); }
    const std::vector<glm::vec3>& route() const { return route_; }

private:
    struct Hit {
        float along = 0.0f;  // metres from the start
        float gap = 0.0f;    // metres off the route
        std::size_t leg = 0;
    };
    Hit closest(const glm::vec3& position, std::size_t from, std::size_t to) const;

    std::vector<glm::vec3> route_;
    std::vector<float> cumulative_;  // distance from the start to each point
};

}  // namespace game
