/*
 * Keeps one entry per car and measures it along the route each physics step until it finishes. The
 * route has to be set before cars are added, since adding one already measures it. A finish
 * freezes the entry with its time and place, and the ranking built from the entries gives the
 * player's position and gap.
 */
#include "gameplay/race/RaceStandings.h"

#include <algorithm>

#include "platform/core/Clock.h"
#include "platform/core/SceneObject.h"

namespace game {

void RaceStandings::addCar(engine::SceneObject& car, std::string name, bool player) {
    Entry e;
    e.name = std::move(name);
    e.car = car;
    e.player = player;
    e.progress = route_.distanceOf(car.transform().position(), e.leg);
    e.best = e.progress;
    entries_.push_back(std::move(e));
}

void RaceStandings::start() {
    startTime_ = time().time();
}

double RaceStandings::raceTime() const {
    return time().time() - startTime_;
}

void RaceStandings::fixedUpdate() {
    for (Entry& e : entries_) {
        // A finished car keeps the full route length it was given, wherever it rolls afterwards.
        if (!e.car || e.finishTime) continue;
        e.progress = route_.distanceOf(e.car->transform().position(), e.leg);
        e.best = std::max(e.best, e.progress);
    }
}

int RaceStandings::finish(const engine::SceneObject& car) {
    for (Entry& e : entries_) {
        if (e.car.get() != &car) continue;
        // A second crossing changes nothing and returns the place already given.
        if (!e.finishTime) {
            e.finishTime = raceTime();
            e.finishPlace = ++finished_;
            e.progress = e.best = route_.length();
        }
        return e.finishPlace;
    }
    return 0;
}

const RaceStandings::Entry* RaceStandings::entryOf(const engine::SceneObject& car) const {
    for (const Entry& e : entries_)
        if (e.car.get() == &car) return &e;
    return nullptr;
}

const RaceStandings::Entry* RaceStandings::player() const {
    for (const Entry& e : entries_)
        if (e.player) return &e;
    return nullptr;
}

const RaceStandings::Entry* RaceStandings::winner() const {
    for (const Entry& e : entries_)
        if (e.finishPlace == 1) return &e;
    return nullptr;
}

// The pointers lead into entries_, so adding a car can invalidate them.
std::vector<const RaceStandings::Entry*> RaceStandings::order() const {
    std::vector<const Entry*> out;
    for (const Entry& e : entries_)
        out.push_back(&e);
    // Place 0 means still racing, so that car goes behind a finished one. The stable sort leaves
    // cars with equal progress in the order they were added.
    std::stable_sort(out.begin(), out.end(), [](const Entry* a, const Entry* b) {
        if (a->finishPlace && b->finishPlace) return a->finishPlace < b->finishPlace;
        if (a->finishPlace || b->finishPlace) return a->finishPlace != 0;
        return a->progress > b->progress;
    });
    return out;
}

int RaceStandings::playerPosition() const {
    const auto ranked = order();
    for (std::size_t i = 0; i < ranked.size(); ++i)
        if (ranked[i]->player) return static_cast<int>(i) + 1;
    return 0;
}

float RaceStandings::playerGap() const {
    const auto ranked = order();
    const int at = playerPosition();
    if (at == 0 || ranked.size() < 2) return 0.0f;
    const Entry& me = *ranked[static_cast<std::size_t>(at - 1)];
    // The leader is measured against second place, the others against the car directly ahead:
    // third at 80 m behind a car at 95 m gives 15, a leader at 100 m with second at 95 m gives -5.
    const Entry& other = at == 1 ? *ranked[1] : *ranked[static_cast<std::size_t>(at - 2)];
    return other.progress - me.progress;
}

std::string RaceStandings::ordinal(int place) {
    const int tens = place % 100;
    const char* suffix = "th";
    // 11, 12 and 13 keep th in every hundred: 112 leaves 12 and skips the switch, while 22 enters
    // it and gets nd.
    if (tens < 11 || tens > 13) {
        switch (place % 10) {
            case 1:
                suffix = "st";
                break;
            case 2:
                suffix = "nd";
                break;
            case 3:
                suffix = "rd";
                break;
            default:
                break;
        }
    }
    return std::to_string(place) + suffix;
}

}  // namespace game
