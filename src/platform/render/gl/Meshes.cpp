/*
 * Builds the vertex and index lists of the primitive shapes on the CPU, centred on the origin,
 * with normals and texture coordinates. Flat faces go through addQuad and addTriangle, which
 * derive the normal from the corner order, while the cylinder and sphere compute rings of vertices
 * and index them as a grid. Triangles wind counter-clockwise seen from outside throughout, and a
 * new shape has to keep to that for face culling to work. shapeOf maps a name to a Shape, and
 * makeMesh maps that to its builder.
 */
#include "platform/render/gl/Meshes.h"

#include <array>
#include <cmath>

#include <glm/gtc/constants.hpp>

namespace engine::gl {
namespace {

// A flat quad of four corners in counter-clockwise order seen from outside.
void addQuad(MeshData& mesh, const std::array<glm::vec3, 4>& corners) {
    // The first three corners alone decide the normal, so all four must lie in one plane;
    // reversing their order turns the face inside out.
    const glm::vec3 normal =
        glm::normalize(glm::cross(corners[1] - corners[0], corners[2] - corners[0]));
    // Taken before the corners are added, so the indices below point at this face's own vertices.
    // Faces share none, which keeps their edges hard.
    const auto base = static_cast<std::uint32_t>(mesh.vertices.size());
    const std::array<glm::vec2, 4> uvs{{{0, 0}, {1, 0}, {1, 1}, {0, 1}}};
    for (int i = 0; i < 4; ++i)
        mesh.vertices.push_back({corners[i], normal, uvs[i]});
    for (const std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u})
        mesh.indices.push_back(base + i);
}

// The same winding rule as addQuad. Corners on one line would give a zero cross product, which
// can't be normalised.
void addTriangle(MeshData& mesh, glm::vec3 a, glm::vec3 b, glm::vec3 c) {
    const glm::vec3 normal = glm::normalize(glm::cross(b - a, c - a));
    const auto base = static_cast<std::uint32_t>(mesh.vertices.size());
    mesh.vertices.push_back({a, normal, {0, 0}});
    mesh.vertices.push_back({b, normal, {1, 0}});
    mesh.vertices.push_back({c, normal, {0, 1}});
    for (const std::uint32_t i : {0u, 1u, 2u})
        mesh.indices.push_back(base + i);
}

}  // namespace

// Matches exact lower-case names; any other name, "box" included, gives a box.
Shape shapeOf(std::string_view name) {
    if (name == "cylinder") return Shape::Cylinder;
    if (name == "sphere") return Shape::Sphere;
    if (name == "wedge") return Shape::Wedge;
    if (name == "plane") return Shape::Plane;
    return Shape::Box;
}

