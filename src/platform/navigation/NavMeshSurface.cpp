/*
 * Gathers walkable faces into one triangle list. BuildNavMesh turns the slope limit into a least
 * normal height, collect walks the object and its descendants with it, moves each shape's faces to
 * world space and appends those that pass to a shared buffer. The surface's own mesh is replaced
 * after the whole walk has finished.
 */
#include "platform/navigation/NavMeshSurface.h"

#include <array>
#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/render/MeshRenderer.h"

namespace engine {
namespace {

using Quad = std::array<glm::vec3, 4>;  // counter-clockwise seen from outside

// The faces of the unit shapes that can carry an agent, in the shape's own space.
std::vector<Quad> facesOf(const std::string& shape) {
    const float h = 0.5f;
    if (shape == "plane") return {{{{-h, 0, -h}, {-h, 0, h}, {h, 0, h}, {h, 0, -h}}}};
    if (shape != "box") return {};
    return {
        {{{-h, h, -h}, {-h, h, h}, {h, h, h}, {h, h, -h}}},      // +y
        {{{-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {-h, -h, h}}},  // -y
        {{{h, -h, -h}, {h, h, -h}, {h, h, h}, {h, -h, h}}},      // +x
        {{{-h, -h, -h}, {-h, -h, h}, {-h, h, h}, {-h, h, -h}}},  // -x
        {{{-h, -h, h}, {h, -h, h}, {h, h, h}, {-h, h, h}}},      // +z
        {{{-h, -h, -h}, {-h, h, -h}, {h, h, -h}, {h, -h, -h}}},  // -z
    };
}

void collect(const SceneObject& object, float minUp, NavMeshData& into) {
    // An inactive object ends the walk here, so its children are left out as well.
    if (!object.activeInHierarchy()) return;
    if (const auto* mesh = object.get<MeshRenderer>()) {
        const glm::mat4 toWorld = object.transform().localToWorld();
        for (const Quad& face : facesOf(mesh->shape)) {
            Quad world;
            for (std::size_t i = 0; i < 4; ++i)
                world[i] = glm::vec3(toWorld * glm::vec4(face[i], 1.0f));
            const glm::vec3 normal = glm::cross(world[1] - world[0], world[3] - world[0]);
            const float length = glm::length(normal);
            // Faces flattened to zero area by the scale drop out first, before the division by
            // length.
            if (length <= 0.0f || normal.y / length < minUp) continue;
            const auto base = static_cast<std::uint32_t>(into.vertices.size());
            into.vertices.insert(into.vertices.end(), world.begin(), world.end());
            // With base 8 a face adds triangles 8, 9, 10 and 8, 10, 11, which keep the quad's
            // winding.
            for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u})
                into.indices.push_back(base + i);
        }
    }
    for (const SceneObject* child : object.transform().children())
        collect(*child, minUp, into);
}

}  // namespace

void NavMeshSurface::BuildNavMesh() {
    NavMeshData data;
    // At 45 degrees the least normal height is about 0.7071; the small allowance keeps a face
    // exactly on the limit despite rounding.
    collect(object(), std::cos(glm::radians(maxSlope)) - 1e-6f, data);
    navMeshData_ = std::move(data);
}

}  // namespace engine
