/*
 * Turns lines, particles and ground shadows into indexed triangles in a buffer the caller owns.
 * Each append function takes the vertex count on entry, or before each particle's quad, as the
 * base of its indices, so shapes already in the buffer stay intact and the calls can come in any
 * order. Input that would draw nothing adds nothing.
 */
#include "platform/render/gl/Billboards.h"

namespace engine::gl {
namespace {

// The two triangles share the a-c diagonal, so the corners must be given in order around the quad:
// 0, 1, 2, 3 gives 0,1,2 and 0,2,3.
void addQuadIndices(BillboardBuffer& out, std::uint32_t a, std::uint32_t b, std::uint32_t c,
                    std::uint32_t d) {
    out.indices.insert(out.indices.end(), {a, b, c, a, c, d});
}

// Dividing by a length near zero would put infinities or NaN into the vertices, so such vectors
// yield the fallback.
glm::vec3 safeNormalize(glm::vec3 v, glm::vec3 fallback) {
    const float len = glm::length(v);
    return len > 1e-6f ? v / len : fallback;
}

}  // namespace

void appendRibbon(BillboardBuffer& out, std::span<const glm::vec3> points, float width,
                  glm::vec4 color, glm::vec3 eye) {
    if (points.size() < 2 || width <= 0.0f) return;
    const auto base = static_cast<std::uint32_t>(out.vertices.size());
    const float half = width * 0.5f;
    glm::vec3 lastSide{1.0f, 0.0f, 0.0f};
    for (std::size_t i = 0; i < points.size(); ++i) {
        // An inner point takes its direction from the neighbours on both sides, which smooths the
        // bend; the ends use their single segment.
        const glm::vec3 prev = points[i == 0 ? 0 : i - 1];
        const glm::vec3 next = points[i + 1 < points.size() ? i + 1 : i];
        const glm::vec3 along = safeNormalize(next - prev, glm::vec3(0.0f, 0.0f, 1.0f));
        const glm::vec3 toEye = safeNormalize(eye - points[i], glm::vec3(0.0f, 1.0f, 0.0f));
        // Seen end-on the side is undefined; keep the previous one so the ribbon does not flip.
        lastSide = safeNormalize(glm::cross(along, toEye), lastSide);
        out.vertices.push_back({points[i] - lastSide * half, {0.0f, -1.0f}, color});
        out.vertices.push_back({points[i] + lastSide * half, {0.0f, 1.0f}, color});
    }
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        // Point i owns vertices base + 2i and base + 2i + 1, so three points give six vertices and
        // two quads, 0,2,3,1 and 2,4,5,3.
        const auto a = base + static_cast<std::uint32_t>(i * 2);
        addQuadIndices(out, a, a + 2, a + 3, a + 1);
    }
}

void appendParticles(BillboardBuffer& out, std::span<const ParticleSystem::Particle> particles,
                     glm::vec3 cameraRight, glm::vec3 cameraUp, float stretch) {
    const glm::vec3 cameraForward = glm::cross(cameraRight, cameraUp);
    for (const auto& p : particles) {
        if (p.size <= 0.0f || p.color.a <= 0.0f) continue;
        glm::vec3 centre = p.position;
        glm::vec3 r = cameraRight * (p.size * 0.5f);
        glm::vec3 u = cameraUp * (p.size * 0.5f);
        const glm::vec3 trail = p.velocity * stretch;
        // A streak along its motion, unless it moves straight at the eye and would vanish.
        const glm::vec3 side = glm::cross(trail, cameraForward);
        if (stretch > 0.0f && glm::length(side) > 1e-4f) {
            // The streak trails behind the particle and its head stays at p.position: at speed 10
            // with stretch 0.05 the trail is 0.5 long, so the centre sits 0.25 back and u reaches
            // 0.25 either way.
            centre = p.position - trail * 0.5f;
            u = trail * 0.5f;
            r = glm::normalize(side) * (p.size * 0.5f);
        }
        const auto base = static_cast<std::uint32_t>(out.vertices.size());
        out.vertices.push_back({centre - r - u, {-1.0f, -1.0f}, p.color});
        out.vertices.push_back({centre + r - u, {1.0f, -1.0f}, p.color});
        out.vertices.push_back({centre + r + u, {1.0f, 1.0f}, p.color});
        out.vertices.push_back({centre - r + u, {-1.0f, 1.0f}, p.color});
        addQuadIndices(out, base, base + 1, base + 2, base + 3);
    }
}

void appendGroundShadow(BillboardBuffer& out, glm::vec3 centre, glm::vec3 right, glm::vec3 forward,
                        glm::vec2 halfSize, float darkness) {
    if (darkness <= 0.0f || halfSize.x <= 0.0f || halfSize.y <= 0.0f) return;
    const glm::vec3 r = right * halfSize.x;
    const glm::vec3 f = forward * halfSize.y;
    const glm::vec4 shade{0.0f, 0.0f, 0.0f, darkness};
    const auto base = static_cast<std::uint32_t>(out.vertices.size());
    out.vertices.push_back({centre - r - f, {-1.0f, -1.0f}, shade});
    out.vertices.push_back({centre + r - f, {1.0f, -1.0f}, shade});
    out.vertices.push_back({centre + r + f, {1.0f, 1.0f}, shade});
    out.vertices.push_back({centre - r + f, {-1.0f, 1.0f}, shade});
    addQuadIndices(out, base, base + 1, base + 2, base + 3);
}

}  // namespace engine::gl
