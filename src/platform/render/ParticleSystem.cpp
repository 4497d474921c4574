/*
 * Turns a preset into emitter settings and runs the particles on the CPU, from birth at the holder
 * to removal at the end of their life. A system begins at start or once its delay has run out,
 * sending its burst; each later update moves and recolours the living particles, then adds those
 * the rate owes. One detail setting per runtime scales bursts, rates and caps alike. Emission ends
 * by itself after a pure burst or a set duration, and a holder marked for it is destroyed when the
 * last particle has gone.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Clock.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"

namespace engine {

// Each case sets only what differs from the EmitterSettings defaults. With a rate, about rate
// times life particles are alive at once, so the cap has to sit above that: the nitro flame
// reaches at most 160 * 0.24, about 38, under its 60.
EmitterSettings ParticleSystem::settingsOf(ParticlePreset preset) {
    EmitterSettings s;
    switch (preset) {
        case ParticlePreset::Fireworks:
            // One shell: fast sparks in every direction that slow as they bloom, then droop,
            // fall and fade in streaks.
            s.burstCount = 150;
            s.lifeMin = 1.4f;
            s.lifeMax = 2.2f;
            s.speedMin = 5.5f;
            s.speedMax = 8.5f;
            s.spread = 1.0f;
            s.gravity = {0.0f, -3.5f, 0.0f};
            s.drag = 1.1f;
            s.startColor = {1.0f, 0.9f, 0.55f, 1.0f};
            s.endColor = {1.0f, 0.3f, 0.1f, 0.0f};
            s.startSize = 0.55f;
            s.endSize = 0.15f;
            s.stretch = 0.05f;
            s.maxParticles = 200;
            break;
        case ParticlePreset::NitroFlame:
            // Short tongues out of the pipe: a white-blue core that burns orange and goes out.
            s.ratePerSecond = 160.0f;
            s.lifeMin = 0.12f;
            s.lifeMax = 0.24f;
            s.speedMin = 8.0f;
            s.speedMax = 12.0f;
            s.direction = {0.0f, 0.0f, -1.0f};
            // A very narrow cone: the cosine goes down to 1 - 2 * 0.015 = 0.97, about 14 degrees
            // off the axis.
            s.spread = 0.015f;
            s.startColor = {0.75f, 0.85f, 1.0f, 1.0f};
            s.midColor = glm::vec4{1.0f, 0.55f, 0.15f, 0.9f};
            s.midAt = 0.35f;
            s.endColor = {0.9f, 0.2f, 0.05f, 0.0f};
            s.startSize = 0.45f;
            s.endSize = 0.2f;
            s.stretch = 0.035f;
            s.maxParticles = 60;
            break;
        case ParticlePreset::NitroGlow:
            // A wide faint halo round the pipe while the flame burns.
            s.ratePerSecond = 50.0f;
            s.lifeMin = 0.06f;
            s.lifeMax = 0.1f;
            s.speedMin = 0.0f;
            s.speedMax = 0.0f;
            s.startColor = {0.55f, 0.65f, 1.0f, 0.45f};
            s.endColor = {1.0f, 0.5f, 0.15f, 0.0f};
            s.startSize = 1.7f;
            s.endSize = 1.1f;
            s.maxParticles = 8;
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
        case ParticlePreset::TyreSmoke:
            // Pale puffs left on the road behind a skidding wheel, swelling as they drift up.
            s.ratePerSecond = 45.0f;
            s.lifeMin = 0.9f;
            s.lifeMax = 1.5f;
            s.speedMin = 0.3f;
            s.speedMax = 1.0f;
            s.spread = 0.5f;
            s.gravity = {0.0f, 0.5f, 0.0f};
            s.drag = 1.2f;
            s.inheritVelocity = 0.2f;
            s.startColor = {0.8f, 0.8f, 0.82f, 0.55f};
            s.endColor = {0.88f, 0.88f, 0.9f, 0.0f};
            s.startSize = 0.45f;
            s.endSize = 2.4f;
            s.maxParticles = 90;
            break;
        case ParticlePreset::Sparks:
            // Bright short streaks thrown off a hit, falling as they cool.
            s.burstCount = 70;
            s.lifeMin = 0.25f;
            s.lifeMax = 0.6f;
            s.speedMin = 5.0f;
            s.speedMax = 13.0f;
            s.spread = 0.55f;
            s.gravity = {0.0f, -9.81f, 0.0f};
            s.startColor = {1.0f, 0.8f, 0.35f, 1.0f};
            s.endColor = {1.0f, 0.3f, 0.0f, 0.0f};
            s.startSize = 0.1f;
            s.endSize = 0.05f;
            s.stretch = 0.05f;
            s.maxParticles = 90;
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
            // Half sizes: drops start anywhere in a flat sheet 50 by 50 units, level with the
            // holder.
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
    return preset == ParticlePreset::Fireworks || preset == ParticlePreset::NitroFlame ||
           preset == ParticlePreset::NitroGlow || preset == ParticlePreset::Sparks;
}

// The first call creates the service, so every system of a runtime reads the same quality.
ParticleDetail& ParticleDetail::of(Runtime& runtime) {
    if (ParticleDetail* detail = runtime.service<ParticleDetail>()) return *detail;
    return runtime.addService(std::make_unique<ParticleDetail>());
}

float ParticleDetail::share() const {
    switch (quality) {
        case RenderQuality::Low:
            return 0.4f;
        case RenderQuality::Medium:
            return 1.0f;
        case RenderQuality::High:
            return 1.25f;
    }
    // Reached only by a value the switch does not name.
    return 1.0f;
}

// The seed fixes the sequence of draws, so the same seed with the same settings and frame times
// repeats the same particles.
ParticleSystem::ParticleSystem(ParticlePreset preset, std::uint32_t seed)
    : settings(settingsOf(preset)), additive(additiveOf(preset)), random_(seed) {}

void ParticleSystem::start() {
    if (settings.delay <= 0.0f) begin();
}

// If emitting was switched off beforehand the burst is skipped for good, since this runs once.
void ParticleSystem::begin() {
    begun_ = true;
    if (emitting && settings.burstCount > 0) emit(scaled(settings.burstCount));
    // A pure burst has nothing more to send.
    if (settings.ratePerSecond <= 0.0f) emitting = false;
}

// Rounds to nearest but keeps at least one of anything asked for: 70 sparks at 0.4 become 28,
// while a count of 1 would round to 0 and is raised to 1.
int ParticleSystem::scaled(int count) const {
    if (count <= 0) return 0;
    const float share = ParticleDetail::of(runtime()).share();
    return std::max(1, static_cast<int>(std::lround(static_cast<float>(count) * share)));
}

void ParticleSystem::update() {
    const float dt = unscaledTime ? time().unscaledDeltaTime() : time().deltaTime();
    const glm::vec3 origin = object().transform().position();
    // The first update has no earlier position to compare with, so it yields no movement or
    // velocity.
    if (lastOrigin_) {
        const glm::vec3 moved = origin - *lastOrigin_;
        // A frame without time keeps the last velocity instead of dividing by zero.
        if (dt > 0.0f) originVelocity_ = moved / dt;
        // Living particles are carried along by the holder's movement only; its turning does not
        // swing them round.
        if (followsObject) {
            for (Particle& p : particles_)
                p.position += moved;
        }
    }
    lastOrigin_ = origin;
    // While the delay runs nothing is simulated, emitted or destroyed. The frame that completes it
    // carries on below, so the burst is already moved by that frame's time.
    if (!begun_) {
        waited_ += dt;
        if (waited_ < settings.delay) return;
        begin();
    }
    // Moving comes before the rate's emission, so new particles are first seen at their
    // birthplace, with age zero.
    simulate(dt);
    if (emitting && settings.ratePerSecond > 0.0f) {
        // The fraction of a particle is carried over, or low rates would send nothing at high
        // frame rates. At 45 a second and 60 frames a second each frame adds 0.75, which gives 0,
        // 1, 1, 1 particles over four frames.
        emitDebt_ += settings.ratePerSecond * ParticleDetail::of(runtime()).share() * dt;
        const int due = static_cast<int>(emitDebt_);
        emitDebt_ -= static_cast<float>(due);
        // The debt is already paid here, so particles the cap refuses are dropped, not sent later.
        emit(due);
    }
    // A duration of zero or less sets no limit. The time is counted after emitting, so the frame
    // that crosses the limit still sends its share.
    if (emitting && settings.duration > 0.0f) {
        emittedFor_ += dt;
        if (emittedFor_ >= settings.duration) emitting = false;
    }
    if (destroyWhenDone && !alive()) object().destroy();
}

void ParticleSystem::simulate(float dt) {
    if (dt <= 0.0f) return;
    // Held at zero, because a long frame would otherwise turn the particles round: drag 1.1 over
    // one second gives -0.1.
    const float keep = std::max(0.0f, 1.0f - settings.drag * dt);
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity = (p.velocity + settings.gravity * dt) * keep;
        p.position += p.velocity * dt;
        const float t = std::clamp(p.age / p.life, 0.0f, 1.0f);
        p.color = colorAt(p, t);
        p.size = glm::mix(settings.startSize, settings.endSize, t);
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });
}

// With a palette the particle's own tint replaces the start colour and multiplies the end colour,
// so the end colour acts as a fade; the middle colour is used untinted.
glm::vec4 ParticleSystem::colorAt(const Particle& p, float t) const {
    const bool tinted = !settings.palette.empty();
    const glm::vec4 from = tinted ? p.tint : settings.startColor;
    const glm::vec4 to = tinted ? p.tint * settings.endColor : settings.endColor;
    if (!settings.midColor) return glm::mix(from, to, t);
    // Kept off both ends so that neither division below is by zero. With the middle at 0.35, t =
    // 0.675 is (0.675 - 0.35) / 0.65 = 0.5, halfway from the middle colour to the last.
    const float mid = std::clamp(settings.midAt, 1e-3f, 1.0f - 1e-3f);
    if (t < mid) return glm::mix(from, *settings.midColor, t / mid);
    return glm::mix(*settings.midColor, to, (t - mid) / (1.0f - mid));
}

void ParticleSystem::emit(int count) {
    // Room can be negative when the quality was lowered while particles were alive; nothing is
    // sent then, and the surplus dies of age.
    const int room = scaled(settings.maxParticles) - static_cast<int>(particles_.size());
    count = std::min(count, room);
    if (count <= 0) return;
    const Transform& transform = object().transform();
    const glm::vec3 origin = transform.position();
    const glm::quat rotation = transform.rotation();
    for (int i = 0; i < count; ++i) {
        Particle p;
        // The box lies along the world axes; the holder's rotation turns only the direction of
        // flight.
        p.position = origin + glm::vec3(randomRange(-settings.spawnBox.x, settings.spawnBox.x),
                                        randomRange(-settings.spawnBox.y, settings.spawnBox.y),
                                        randomRange(-settings.spawnBox.z, settings.spawnBox.z));
        // The holder's velocity is the one measured by the latest update. With a share of 0.2, a
        // holder moving at 20 units a second adds 4 to its puffs.
        p.velocity =
            rotation * randomDirection() * randomRange(settings.speedMin, settings.speedMax) +
            originVelocity_ * settings.inheritVelocity;
        p.tint = settings.startColor;
        if (!settings.palette.empty()) {
            const auto last = static_cast<int>(settings.palette.size()) - 1;
            p.tint = settings.palette[static_cast<std::size_t>(
                std::uniform_int_distribution<int>(0, last)(random_))];
        }
        p.color = p.tint;
        p.size = settings.startSize;
        p.age = 0.0f;
        // A life above zero is what lets simulate divide age by life.
        p.life = std::max(1e-3f, randomRange(settings.lifeMin, settings.lifeMax));
        particles_.push_back(p);
    }
}

// An emitting system counts as alive even when empty, so one with a rate and no duration stays
// until something clears emitting.
bool ParticleSystem::alive() const {
    return !particles_.empty() || emitting;
}

float ParticleSystem::randomRange(float low, float high) {
    // Equal or reversed bounds give the low one without using up a random number, so changing a
    // range to a single value shifts all later draws.
    if (high <= low) return low;
    return std::uniform_real_distribution<float>(low, high)(random_);
}

// A direction inside a cone around settings.direction: spread 0 is the axis itself, 1 the
// whole sphere (uniform over the cap's surface).
glm::vec3 ParticleSystem::randomDirection() {
    const float len = glm::length(settings.direction);
    // Without a direction the axis is straight up.
    const glm::vec3 axis = len > 0.0f ? settings.direction / len : glm::vec3(0.0f, 1.0f, 0.0f);
    const float spread = std::clamp(settings.spread, 0.0f, 1.0f);
    // Drawing the cosine evenly, not the angle, is what covers the cap evenly; even angles would
    // crowd the axis. Spread 0.5 gives cosines from 0 to 1, a half sphere.
    const float cosTheta = 1.0f - randomRange(0.0f, 2.0f * spread);
    const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
    const float phi = randomRange(0.0f, 6.2831853f);
    // The helper must not be parallel to the axis, or the cross product vanishes and cannot be
    // normalized. Rain, pointing straight down, takes the x axis here.
    const glm::vec3 helper =
        std::abs(axis.y) < 0.99f ? glm::vec3(0.0f, 1.0f, 0.0f) : glm::vec3(1.0f, 0.0f, 0.0f);
    const glm::vec3 u = glm::normalize(glm::cross(helper, axis));
    const glm::vec3 v = glm::cross(axis, u);
    return axis * cosTheta + (u * std::cos(phi) + v * std::sin(phi)) * sinTheta;
}

// The holder removes itself once the system is no longer alive, so the returned reference must not
// be used after that.
ParticleSystem& spawnParticles(Scene& scene, ParticlePreset preset, const glm::vec3& position,
                               const glm::quat& rotation, std::uint32_t seed) {
    SceneObject& holder = scene.create("particles");
    holder.transform().setPositionAndRotation(position, rotation);
    ParticleSystem& system = holder.add<ParticleSystem>(preset, seed);
    system.destroyWhenDone = true;
    return system;
}

}  // namespace engine