MeshData makeBox() {
    MeshData mesh;
    const float h = 0.5f;
    // +X, -X, +Y, -Y, +Z, -Z
    addQuad(mesh, {{{h, -h, h}, {h, -h, -h}, {h, h, -h}, {h, h, h}}});
    addQuad(mesh, {{{-h, -h, -h}, {-h, -h, h}, {-h, h, h}, {-h, h, -h}}});
    addQuad(mesh, {{{-h, h, h}, {h, h, h}, {h, h, -h}, {-h, h, -h}}});
    addQuad(mesh, {{{-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {-h, -h, h}}});
    addQuad(mesh, {{{-h, -h, h}, {h, -h, h}, {h, h, h}, {-h, h, h}}});
    addQuad(mesh, {{{h, -h, -h}, {-h, -h, -h}, {-h, h, -h}, {h, h, -h}}});
    return mesh;
}

// Needs segments of at least 1 for the divisions, and 3 to enclose any space. With 8 segments the
// side has 18 vertices and each cap 10.
MeshData makeCylinder(int segments) {
    MeshData mesh;
    const float r = 0.5f;
    const float h = 0.5f;
    // Side: smooth normals, its own ring of vertices per edge so the caps stay flat.
    for (int i = 0; i <= segments; ++i) {
        const float a = glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(segments);
        const glm::vec3 n{std::cos(a), 0.0f, std::sin(a)};
        const float u = static_cast<float>(i) / static_cast<float>(segments);
        mesh.vertices.push_back({n * r + glm::vec3(0, -h, 0), n, {u, 0}});
        mesh.vertices.push_back({n * r + glm::vec3(0, h, 0), n, {u, 1}});
    }
    for (int i = 0; i < segments; ++i) {
        // Each step adds a bottom and a top vertex, so segment 3 starts at 6 and gives the
        // triangles 6, 7, 9 and 6, 9, 8.
        const auto b = static_cast<std::uint32_t>(i * 2);
        // Counter-clockwise from outside: bottom i, top i, top i+1 runs the other way round
        // because the angle grows towards -X from +Z seen from above.
        for (const std::uint32_t k : {0u, 1u, 3u, 0u, 3u, 2u})
            mesh.indices.push_back(b + k);
    }
    for (const float side : {1.0f, -1.0f}) {
        const auto centre = static_cast<std::uint32_t>(mesh.vertices.size());
        const glm::vec3 n{0.0f, side, 0.0f};
        mesh.vertices.push_back({{0.0f, side * h, 0.0f}, n, {0.5f, 0.5f}});
        for (int i = 0; i <= segments; ++i) {
            const float a =
                glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(segments);
            const glm::vec2 c{std::cos(a), std::sin(a)};
            mesh.vertices.push_back(
                {{c.x * r, side * h, c.y * r}, n, {0.5f + c.x * 0.5f, 0.5f + c.y * 0.5f}});
        }
        for (int i = 0; i < segments; ++i) {
            const auto a = centre + 1 + static_cast<std::uint32_t>(i);
            // The same ring looks reversed from below, so the two caps need opposite index orders.
            if (side > 0) {
                mesh.indices.insert(mesh.indices.end(), {centre, a + 1, a});
            } else {
                mesh.indices.insert(mesh.indices.end(), {centre, a, a + 1});
            }
        }
    }
    return mesh;
}

// Rows run from the pole at +Y down to -Y, each with segments + 1 vertices so that the seam has
// both u 0 and u 1. Both arguments must be positive, as they are divided by.
MeshData makeSphere(int rings, int segments) {
    MeshData mesh;
    for (int ring = 0; ring <= rings; ++ring) {
        const float v = static_cast<float>(ring) / static_cast<float>(rings);
        const float polar = glm::pi<float>() * v;
        for (int s = 0; s <= segments; ++s) {
            const float u = static_cast<float>(s) / static_cast<float>(segments);
            const float a = glm::two_pi<float>() * u;
            const glm::vec3 n{std::sin(polar) * std::cos(a), std::cos(polar),
                              std::sin(polar) * std::sin(a)};
            mesh.vertices.push_back({n * 0.5f, n, {u, 1.0f - v}});
        }
    }
    const auto row = static_cast<std::uint32_t>(segments + 1);
    for (int ring = 0; ring < rings; ++ring) {
        for (int s = 0; s < segments; ++s) {
            // With 16 segments a row holds 17 vertices, so ring 2, step 3 gives a 37 and b 54. At
            // each pole one of the two triangles has no area, because a whole row meets in one
            // point.
            const auto a = static_cast<std::uint32_t>(ring) * row + static_cast<std::uint32_t>(s);
            const std::uint32_t b = a + row;
            mesh.indices.insert(mesh.indices.end(), {a, a + 1, b, a + 1, b + 1, b});
        }
    }
    return mesh;
}

MeshData makeWedge() {
    MeshData mesh;
    const float h = 0.5f;
    // The wedge is a box without its upper front edge: the slope climbs from the bottom at +Z to
    // the top at -Z.
    const glm::vec3 bl{-h, -h, -h}, br{h, -h, -h}, fl{-h, -h, h}, fr{h, -h, h};
    const glm::vec3 tl{-h, h, -h}, tr{h, h, -h};
    addQuad(mesh, {{fl, fr, tr, tl}});  // the slope
    addQuad(mesh, {{br, bl, tl, tr}});  // back wall
    addQuad(mesh, {{bl, br, fr, fl}});  // base
    addTriangle(mesh, fr, br, tr);      // right side
    addTriangle(mesh, bl, fl, tl);      // left side
    return mesh;
}

MeshData makePlane() {
    MeshData mesh;
    // The plane is 10 by 10, unlike the unit-sized shapes, and has a single face towards +Y.
    const float h = 5.0f;
    addQuad(mesh, {{{-h, 0, h}, {h, 0, h}, {h, 0, -h}, {-h, 0, -h}}});
    return mesh;
}

MeshData makeMesh(Shape shape) {
    switch (shape) {
        case Shape::Cylinder:
            return makeCylinder();
        case Shape::Sphere:
            return makeSphere();
        case Shape::Wedge:
            return makeWedge();
        case Shape::Plane:
            return makePlane();
        // Count is no real shape and ends up as a box, so the result is never an empty mesh.
        case Shape::Box:
        case Shape::Count:
            break;
    }
    return makeBox();
}

}  // namespace engine::gl
