#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Clock.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"

namespace engine {

EmitterSettings ParticleSystem::settingsOf(ParticlePreset preset) {
    EmitterSettings s;
    switch (preset) {
        case ParticlePreset::Fireworks:
            // One bright shell: sparks in every direction that arc down and fade.
            s.burstCount = 120;
            s.lifeMin = 1.2f;
            s.lifeMax = 2.0f;
            s.speedMin = 6.0f;
            s.speedMax = 10.0f;
            s.spread = 1.0f;
            s.gravity = {0.0f, -4.0f, 0.0f};
            s.drag = 0.8f;
            s.startColor = {1.0f, 0.85f, 0.3f, 1.0f};
            s.endColor = {1.0f, 0.25f, 0.1f, 0.0f};
            s.startSize = 0.35f;
            s.endSize = 0.1f;
            break;
        case ParticlePreset::NitroFlame:
            // Short-lived tongues pushed out of the exhaust, backwards.
            s.ratePerSecond = 90.0f;
            s.lifeMin = 0.12f;
            s.lifeMax = 0.25f;
            s.speedMin = 5.0f;
            s.speedMax = 8.0f;
            s.direction = {0.0f, 0.0f, -1.0f};
            s.spread = 0.02f;
            s.startColor = {0.4f, 0.6f, 1.0f, 1.0f};
            s.endColor = {1.0f, 0.5f, 0.1f, 0.0f};
            s.startSize = 0.25f;
            s.endSize = 0.05f;
            s.maxParticles = 120;
            break;
        case ParticlePreset::Smoke:
            // Slow grey puffs that rise, swell and thin out.
            s.burstCount = 30;
            s.ratePerSecond = 20.0f;
            s.duration = 1.5f;
            s.lifeMin = 1.5f;
            s.lifeMax = 2.5f;
            s.speedMin = 0.5f;
            s.speedMax = 1.5f;
            s.spread = 0.4f;
            s.gravity = {0.0f, 0.6f, 0.0f};
            s.drag = 0.5f;
            s.startColor = {0.45f, 0.45f, 0.45f, 0.7f};
            s.endColor = {0.6f, 0.6f, 0.6f, 0.0f};
            s.startSize = 0.5f;
            s.endSize = 2.0f;
            break;
        case ParticlePreset::Cracks:
            // Dark chips knocked loose that fall to the ground.
            s.burstCount = 40;
            s.lifeMin = 0.8f;
            s.lifeMax = 1.4f;
            s.speedMin = 2.0f;
            s.speedMax = 5.0f;
            s.spread = 0.7f;
            s.gravity = {0.0f, -9.81f, 0.0f};
            s.startColor = {0.15f, 0.13f, 0.12f, 1.0f};
            s.endColor = {0.1f, 0.1f, 0.1f, 0.6f};
            s.startSize = 0.12f;
            s.endSize = 0.1f;
            break;
        case ParticlePreset::Rain:
            // Fast thin drops from a wide sheet above the holder, gone before they pile up.
            s.ratePerSecond = 1000.0f;
            s.lifeMin = 0.9f;
            s.lifeMax = 1.1f;
            s.speedMin = 20.0f;
            s.speedMax = 24.0f;
            s.direction = {0.0f, -1.0f, 0.0f};
            s.spread = 0.005f;
            s.startColor = {0.82f, 0.86f, 0.95f, 0.55f};
            s.endColor = {0.82f, 0.86f, 0.95f, 0.4f};
            s.startSize = 0.05f;
            s.endSize = 0.05f;
            s.stretch = 0.04f;
            s.maxParticles = 1200;
            s.spawnBox = {25.0f, 0.0f, 25.0f};
            break;
        case ParticlePreset::Snow:
            // Slow flakes that drift as they fall.
            s.ratePerSecond = 220.0f;
            s.lifeMin = 5.0f;
            s.lifeMax = 7.0f;
            s.speedMin = 1.5f;
            s.speedMax = 2.5f;
            s.direction = {0.0f, -1.0f, 0.0f};
            s.spread = 0.25f;
            s.startColor = {1.0f, 1.0f, 1.0f, 0.9f};
            s.endColor = {1.0f, 1.0f, 1.0f, 0.6f};
            s.startSize = 0.16f;
            s.endSize = 0.14f;
            s.maxParticles = 1500;
            s.spawnBox = {25.0f, 0.0f, 25.0f};
            break;
    }
    return s;
}

bool ParticleSystem::additiveOf(ParticlePreset preset) {
    return preset == ParticlePreset::Fireworks || preset == ParticlePreset::NitroFlame;
}

ParticleSystem::ParticleSystem(ParticlePreset preset, std::uint32_t seed)
    : settings(settingsOf(preset)), additive(additiveOf(preset)), random_(seed) {}

void ParticleSystem::start() {
    if (emitting && settings.burstCount > 0) emit(settings.burstCount);
    // A pure burst has nothing more to send.
    if (settings.ratePerSecond <= 0.0f) emitting = false;
}

void ParticleSystem::update() {
    const float dt = unscaledTime ? time().unscaledDeltaTime() : time().deltaTime();
    const glm::vec3 origin = object().transform().position();
    if (followsObject && lastOrigin_) {
        const glm::vec3 moved = origin - *lastOrigin_;
        for (Particle& p : particles_)
            p.position += moved;
    }
    lastOrigin_ = origin;
    simulate(dt);
    if (emitting && settings.ratePerSecond > 0.0f) {
        emitDebt_ += settings.ratePerSecond * dt;
        const int due = static_cast<int>(emitDebt_);
        emitDebt_ -= static_cast<float>(due);
        emit(due);
    }
    if (emitting && settings.duration > 0.0f) {
        emittedFor_ += dt;
        if (emittedFor_ >= settings.duration) emitting = false;
    }
    if (destroyWhenDone && !alive()) object().destroy();
}

void ParticleSystem::simulate(float dt) {
    if (dt <= 0.0f) return;
    const float keep = std::max(0.0f, 1.0f - settings.drag * dt);
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity = (p.velocity + settings.gravity * dt) * keep;
        p.position += p.velocity * dt;
        const float t = std::clamp(p.age / p.life, 0.0f, 1.0f);
        p.color = glm::mix(settings.startColor, settings.endColor, t);
        p.size = glm::mix(settings.startSize, settings.endSize, t);
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });
}

