// The autopilot's driving decisions: given where the car is, how fast it goes and the route,
// how much to steer, accelerate and brake. Pure, so it can be tested without physics.
#pragma once

#include <cstddef>
#include <limits>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

struct DriveInputs {
    float throttle = 0.0f;  // 0..1
    float brake = 0.0f;     // 0..1
    float steer = 0.0f;     // -1 full left .. 1 full right
};

class RouteFollower {
public:
    struct Tuning {
        float cruiseSpeed = 17.0f;  // m/s on straights; enough to clear the jumps
        float cornerSpeed = 9.0f;   // m/s through the sharpest turns
        float lookAhead = 5.0f;     // m, plus lookAheadPerSpeed x speed
        float lookAheadPerSpeed = 0.4f;
        float maxSteerAngle = 0.6f;     // radians that map to full steer
        float stopDeceleration = 3.0f;  // m/s^2 used to come to rest at the last point
        bool stopAtEnd = false;         // parking: arrive at the last point at rest
        float lineOffset = 0.0f;        // m right of the route (negative: left) to drive on
    };

    RouteFollower() = default;
    RouteFollower(std::vector<glm::vec3> route, Tuning tuning)
        : route_(std::move(route)), tuning_(tuning) {}

    // `forwardSpeed` in m/s, negative when rolling backwards; `speedLimit` caps the pace (a
    // hurdle ahead to wait for).
    DriveInputs decide(const glm::vec3& position, const glm::quat& rotation, float forwardSpeed,
                       float speedLimit = std::numeric_limits<float>::infinity());

    std::size_t segment() const { return segment_; }
    bool finished() const { return finished_; }
    float distanceToEnd(const glm::vec3& position) const;
    const std::vector<glm::vec3>& route() const { return route_; }
    const Tuning& tuning() const { return tuning_; }
    // A driver may move over within the lane (to pass a hurdle) without a new route.
    void setLineOffset(float metres) { tuning_.lineOffset = metres; }

private:
    glm::vec3 pointAhead(const glm::vec3& position, float distance) const;
    float turnAhead(float distance) const;  // radians of heading change within `distance`
    void advance(const glm::vec3& position);

    std::vector<glm::vec3> route_;
    Tuning tuning_;
    std::size_t segment_ = 0;  // the route leg from point segment_ to segment_ + 1
    bool finished_ = false;
};

}  // namespace engine
