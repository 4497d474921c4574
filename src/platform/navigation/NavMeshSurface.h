// A walkable area for computer-driven agents, baked from the shapes under its object: every
// box or plane face that faces up within the agent's slope limit becomes part of the mesh.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace engine {

// Triangles in world space, three indices each.
struct NavMeshData {
    std::vector<glm::vec3> vertices;
    std::vector<std::uint32_t> indices;

    std::size_t triangleCount() const { return indices.size() / 3; }
};

class NavMeshSurface : public Component {
public:
    float maxSlope = 45.0f;  // degrees from level that an agent still walks

    // Replaces the baked mesh with one from the shown shapes under this object, itself included.
    void BuildNavMesh();
    const std::optional<NavMeshData>& navMeshData() const { return navMeshData_; }

private:
    std::optional<NavMeshData> navMeshData_;
};

}  // namespace engine
