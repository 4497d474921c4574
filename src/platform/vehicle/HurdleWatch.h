// The autopilot's eyes for hurdles: it watches the colliders that end a run along the route
// ahead, learns from what it has seen how each one moves, and advises a line through the gap
// and a speed at which the way is clear by the time the car gets there. Moving decks (a lift
// in a gap of the track) are watched the other way round: the way is clear while the deck is
// level with the road.
#pragma once

#include <deque>
#include <limits>
#include <map>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class Scene;
class SceneObject;

// Whether a hurdle stood in the car's way, sample by sample, and what that says about later:
// a hurdle that has come into the way twice is taken to repeat with the time between.
class RepeatingOccupancy {
public:
    explicit RepeatingOccupancy(std::vector<std::pair<double, bool>> samples);

    // True when the hurdle is expected out of the way for the whole of [from, to], both later
    // than the last sample; `slack` seconds either side count too.
    bool clearDuring(double from, double to, double slack) const;

private:
    bool occupiedAt(double pastTime) const;

    std::vector<std::pair<double, bool>> samples_;  // by time
    bool everOccupied_ = false;
    double period_ = 0.0;  // 0 while it has not shown to repeat
};

class HurdleWatch {
public:
    struct CarSize {
        float length = 4.5f;
        float width = 2.0f;
        float height = 1.5f;
    };
    struct Advice {
        float lineOffset = 0.0f;  // m right of the route
        float speedLimit = std::numeric_limits<float>::infinity();
    };

    void setRoute(std::vector<glm::vec3> route);
    void setTags(std::vector<std::string> tags) { tags_ = std::move(tags); }

    // One look per physics step. `segment` is the route leg the car is on, `line` the offset
    // it keeps with no hurdle near, `cruise` the speed it would like, `acceleration` what it
    // gains per second at full throttle.
    Advice update(Scene& scene, const glm::vec3& carPosition, std::size_t segment, float line,
                  float speed, float cruise, float acceleration, const CarSize& car, double now);

private:
    struct Sample {
        double time = 0.0;
        bool inBand = false;  // at the height of the car
        float s0 = 0, s1 = 0, l0 = 0, l1 = 0;
    };
    struct DeckSample {
        double time = 0.0;
        float s0 = 0, s1 = 0, l0 = 0, l1 = 0;
        float top = 0;   // the height of its surface
        float road = 0;  // the route's height there
    };
    struct Frame {
        float s = 0, lateral = 0, height = 0;
        std::size_t leg = 0;
    };
    struct Hazard {
        const SceneObject* key = nullptr;
        float s0 = 0, s1 = 0, l0 = 0, l1 = 0;  // what it covered over the whole record
        const std::deque<Sample>* samples = nullptr;
    };
    struct Group {
        std::vector<Hazard> hazards;
        float s0 = 0, s1 = 0;
        float offset = 0;
        std::vector<Hazard> timed;  // in the chosen line and moving through it
    };

    bool project(const glm::vec3& p, std::size_t fromLeg, float sMax, Frame& out) const;
    void observe(Scene& scene, std::size_t segment, float sCar, const CarSize& car, double now);
    void observeDecks(Scene& scene, std::size_t segment, float sCar, double now);
    // The decks ahead as hurdles that stand in the way while the deck is not level with the
    // road under the car's line, with that record.
    std::vector<std::pair<Hazard, std::vector<std::pair<double, bool>>>> decksAhead(
        float sCar, float offset, const CarSize& car) const;
    std::pair<float, float> laneAt(Scene& scene, float s);
    glm::vec3 pointAt(float s, glm::vec3* right) const;
    void chooseLine(Scene& scene, Group& g, float line, float preferred, float next,
                    const CarSize& car, bool keep);
    float timeToCover(float distance, float speed, float target, float acceleration) const;

    std::vector<glm::vec3> route_;
    std::vector<float> distance_;  // along the route to each point
    std::vector<std::string> tags_{"vlc", "Crash"};
    std::vector<std::string> deckTags_{"MovingDeck"};  // decks that move in and out of the road
    std::unordered_map<const SceneObject*, std::deque<DeckSample>> decks_;
    std::unordered_map<const SceneObject*, std::deque<Sample>> seen_;
    std::unordered_map<const SceneObject*, glm::quat> turns_;  // each hurdle's last pose
    std::unordered_set<const SceneObject*> fast_;              // turn too far between two looks
    std::map<int, std::pair<float, float>> lanes_;  // deck edges by metre along the route
    float offset_ = 0.0f;
    const SceneObject* lineFor_ = nullptr;  // the first hurdle of the obstacle `offset_` is for
};

}  // namespace engine
