#include "platform/vehicle/HurdleWatch.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"

namespace engine {
namespace {

// s of motion remembered per hurdle: a round has to be seen one and a third times before it can
// be timed, and the bus's slow hammers and the lifts take up to 11 s a round.
constexpr double kMemory = 24.0;
constexpr float kSeeAhead = 90.0f;    // m along the route
constexpr float kPlanAhead = 80.0f;   // m: hurdles further on do not count yet
constexpr float kLineAhead = 40.0f;   // m: moves over for a gap this far before it
constexpr float kSideMargin = 0.4f;   // m kept between the car and a hurdle's reach
constexpr float kEdgeMargin = 0.6f;   // m kept between the car and the deck's edge
constexpr float kAlongMargin = 0.6f;  // m before and after a hurdle counted as its reach
constexpr double kTimeSlack = 0.2;    // s either side of the passage that must be clear too
constexpr float kHoldGap = 6.0f;      // m short of a hurdle's reach where the car waits: a run-up
constexpr float kBraking = 2.5f;      // m/s^2 the advice plans to brake with
constexpr float kLargest = 30.0f;     // m: bigger volumes (the void under a track) are no hurdle
constexpr float kStep = 0.25f;        // m between the lines tried
constexpr float kFastTurn = 0.97f;    // |cos| of half the turn between two looks: about 28 deg
constexpr float kSideways = 3.0f;     // m/s^2 of sideways pull the advice plans a line change with
// Decks are watched from further off, so the car need not stop to learn one's round.
constexpr float kDeckSeeAhead = 160.0f;  // m along the route
constexpr float kLevel = 0.25f;          // m off the road's height that still carries a car
constexpr float kDeckHold = 18.0f;       // m short of a deck where the car waits: a longer run-up,
                                         // as a deck's window is short and a car from rest slow

glm::vec2 flat(const glm::vec3& v) {
    return {v.x, v.z};
}

// The corners of a collider's volume in the world (a sphere as its bounding cube).
std::array<glm::vec3, 8> corners(const Collider& c) {
    const Transform& t = c.object().transform();
    const glm::mat4 m = t.localToWorld();
    glm::vec3 half{0.5f};
    if (const auto* box = dynamic_cast<const BoxCollider*>(&c)) {
        half = box->size * 0.5f;
    } else if (const auto* cyl = dynamic_cast<const CylinderCollider*>(&c)) {
        half = {cyl->radius, cyl->height * 0.5f, cyl->radius};
    } else if (const auto* ball = dynamic_cast<const SphereCollider*>(&c)) {
        const glm::vec3 s = glm::abs(t.lossyScale());
        const float r = ball->radius * std::max({s.x, s.y, s.z});
        const glm::vec3 centre = glm::vec3(m * glm::vec4(c.center, 1.0f));
        std::array<glm::vec3, 8> out;
        for (int i = 0; i < 8; ++i)
            out[i] = centre + glm::vec3(i & 1 ? r : -r, i & 2 ? r : -r, i & 4 ? r : -r);
        return out;
    }
    std::array<glm::vec3, 8> out;
    for (int i = 0; i < 8; ++i) {
        const glm::vec3 local =
            c.center +
            glm::vec3(i & 1 ? half.x : -half.x, i & 2 ? half.y : -half.y, i & 4 ? half.z : -half.z);
        out[i] = glm::vec3(m * glm::vec4(local, 1.0f));
    }
    return out;
}

bool overlaps(float a0, float a1, float b0, float b1) {
    return a0 < b1 && b0 < a1;
}

}  // namespace

RepeatingOccupancy::RepeatingOccupancy(std::vector<std::pair<double, bool>> samples)
    : samples_(std::move(samples)) {
    std::vector<double> rises;
    for (std::size_t i = 0; i < samples_.size(); ++i) {
        everOccupied_ = everOccupied_ || samples_[i].second;
        if (i > 0 && samples_[i].second && !samples_[i - 1].second)
            rises.push_back(samples_[i].first);
    }
    if (rises.size() < 2) return;
    // The shortest time back from the last rise after which the record repeats itself: a
    // hurdle that comes and goes through the line twice a round (a tyre rolling out and back)
    // repeats only after both.
    const double first = samples_.front().first;
    const double last = samples_.back().first;
    for (std::size_t k = rises.size() - 1; k-- > 0;) {
        const double p = rises.back() - rises[k];
        if (p < 0.2 || last - first < p * 1.3) continue;
        int same = 0;
        int all = 0;
        for (const auto& [t, occupied] : samples_) {
            if (t < first + p) continue;
            ++all;
            same += occupied == occupiedAt(t - p);
        }
        if (all > 0 && same >= 0.92 * all) {
            period_ = p;
            return;
        }
    }
}

bool RepeatingOccupancy::occupiedAt(double pastTime) const {
    const auto it = std::lower_bound(samples_.begin(), samples_.end(), pastTime,
                                     [](const auto& s, double t) { return s.first < t; });
    if (it == samples_.end()) return samples_.back().second;
    if (it == samples_.begin()) return it->second;
    // Either neighbour in the way counts: the record is a sample every step.
    return it->second || std::prev(it)->second;
}

bool RepeatingOccupancy::clearDuring(double from, double to, double slack) const {
    if (!everOccupied_) return true;
    if (period_ <= 0.0 || samples_.empty()) return false;
    const double first = samples_.front().first;
    const double last = samples_.back().first;
    for (double t = from - slack; t <= to + slack; t += 0.02) {
        double back = t;
        if (back > last) back -= std::ceil((back - last) / period_) * period_;
        if (back < first) return false;  // further ahead than the record tells
        if (occupiedAt(back)) return false;
    }
    return true;
}

void HurdleWatch::setRoute(std::vector<glm::vec3> route) {
    route_ = std::move(route);
    distance_.assign(route_.size(), 0.0f);
    for (std::size_t i = 1; i < route_.size(); ++i)
        distance_[i] = distance_[i - 1] + glm::length(flat(route_[i]) - flat(route_[i - 1]));
    seen_.clear();
    decks_.clear();
    turns_.clear();
    fast_.clear();
    lanes_.clear();
    offset_ = 0.0f;
    lineFor_ = nullptr;
}

bool HurdleWatch::project(const glm::vec3& p, std::size_t fromLeg, float sMax, Frame& out) const {
    float best = 1e9f;
    for (std::size_t i = fromLeg; i + 1 < route_.size() && distance_[i] < sMax; ++i) {
        const glm::vec2 a = flat(route_[i]);
        const glm::vec2 leg = flat(route_[i + 1]) - a;
        const float len = glm::length(leg);
        if (len < 1e-4f) continue;
        const glm::vec2 dir = leg / len;
        const float along = glm::dot(flat(p) - a, dir);
        const bool inside =
            (along >= -0.5f || i == 0) && (along <= len + 0.5f || i + 2 == route_.size());
        if (!inside) continue;
        const float lateral = glm::dot(flat(p) - a, glm::vec2(dir.y, -dir.x));
        if (std::abs(lateral) < best) {
            best = std::abs(lateral);
            const float t = std::clamp(along / len, 0.0f, 1.0f);
            out = {distance_[i] + along, lateral, route_[i].y + (route_[i + 1].y - route_[i].y) * t,
                   i};
        }
    }
    return best < 15.0f;
}

glm::vec3 HurdleWatch::pointAt(float s, glm::vec3* right) const {
    std::size_t i = 0;
    while (i + 2 < route_.size() && distance_[i + 1] < s)
        ++i;
    const glm::vec3 a = route_[i];
    const glm::vec3 b = route_[std::min(i + 1, route_.size() - 1)];
    const float len = std::max(distance_[std::min(i + 1, route_.size() - 1)] - distance_[i], 1e-4f);
    const glm::vec2 dir = glm::normalize(flat(b) - flat(a) + glm::vec2(0.0f, 1e-6f));
    *right = {dir.y, 0.0f, -dir.x};
    return a + (b - a) * std::clamp((s - distance_[i]) / len, 0.0f, 1.0f);
}

std::pair<float, float> HurdleWatch::laneAt(Scene& scene, float s) {
    const int key = static_cast<int>(std::lround(s));
    if (const auto it = lanes_.find(key); it != lanes_.end()) return it->second;
    glm::vec3 right;
    const glm::vec3 p = pointAt(static_cast<float>(key), &right);
    PhysicsWorld& physics = scene.system<PhysicsWorld>();
    std::pair<float, float> edges{0.0f, 0.0f};
    for (const float side : {-1.0f, 1.0f}) {
        float edge = 0.0f;
        // Outwards until the deck ends; whatever stands on it (a hurdle, a barrier) is passed.
        for (int k = 0; k <= 60; ++k) {
            const float x = side * k * kStep;
            const auto hit =
                physics.raycast(p + right * x + glm::vec3(0, 3.0f, 0), {0, -1, 0}, 4.0f);
            if (!hit || hit->point.y < p.y - 0.6f) break;
            if (hit->point.y < p.y + 0.4f) edge = x;
        }
        (side < 0 ? edges.first : edges.second) = edge;
    }
    lanes_[key] = edges;
    return edges;
}

void HurdleWatch::observe(Scene& scene, std::size_t segment, float sCar, const CarSize& car,
                          double now) {
    const std::size_t from = segment > 0 ? segment - 1 : 0;
    for (const std::string& tag : tags_) {
        for (SceneObject* o : scene.findAllWithTag(tag)) {
            const Collider* c = o->get<Collider>();
            if (!c || !c->enabled()) continue;
            const auto points = corners(*c);
            glm::vec3 lo = points[0];
            glm::vec3 hi = points[0];
            for (const glm::vec3& q : points) {
                lo = glm::min(lo, q);
                hi = glm::max(hi, q);
            }
            if (hi.x - lo.x > kLargest || hi.z - lo.z > kLargest) continue;
            // A hurdle that turns a long way between two looks may be anywhere it can reach
            // in between: all round its middle.
            const glm::quat turn = o->transform().rotation();
            const auto last = turns_.find(o);
            if (last != turns_.end() && std::abs(glm::dot(last->second, turn)) < kFastTurn) {
                fast_.insert(o);
            }
            turns_[o] = turn;
            Frame f;
            if (!project((lo + hi) * 0.5f, from, sCar + kSeeAhead, f) || f.s < sCar - 15.0f)
                continue;
            const glm::vec2 a = flat(route_[f.leg]);
            const glm::vec2 dir = glm::normalize(flat(route_[f.leg + 1]) - a);
            Sample sample{now, false, 1e9f, -1e9f, 1e9f, -1e9f};
            if (fast_.count(o)) {
                // All round its middle, as far as its corners reach.
                const glm::vec3 middle = (points[0] + points[7]) * 0.5f;
                const float r = glm::length(points[7] - points[0]) * 0.5f;
                const float along = distance_[f.leg] + glm::dot(flat(middle) - a, dir);
                const float lateral = glm::dot(flat(middle) - a, glm::vec2(dir.y, -dir.x));
                lo.y = middle.y - r;
                hi.y = middle.y + r;
                sample.s0 = along - r;
                sample.s1 = along + r;
                sample.l0 = lateral - r;
                sample.l1 = lateral + r;
            } else {
                for (const glm::vec3& q : points) {
                    const float along = distance_[f.leg] + glm::dot(flat(q) - a, dir);
                    const float lateral = glm::dot(flat(q) - a, glm::vec2(dir.y, -dir.x));
                    sample.s0 = std::min(sample.s0, along);
                    sample.s1 = std::max(sample.s1, along);
                    sample.l0 = std::min(sample.l0, lateral);
                    sample.l1 = std::max(sample.l1, lateral);
                }
            }
            sample.inBand = lo.y < f.height + car.height + 0.3f && hi.y > f.height - 0.2f;
            auto& record = seen_[o];
            record.push_back(sample);
            while (!record.empty() && record.front().time < now - kMemory)
                record.pop_front();
        }
    }
    for (auto it = seen_.begin(); it != seen_.end();) {
        it = it->second.empty() || it->second.back().time < now - 1.0 ? seen_.erase(it)
                                                                      : std::next(it);
    }
}

void HurdleWatch::observeDecks(Scene& scene, std::size_t segment, float sCar, double now) {
    const std::size_t from = segment > 0 ? segment - 1 : 0;
    for (const std::string& tag : deckTags_) {
        for (SceneObject* o : scene.findAllWithTag(tag)) {
            const Collider* c = o->get<Collider>();
            if (!c || !c->enabled() || c->isTrigger) continue;
            const auto points = corners(*c);
            glm::vec3 lo = points[0];
            glm::vec3 hi = points[0];
            for (const glm::vec3& q : points) {
                lo = glm::min(lo, q);
                hi = glm::max(hi, q);
            }
            Frame f;
            if (!project((lo + hi) * 0.5f, from, sCar + kDeckSeeAhead, f) || f.s < sCar - 15.0f)
                continue;
            const glm::vec2 a = flat(route_[f.leg]);
            const glm::vec2 dir = glm::normalize(flat(route_[f.leg + 1]) - a);
            DeckSample sample{now, 1e9f, -1e9f, 1e9f, -1e9f, hi.y, f.height};
            for (const glm::vec3& q : points) {
                const float along = distance_[f.leg] + glm::dot(flat(q) - a, dir);
                const float lateral = glm::dot(flat(q) - a, glm::vec2(dir.y, -dir.x));
                sample.s0 = std::min(sample.s0, along);
                sample.s1 = std::max(sample.s1, along);
                sample.l0 = std::min(sample.l0, lateral);
                sample.l1 = std::max(sample.l1, lateral);
            }
            auto& record = decks_[o];
            record.push_back(sample);
            while (!record.empty() && record.front().time < now - kMemory)
                record.pop_front();
        }
    }
    for (auto it = decks_.begin(); it != decks_.end();) {
        it = it->second.empty() || it->second.back().time < now - 1.0 ? decks_.erase(it)
                                                                      : std::next(it);
    }
}

std::vector<std::pair<HurdleWatch::Hazard, std::vector<std::pair<double, bool>>>>
HurdleWatch::decksAhead(float sCar, float offset, const CarSize& car) const {
    std::vector<std::pair<Hazard, std::vector<std::pair<double, bool>>>> out;
    for (const auto& [key, record] : decks_) {
        // Where it bridges the road, over its whole record: a lift keeps to its place along
        // the route while it rises and falls.
        Hazard h{key, 1e9f, -1e9f, 1e9f, -1e9f, nullptr};
        for (const DeckSample& s : record) {
            h.s0 = std::min(h.s0, s.s0);
            h.s1 = std::max(h.s1, s.s1);
            h.l0 = std::min(h.l0, s.l0);
            h.l1 = std::max(h.l1, s.l1);
        }
        if (h.s0 > h.s1 || h.s1 + car.length * 0.5f + kAlongMargin < sCar) continue;
        if (h.s0 > sCar + kDeckSeeAhead) continue;
        std::vector<std::pair<double, bool>> series;
        series.reserve(record.size());
        for (const DeckSample& s : record) {
            const bool carries = std::abs(s.top - s.road) < kLevel &&
                                 s.l0 <= offset - car.width * 0.5f &&
                                 s.l1 >= offset + car.width * 0.5f;
            series.emplace_back(s.time, !carries);
        }
        out.emplace_back(h, std::move(series));
    }
    return out;
}

void HurdleWatch::chooseLine(Scene& scene, Group& g, float line, float preferred, float next,
                             const CarSize& car, bool keep) {
    const auto [left, right] = laneAt(scene, (g.s0 + g.s1) * 0.5f);
    float lo = left + car.width * 0.5f + kEdgeMargin;
    float hi = right - car.width * 0.5f - kEdgeMargin;
    if (lo > hi) lo = hi = (left + right) * 0.5f;
    const float half = car.width * 0.5f + kSideMargin;
    // Each hurdle's share of its record in the line: a gap that is always open costs
    // nothing, a hurdle that sweeps through now and then a little, one that stands there most.
    float bestCost = 1e9f;
    if (keep) {
        // Too close to move over: it waits for its own line to clear.
        g.offset = std::clamp(preferred, lo, hi);
        bestCost = -1.0f;
    }
    for (float c = lo; c <= hi + 1e-3f && !keep; c += kStep) {
        float cost =
            0.05f * std::abs(c - line) + 0.1f * std::abs(c - preferred) + 0.5f * std::abs(c - next);
        for (const Hazard& h : g.hazards) {
            if (!overlaps(h.l0, h.l1, c - half, c + half)) continue;
            int in = 0;
            int all = 0;
            for (std::size_t i = 0; i < h.samples->size(); i += 4) {
                const Sample& s = (*h.samples)[i];
                ++all;
                in += s.inBand && overlaps(s.l0, s.l1, c - half, c + half);
            }
            // One that always stands there is a wall; one that sweeps through is to be timed.
            const float share = static_cast<float>(in) / static_cast<float>(std::max(all, 1));
            cost += 10.0f + (share > 0.9f ? 100.0f : 10.0f * share);
        }
        if (cost < bestCost) {
            bestCost = cost;
            g.offset = c;
        }
    }
    g.timed.clear();
    for (const Hazard& h : g.hazards) {
        if (overlaps(h.l0, h.l1, g.offset - half, g.offset + half)) g.timed.push_back(h);
    }
}

float HurdleWatch::timeToCover(float d, float v0, float target, float accel) const {
    if (d <= 0.0f) return 0.0f;
    target = std::max(target, 0.5f);
    if (target >= v0) {
        const float ta = (target - v0) / accel;
        const float da = (v0 + target) * 0.5f * ta;
        if (d <= da) return (-v0 + std::sqrt(v0 * v0 + 2.0f * accel * d)) / accel;
        return ta + (d - da) / target;
    }
    const float tb = (v0 - target) / kBraking;
    const float db = (v0 + target) * 0.5f * tb;
    if (d <= db) return (v0 - std::sqrt(std::max(v0 * v0 - 2.0f * kBraking * d, 0.0f))) / kBraking;
    return tb + (d - db) / target;
}

HurdleWatch::Advice HurdleWatch::update(Scene& scene, const glm::vec3& carPosition,
                                        std::size_t segment, float line, float speed, float cruise,
                                        float acceleration, const CarSize& car, double now) {
    Advice advice;
    advice.lineOffset = line;
    if (route_.size() < 2) return advice;
    Frame at;
    const float sCar = project(carPosition, segment > 0 ? segment - 1 : 0,
                               distance_[std::min(segment + 2, route_.size() - 1)] + 5.0f, at)
                           ? at.s
                           : distance_[std::min(segment, route_.size() - 1)];
    observe(scene, segment, sCar, car, now);
    observeDecks(scene, segment, sCar, now);

    std::vector<Hazard> ahead;
    for (const auto& [key, record] : seen_) {
        Hazard h{key, 1e9f, -1e9f, 1e9f, -1e9f, &record};
        for (const Sample& s : record) {
            if (!s.inBand) continue;
            h.s0 = std::min(h.s0, s.s0);
            h.s1 = std::max(h.s1, s.s1);
            h.l0 = std::min(h.l0, s.l0);
            h.l1 = std::max(h.l1, s.l1);
        }
        if (h.s0 > h.s1) continue;                                     // never at the car's height
        if (h.s1 + car.length * 0.5f + kAlongMargin < sCar) continue;  // behind
        if (h.s0 > sCar + kPlanAhead || h.s0 > distance_.back() + 0.5f) continue;
        ahead.push_back(h);
    }
    std::sort(ahead.begin(), ahead.end(),
              [](const Hazard& a, const Hazard& b) { return a.s0 < b.s0; });

    // Hurdles too close to steer between are one obstacle to find a line through.
    std::vector<Group> groups;
    for (const Hazard& h : ahead) {
        if (groups.empty() || h.s0 > groups.back().s1 + car.length + 2.0f) {
            if (groups.size() == 3) break;
            groups.push_back({{}, h.s0, h.s1, 0.0f, {}});
        }
        groups.back().hazards.push_back(h);
        groups.back().s1 = std::max(groups.back().s1, h.s1);
    }
    // From the furthest back: each line leans towards the next one, so the car need not
    // swerve from one gap to the other.
    float next = line;
    for (std::size_t i = groups.size(); i-- > 0;) {
        Group& g = groups[i];
        const bool close =
            i == 0 && g.s0 - sCar < car.length + 12.0f && g.hazards.front().key == lineFor_;
        chooseLine(scene, g, line, i == 0 ? offset_ : next, next, car, close);
        next = g.offset;
    }
    lineFor_ = !groups.empty() && groups.front().s0 - sCar < kLineAhead
                   ? groups.front().hazards.front().key
                   : nullptr;
    offset_ =
        !groups.empty() && groups.front().s0 - sCar < kLineAhead ? groups.front().offset : line;
    // Never off the deck on the way there (a plank before the hurdles).
    for (const float ahead : {0.0f, 5.0f, 10.0f}) {
        const auto [left, right] = laneAt(scene, sCar + ahead);
        const float lo = left + car.width * 0.5f + kEdgeMargin;
        const float hi = right - car.width * 0.5f - kEdgeMargin;
        offset_ = lo > hi ? (left + right) * 0.5f : std::clamp(offset_, lo, hi);
    }
    advice.lineOffset = offset_;

    // The fastest of a few paces at which every timed hurdle is out of the way while the car
    // passes it; with none, wait short of the first one that is not.
    const float half = car.width * 0.5f + kSideMargin;
    std::vector<std::pair<const Hazard*, RepeatingOccupancy>> timed;
    for (const Group& g : groups) {
        for (const Hazard& h : g.timed) {
            std::vector<std::pair<double, bool>> series;
            series.reserve(h.samples->size());
            for (const Sample& s : *h.samples) {
                series.emplace_back(
                    s.time, s.inBand && overlaps(s.l0, s.l1, g.offset - half, g.offset + half));
            }
            timed.emplace_back(&h, RepeatingOccupancy(std::move(series)));
        }
    }
    // A deck is timed like a sweep: the car crosses while it lies level with the road.
    auto decks = decksAhead(sCar, offset_, car);
    for (auto& [h, series] : decks)
        timed.emplace_back(&h, RepeatingOccupancy(std::move(series)));
    // Slow enough to move over to the line before the first hurdle, and from each line to
    // the next in the room between them.
    const auto lateralPace = [](float shift, float room) {
        if (shift < 0.4f) return std::numeric_limits<float>::infinity();
        return std::max(
            5.0f, std::max(room, 0.0f) * std::sqrt(kSideways / (glm::two_pi<float>() * shift)));
    };
    for (std::size_t i = 0; i < groups.size(); ++i) {
        const Group& g = groups[i];
        const float room = i == 0 ? g.s0 - kAlongMargin - car.length * 0.5f - sCar
                                  : g.s0 - groups[i - 1].s1 - 2.0f * kAlongMargin - car.length;
        const float from = i == 0 ? at.lateral : groups[i - 1].offset;
        // Already at it, or waiting for a sweep: from rest it moves over on the way.
        if (i == 0 && (room < 0.0f || !g.timed.empty())) continue;
        // The pace is needed from where the move starts; until then braking gets it there.
        const float start =
            i == 0 ? 0.0f : std::max(groups[i - 1].s1 + car.length * 0.5f - sCar, 0.0f);
        const float pace = lateralPace(std::abs(g.offset - from), room);
        advice.speedLimit =
            std::min(advice.speedLimit, std::sqrt(pace * pace + 2.0f * kBraking * start));
    }
    cruise = std::min(cruise, advice.speedLimit);
    if (timed.empty()) return advice;
    // The pace that gets furthest: past every timed hurdle if it can, else past as many as it
    // can before it has to wait short of the first one still in the way.
    std::sort(timed.begin(), timed.end(),
              [](const auto& a, const auto& b) { return a.first->s0 < b.first->s0; });
    float bestTarget = 0.0f;
    float bestBlocked = -1.0f;  // where the best pace meets a hurdle in the way; 1e9 for none
    float bestHold = kHoldGap;
    for (const float share : {1.0f, 0.8f, 0.6f, 0.45f, 0.3f}) {
        const float target = cruise * share;
        float blocked = 1e9f;
        float hold = kHoldGap;
        for (const auto& [h, occupancy] : timed) {
            const float in = h->s0 - kAlongMargin - car.length * 0.5f - sCar;
            const float out = h->s1 + kAlongMargin + car.length * 0.5f - sCar;
            if (in <= 0.3f) continue;  // already at it: stopping now would be worse
            const double from = now + timeToCover(in, speed, target, acceleration);
            const double to = now + timeToCover(out, speed, target, acceleration);
            if (!occupancy.clearDuring(from, to, kTimeSlack)) {
                blocked = in;
                hold = h->samples ? kHoldGap : kDeckHold;
                break;
            }
        }
        if (blocked > bestBlocked + 0.5f) {
            bestBlocked = blocked;
            bestTarget = target;
            bestHold = hold;
        }
    }
    if (bestTarget < cruise) advice.speedLimit = std::min(advice.speedLimit, bestTarget);
    if (bestBlocked < 1e9f) {
        advice.speedLimit = std::min(
            advice.speedLimit, std::sqrt(2.0f * kBraking * std::max(bestBlocked - bestHold, 0.0f)));
    }
    return advice;
}

}  // namespace engine
