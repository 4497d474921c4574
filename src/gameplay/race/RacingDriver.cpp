#include "gameplay/race/RacingDriver.h"

#include <cmath>

#include "gameplay/race/RaceStandings.h"
#include "platform/core/Clock.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/vehicle/Autopilot.h"
#include "platform/vehicle/CarController.h"

namespace game {
namespace {

constexpr float kSeeAhead = 22.0f;    // m a driver with no lag sees a hurdle before it
constexpr float kHurdleReach = 5.0f;  // m to the side a hurdle counts as in the way
constexpr float kDodge = 2.5f;        // m from the route, on the far side from the hurdle

}  // namespace

engine::Autopilot* RacingDriver::autopilot() const {
    return object().get<engine::Autopilot>();
}

void RacingDriver::start() {
    // Everyone leaves the grid together; a slow starter only reacts later.
    if (auto* pilot = autopilot()) pilot->setEnabled(false);
    invoke<"moveoff">(skill.reaction);
}

void RacingDriver::moveoff() {
    if (auto* pilot = autopilot(); pilot && !fallen_) pilot->setEnabled(true);
}

float RacingDriver::lineFor(const glm::vec3& position, const glm::vec3& heading,
                            float speed) const {
    // The slower the reactions, the closer a hurdle is before the driver moves over for it.
    const float sees = std::max(kSeeAhead - skill.reaction * speed, 6.0f);
    const glm::vec3 right{heading.z, 0.0f, -heading.x};
    for (const glm::vec3& h : hurdles) {
        const glm::vec3 to = h - position;
        const float ahead = glm::dot(to, heading);
        const float side = glm::dot(to, right);
        if (ahead < -2.0f || ahead > sees ||
            std::abs(side) > kHurdleReach + std::abs(skill.lineOffset))
            continue;
        return side > 0.0f ? -kDodge : kDodge;
    }
    return skill.lineOffset;
}

void RacingDriver::fixedUpdate() {
    engine::Autopilot* pilot = autopilot();
    if (!pilot || !pilot->enabled()) return;
    const auto* car = object().get<engine::CarController>();
    const engine::Transform& pose = object().transform();
    glm::vec3 heading = pose.forward();
    heading.y = 0.0f;
    if (glm::length(heading) < 1e-3f) return;
    heading = glm::normalize(heading);
    const float speed = car ? car->forwardSpeed() : 0.0f;
    pilot->setLineOffset(lineFor(pose.position(), heading, speed));

    // The autopilot backs out of a jam, but a car on its roof or side has no wheels to drive
    // with: after a while it is put back, as a fall would be.
    const bool tipped = pose.up().y < 0.3f;
    stranded_ = tipped || std::abs(speed) < 0.5f ? stranded_ + time().fixedDeltaTime() : 0.0f;
    const RaceStandings::Entry* entry = standings ? standings->entryOf(object()) : nullptr;
    if (stranded_ > kStrandedTime && !(entry && entry->finishTime)) {
        stranded_ = 0.0f;
        ++rescues_;
        respawn();
    }
}

void RacingDriver::onTriggerEnter(engine::Collider& other) {
    if (other.tag() != "GameOver" || fallen_) return;
    // Off the track: the driver lets go and is put back after a moment, as the player is.
    fallen_ = true;
    ++falls_;
    if (auto* pilot = autopilot()) pilot->setEnabled(false);
    invoke<"respawn">(kRespawnDelay);
}

void RacingDriver::respawn() {
    const RaceStandings::Entry* entry = standings ? standings->entryOf(object()) : nullptr;
    const float reached = entry ? entry->best : 0.0f;
    const engine::SceneObject* at = nullptr;
    for (const Checkpoint& c : checkpoints) {
        if (c.point && c.distance <= reached) at = c.point.get();
    }
    auto* body = object().get<engine::RigidBody>();
    if (body) body->setKinematic(true);
    if (at) {
        object().transform().setPositionAndRotation(at->transform().position(),
                                                    at->transform().rotation());
    }
    if (body) {
        body->setVelocity(glm::vec3(0.0f));
        body->setAngularVelocity(glm::vec3(0.0f));
        body->setKinematic(false);
    }
    fallen_ = false;
    stranded_ = 0.0f;
    if (auto* pilot = autopilot()) pilot->setEnabled(true);
}

}  // namespace game