void ParticleSystem::emit(int count) {
    const int room = settings.maxParticles - static_cast<int>(particles_.size());
    count = std::min(count, room);
    if (count <= 0) return;
    const Transform& transform = object().transform();
    const glm::vec3 origin = transform.position();
    const glm::quat rotation = transform.rotation();
    for (int i = 0; i < count; ++i) {
        Particle p;
        p.position = origin + glm::vec3(randomRange(-settings.spawnBox.x, settings.spawnBox.x),
                                        randomRange(-settings.spawnBox.y, settings.spawnBox.y),
                                        randomRange(-settings.spawnBox.z, settings.spawnBox.z));
        p.velocity =
            rotation * randomDirection() * randomRange(settings.speedMin, settings.speedMax);
        p.color = settings.startColor;
        p.size = settings.startSize;
        p.age = 0.0f;
        p.life = std::max(1e-3f, randomRange(settings.lifeMin, settings.lifeMax));
        particles_.push_back(p);
    }
}

bool ParticleSystem::alive() const {
    return !particles_.empty() || emitting;
}

float ParticleSystem::randomRange(float low, float high) {
    if (high <= low) return low;
    return std::uniform_real_distribution<float>(low, high)(random_);
}

// A direction inside a cone around settings.direction: spread 0 is the axis itself, 1 the
// whole sphere (uniform over the cap's surface).
glm::vec3 ParticleSystem::randomDirection() {
    const float len = glm::length(settings.direction);
    const glm::vec3 axis = len > 0.0f ? settings.direction / len : glm::vec3(0.0f, 1.0f, 0.0f);
    const float spread = std::clamp(settings.spread, 0.0f, 1.0f);
    const float cosTheta = 1.0f - randomRange(0.0f, 2.0f * spread);
    const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
    const float phi = randomRange(0.0f, 6.2831853f);
    const glm::vec3 helper =
        std::abs(axis.y) < 0.99f ? glm::vec3(0.0f, 1.0f, 0.0f) : glm::vec3(1.0f, 0.0f, 0.0f);
    const glm::vec3 u = glm::normalize(glm::cross(helper, axis));
    const glm::vec3 v = glm::cross(axis, u);
    return axis * cosTheta + (u * std::cos(phi) + v * std::sin(phi)) * sinTheta;
}

ParticleSystem& spawnParticles(Scene& scene, ParticlePreset preset, const glm::vec3& position,
                               const glm::quat& rotation, std::uint32_t seed) {
    SceneObject& holder = scene.create("particles");
    holder.transform().setPositionAndRotation(position, rotation);
    ParticleSystem& system = holder.add<ParticleSystem>(preset, seed);
    system.destroyWhenDone = true;
    return system;
}

}  // namespace engine
