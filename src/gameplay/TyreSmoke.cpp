/*
 * Turns the car's speed and inputs into one yes or no each frame and applies it to both rear smoke
 * emitters. start() makes the emitters as objects of their own, update() moves them to the wheels
 * and switches them, and onDestroy() removes them, since they do not hang from the car. The
 * decision itself, smokes(), depends on nothing but the TyreGrip it is given.
 */
#include "gameplay/TyreSmoke.h"

#include <cmath>

#include <glm/glm.hpp>

#include "platform/core/IndexedName.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/RigidBody.h"
#include "platform/vehicle/CarController.h"

namespace game {
namespace {

constexpr int kRearWheels[] = {2, 3};
constexpr float kHardInput = 0.6f;
constexpr float kFullThrottle = 0.9f;

}  // namespace

bool TyreSmoke::smokes(const TyreGrip& grip) {
    if (!grip.grounded) return false;
    // Handbrake and wheelspin count speed either way, but a hard stop needs the signed speed: full
    // negative throttle while reversing at 10 m/s makes no smoke.
    const float rolling = std::abs(grip.forwardSpeed);
    if (std::abs(grip.sideSpeed) > kSlideSpeed) return true;
    const bool hardBrake = grip.brake > kHardInput || grip.throttle < -kHardInput;
    if (hardBrake && grip.forwardSpeed > kBrakingSpeed) return true;
    if (grip.handbrake && rolling > kSpinSpeed) return true;
    return grip.throttle > kFullThrottle && rolling < kSpinSpeed;
}

void TyreSmoke::start() {
    for (std::size_t i = 0; i < puffs.size(); ++i) {
        engine::SceneObject& holder = scene().create(engine::indexedName("tyreSmoke", i));
        auto& smoke = holder.add<engine::ParticleSystem>(engine::ParticlePreset::TyreSmoke,
                                                         static_cast<std::uint32_t>(7 + i));
        smoke.emitting = false;
        puffs[i] = smoke;
    }
}

// The puffs live in the world, not on the car, so they stay on the road where they were made.
void TyreSmoke::update() {
    const auto* car = object().get<engine::CarController>();
    const auto* body = object().get<engine::RigidBody>();
    // An early return leaves the emitters as they were, which is off until the car is first ready.
    if (!car || !body || !car->ready()) return;
    const engine::Transform& t = object().transform();
    const glm::vec3 velocity = body->velocity();
    TyreGrip grip;
    grip.forwardSpeed = glm::dot(velocity, t.forward());
    grip.sideSpeed = glm::dot(velocity, t.right());
    grip.throttle = car->throttle();
    grip.brake = car->brake();
    grip.handbrake = car->handbrake();
    grip.grounded = car->wheelGrounded(kRearWheels[0]) && car->wheelGrounded(kRearWheels[1]);
    const bool on = smokes(grip);
    // Puff i belongs to kRearWheels[i], so the two arrays must keep the same length.
    for (std::size_t i = 0; i < puffs.size(); ++i) {
        if (!puffs[i]) continue;
        const engine::WheelPose pose = car->wheelPose(kRearWheels[i]);
        // From the tyre, where it turns; the puffs rise off the road as they swell.
        puffs[i]->object().transform().setPosition(pose.position);
        puffs[i]->emitting = on;
    }
}

void TyreSmoke::onDestroy() {
    for (const auto& puff : puffs) {
        if (puff) puff->object().destroy();
    }
}

}  // namespace game
