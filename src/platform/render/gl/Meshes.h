// The primitive shapes scene objects are drawn with, built once on the CPU: one unit across,
// centred on the origin (the wedge and plane sit on their own base), scaled by the transform.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace engine::gl {

struct MeshVertex {
    glm::vec3 position;
    glm::vec3 normal;
    glm::vec2 uv;
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;  // triangles, counter-clockwise seen from outside
};

enum class Shape { Box, Cylinder, Sphere, Wedge, Plane, Count };

// Unknown names draw as a box, the shape a MeshRenderer starts with.
Shape shapeOf(std::string_view name);

MeshData makeBox();
MeshData makeCylinder(int segments = 24);  // axis along Y, height 1, diameter 1
MeshData makeSphere(int rings = 12, int segments = 24);
// A ramp: full height at the back (-Z), down to nothing at the front (+Z), base at y = -0.5.
MeshData makeWedge();
// Flat, facing +Y, ten units across like the ground planes of level editors.
MeshData makePlane();
MeshData makeMesh(Shape shape);

}  // namespace engine::gl
