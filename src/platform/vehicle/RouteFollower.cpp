/*
 * Turns a route of points into throttle, brake and steer, one `decide` call at a time. Each call
 * first moves `segment_` past the legs the car has left behind, then reads the aim point, the
 * bends ahead and the distance left from that leg on, so `advance` has to come first. Distances
 * and headings are taken on the ground plane (x, z), and height never counts. `segment_` only
 * grows and `finished_` stays set, so a new route needs a new follower.
 */
#include "platform/vehicle/RouteFollower.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

namespace engine {
namespace {

glm::vec2 flat(const glm::vec3& v) {
    return {v.x, v.z};
}

// Where along the leg a..b the point p projects, as a fraction (unclamped).
float along(const glm::vec3& a, const glm::vec3& b, const glm::vec3& p) {
    const glm::vec2 leg = flat(b) - flat(a);
    const float len2 = glm::dot(leg, leg);
    return len2 < 1e-6f ? 1.0f : glm::dot(flat(p) - flat(a), leg) / len2;
}

float heading(const glm::vec3& from, const glm::vec3& to) {
    return std::atan2(to.x - from.x, to.z - from.z);
}

// Keeps a heading difference within -pi..pi: turning from 170 to -170 degrees gives -340, which
// becomes a 20 degree turn.
float wrap(float angle) {
    while (angle > glm::pi<float>())
        angle -= glm::two_pi<float>();
    while (angle < -glm::pi<float>())
        angle += glm::two_pi<float>();
    return angle;
}

}  // namespace

void RouteFollower::advance(const glm::vec3& position) {
    // Only forwards: a car thrown back by a hurdle still aims for the leg it was on.
    while (segment_ + 1 < route_.size() &&
           along(route_[segment_], route_[segment_ + 1], position) > 1.0f) {
        ++segment_;
    }
    if (segment_ + 1 >= route_.size()) finished_ = true;
}

glm::vec3 RouteFollower::pointAhead(const glm::vec3& position, float distance) const {
    if (route_.empty()) return position;
    if (segment_ + 1 >= route_.size()) return route_.back();
    const glm::vec3& a = route_[segment_];
    const glm::vec3& b = route_[segment_ + 1];
    const float t = std::clamp(along(a, b, position), 0.0f, 1.0f);
    glm::vec3 point = a + (b - a) * t;
    std::size_t next = segment_ + 1;
    while (next < route_.size()) {
        // Walks leg by leg, using up `distance`: with 9 m to go and 4 m left on this leg, the
        // point lies 5 m into the next. A route that ends sooner gives its last point.
        const float leg = glm::length(flat(route_[next]) - flat(point));
        if (leg >= distance) return point + (route_[next] - point) * (distance / leg);
        distance -= leg;
        point = route_[next++];
    }
    return route_.back();
}

float RouteFollower::turnAhead(float distance) const {
    float turned = 0.0f;
    float travelled = 0.0f;
    // Bends add up without their sign, so 45 degrees left and then 45 right count as 90. The loop
    // needs two more points after `i`, as a bend lies between two legs.
    for (std::size_t i = segment_; i + 2 < route_.size() && travelled < distance; ++i) {
        travelled += glm::length(flat(route_[i + 1]) - flat(route_[i]));
        const float a = heading(route_[i], route_[i + 1]);
        const float b = heading(route_[i + 1], route_[i + 2]);
        turned += std::abs(wrap(b - a));
    }
    return turned;
}

float RouteFollower::distanceToEnd(const glm::vec3& position) const {
    if (route_.empty()) return 0.0f;
    float total = 0.0f;
    glm::vec3 from = position;
    // Starts at the end of the current leg, so it relies on `segment_` from the last `decide`;
    // past the last point the sum is 0.
    for (std::size_t i = segment_ + 1; i < route_.size(); ++i) {
        total += glm::length(flat(route_[i]) - flat(from));
        from = route_[i];
    }
    return total;
}

DriveInputs RouteFollower::decide(const glm::vec3& position, const glm::quat& rotation,
                                  float forwardSpeed, float speedLimit) {
    DriveInputs in;
    if (route_.size() < 2) {
        in.brake = 1.0f;
        return in;
    }
    advance(position);
    const float speed = std::max(forwardSpeed, 0.0f);
    glm::vec3 target = pointAhead(position, tuning_.lookAhead + tuning_.lookAheadPerSpeed * speed);
    if (tuning_.lineOffset != 0.0f) {
        // Right of the leg being driven: close enough to the leg at the target on a track
        // whose bends are many short legs.
        const glm::vec3& a = route_[std::min(segment_, route_.size() - 2)];
        // Once the route is finished `segment_` is the last point, which starts no leg; the cap
        // keeps the final leg in use.
        const glm::vec3& b = route_[std::min(segment_, route_.size() - 2) + 1];
        const glm::vec2 dir = flat(b) - flat(a);
        const float len = glm::length(dir);
        if (len > 1e-4f) {
            const glm::vec2 right = glm::vec2(dir.y, -dir.x) / len;
            target += glm::vec3(right.x, 0.0f, right.y) * tuning_.lineOffset;
        }
    }
    // In the car's own frame z is ahead and x is right, so a target 0.3 rad to the right gives
    // half steer with a `maxSteerAngle` of 0.6.
    const glm::vec3 local = glm::inverse(rotation) * (target - position);
    const float error = std::atan2(local.x, local.z);
    in.steer = std::clamp(error / tuning_.maxSteerAngle, -1.0f, 1.0f);

    // Slow for the bends within the next two seconds of driving.
    const float bend =
        std::clamp(turnAhead(8.0f + speed * 2.0f) / glm::half_pi<float>(), 0.0f, 1.0f);
    // Blends by the bend: with the default tuning 45 degrees ahead gives 13 m/s, and 90 or more
    // gives the corner speed of 9.
    float wanted = tuning_.cruiseSpeed + (tuning_.cornerSpeed - tuning_.cruiseSpeed) * bend;
    if (tuning_.stopAtEnd) {
        // From v = sqrt(2 * a * d): at 3 m/s^2 and 6.5 m left the car may do 6 m/s, and within the
        // last half metre the wanted speed is 0.
        const float left = distanceToEnd(position);
        wanted = std::min(wanted,
                          std::sqrt(2.0f * tuning_.stopDeceleration * std::max(left - 0.5f, 0.0f)));
    }
    wanted = std::min(wanted, speedLimit);
    const float gap = wanted - forwardSpeed;
    if (speedLimit < 0.3f) {
        in.brake = 1.0f;  // waiting: held, not rolling
    } else if (gap >= 0.0f) {
        // Full throttle from 2.5 m/s too slow; the brake below is full from about 3.3 m/s too
        // fast.
        in.throttle = std::clamp(gap * 0.4f, 0.0f, 1.0f);
    } else {
        in.brake = std::clamp(-gap * 0.3f, 0.0f, 1.0f);
    }
    return in;
}

}  // namespace engine
