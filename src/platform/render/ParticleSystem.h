// Simple particles for bursts, trails and weather (fireworks, nitro flame, smoke, sparks, crash
// debris, rain, snow): the data and its simulation; the renderer draws each particle as a
// camera-facing soft round quad, or a streak along its motion.
#pragma once

#include <cstdint>
#include <optional>
#include <random>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Component.h"
#include "platform/core/Runtime.h"
#include "platform/render/RenderQuality.h"

namespace engine {

enum class ParticlePreset {
    Fireworks,
    NitroFlame,
    NitroGlow,
    Smoke,
    TyreSmoke,
    Sparks,
    Cracks,
    Rain,
    Snow
};

// How many particles effects send at each render quality: the particle count is what effects
// cost to draw, so slow machines get fewer. Medium unless the window says otherwise.
class ParticleDetail : public RuntimeService {
public:
    static ParticleDetail& of(Runtime& runtime);

    RenderQuality quality = RenderQuality::Medium;
    // Of each preset's counts and rates.
    float share() const;
};

// How an emitter sends particles out. Colours and sizes go linearly from start to end over
// each particle's life (through midColor at midAt, when that is set).
struct EmitterSettings {
    int burstCount = 0;          // sent at once when the system starts
    float ratePerSecond = 0.0f;  // sent continuously while emitting
    float lifeMin = 1.0f;
    float lifeMax = 1.0f;
    float speedMin = 1.0f;
    float speedMax = 1.0f;
    glm::vec3 direction{0.0f, 1.0f, 0.0f};  // in the object's own space
    float spread = 0.0f;                    // 0 along direction, 1 any direction
    glm::vec3 gravity{0.0f};                // world acceleration, units/s²
    float drag = 0.0f;                      // fraction of the velocity lost per second
    glm::vec4 startColor{1.0f};
    glm::vec4 endColor{1.0f, 1.0f, 1.0f, 0.0f};
    float startSize = 0.2f;
    float endSize = 0.2f;
    int maxParticles = 400;
    float duration = 0.0f;     // emitting stops after this long; 0 keeps emitting until stopped
    float stretch = 0.0f;      // drawn as streaks this many seconds of motion long (rain); 0 round
    glm::vec3 spawnBox{0.0f};  // half size, world axes, of the box around the object they start in
    // Share of the emitter's own velocity each particle starts with: smoke from a moving
    // wheel drifts on a little before the air stops it.
    float inheritVelocity = 0.0f;
    std::optional<glm::vec4> midColor;  // a third stop, reached at midAt of the life
    float midAt = 0.5f;
    // Each particle takes one of these as its start colour, and fades to it times endColor
    // (fireworks in several colours). Empty: startColor for all.
    std::vector<glm::vec4> palette;
    float delay = 0.0f;  // seconds before the burst and the stream begin
};

class ParticleSystem : public Component {
public:
    struct Particle {
        glm::vec3 position;
        glm::vec3 velocity;
        glm::vec4 color;
        float size;
        float age;
        float life;
        glm::vec4 tint{1.0f};  // its own start colour (from the palette)
    };

    ParticleSystem() = default;
    explicit ParticleSystem(ParticlePreset preset, std::uint32_t seed = 1u);

    static EmitterSettings settingsOf(ParticlePreset preset);
    static bool additiveOf(ParticlePreset preset);

    const std::vector<Particle>& particles() const { return particles_; }

    EmitterSettings settings;
    bool additive = false;  // flames and fireworks glow
    bool emitting = true;
    bool destroyWhenDone = false;  // one-shot effects remove their object once empty
    bool unscaledTime = false;     // runs on while the game is slowed or paused (win fireworks)
    // Particles move along with the object (weather carried by the camera, a nitro flame at
    // its pipe); otherwise they stay where they were sent (smoke left on the road).
    bool followsObject = false;

    void start() override;
    void update() override;

    // Sends `count` particles now (capped by maxParticles, scaled by the quality in force).
    void emit(int count);
    // Alive while particles remain or more are coming.
    bool alive() const;
    void seed(std::uint32_t value) { random_.seed(value); }

private:
    void simulate(float dt);
    void begin();
    // A count of the preset at the quality in force.
    int scaled(int count) const;
    glm::vec4 colorAt(const Particle& p, float t) const;
    glm::vec3 randomDirection();
    float randomRange(float low, float high);

    std::vector<Particle> particles_;
    std::minstd_rand random_{
        1u};                 // its own generator: effects never shift the game's random numbers
    float emitDebt_ = 0.0f;  // fractional particles owed by the continuous rate
    float emittedFor_ = 0.0f;
    std::optional<glm::vec3> lastOrigin_;  // where the object was at the last update
    glm::vec3 originVelocity_{0.0f};
    float waited_ = 0.0f;
    bool begun_ = false;  // the delay is over and the burst went out
};

// A one-shot effect object at a place, removed once its particles have died.
ParticleSystem& spawnParticles(Scene& scene, ParticlePreset preset, const glm::vec3& position,
                               const glm::quat& rotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f),
                               std::uint32_t seed = 1u);

}  // namespace engine
