// Camera-facing geometry rebuilt every frame: lines as ribbons and particles as soft quads.
// Appends to caller-owned buffers so the frame loop reuses their memory.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/ParticleSystem.h"

namespace engine::gl {

struct BillboardVertex {
    glm::vec3 position;
    glm::vec2 uv;  // particles: -1..1 across the quad (the shader rounds it); lines: v across
    glm::vec4 color;
};

struct BillboardBuffer {
    std::vector<BillboardVertex> vertices;
    std::vector<std::uint32_t> indices;
    void clear() {
        vertices.clear();
        indices.clear();
    }
};

// A ribbon of `width` through the points, turned to face the eye at every point.
void appendRibbon(BillboardBuffer& out, std::span<const glm::vec3> points, float width,
                  glm::vec4 color, glm::vec3 eye);

// One quad per particle, `size` across, in the plane spanned by the camera's right and up. With
// `stretch` above 0 a moving particle becomes a streak as long as the way it travels in that many
// seconds, still `size` wide and turned to the camera (rain).
void appendParticles(BillboardBuffer& out, std::span<const ParticleSystem::Particle> particles,
                     glm::vec3 cameraRight, glm::vec3 cameraUp, float stretch = 0.0f);

// A soft dark patch lying flat under something: `centre` on the ground, `halfSize` along
// `right` and `forward`.
void appendGroundShadow(BillboardBuffer& out, glm::vec3 centre, glm::vec3 right, glm::vec3 forward,
                        glm::vec2 halfSize, float darkness);

}  // namespace engine::gl
