// The primitive meshes and the camera-facing geometry the renderer builds on the CPU.
#include <algorithm>
#include <array>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/gl/Billboards.h"
#include "platform/render/gl/Meshes.h"
#include "platform/render/gl/SceneDrawList.h"

namespace {

using engine::gl::MeshData;
using engine::gl::Shape;

struct ShapeCase {
    Shape shape;
    const char* name;
    float volume;  // of the closed shape, 0 for the open plane
    float tolerance;
    glm::vec3 inside;      // a point inside, for the outward check
    glm::vec3 halfExtent;  // every vertex lies within this box
};

const std::array<ShapeCase, 5> kShapes{{
    {Shape::Box, "box", 1.0f, 1e-4f, {0, 0, 0}, {0.5f, 0.5f, 0.5f}},
    // A 24-sided prism is a little under the round cylinder's pi/4.
    {Shape::Cylinder,
     "cylinder",
     12.0f * 0.25f * std::sin(glm::two_pi<float>() / 24.0f),
     1e-4f,
     {0, 0, 0},
     {0.5f, 0.5f, 0.5f}},
    // Facets cut a few percent off the round pi/6.
    {Shape::Sphere, "sphere", glm::pi<float>() / 6.0f, 0.03f, {0, 0, 0}, {0.5f, 0.5f, 0.5f}},
    {Shape::Wedge, "wedge", 0.5f, 1e-4f, {0, -0.25f, -0.25f}, {0.5f, 0.5f, 0.5f}},
    {Shape::Plane, "plane", 0.0f, 0.0f, {0, -1, 0}, {5.0f, 0.0f, 5.0f}},
}};

void PrintTo(const ShapeCase& c, std::ostream* os) {
    *os << c.name;
}

glm::vec3 at(const MeshData& m, std::size_t index) {
    return m.vertices[m.indices[index]].position;
}

// Signed volume by the divergence theorem; negative when the faces wind inwards.
float signedVolume(const MeshData& m) {
    float v = 0.0f;
    for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3)
        v += glm::dot(at(m, i), glm::cross(at(m, i + 1), at(m, i + 2))) / 6.0f;
    return v;
}

class ShapeTest : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(ShapeTest, FacesWindOutwardAndMatchTheirNormals) {
    const ShapeCase& c = GetParam();
    const MeshData mesh = engine::gl::makeMesh(c.shape);
    ASSERT_FALSE(mesh.indices.empty());
    ASSERT_EQ(mesh.indices.size() % 3, 0u);
    for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
        ASSERT_LT(mesh.indices[i + 2], mesh.vertices.size());
        const glm::vec3 a = at(mesh, i), b = at(mesh, i + 1), d = at(mesh, i + 2);
        const glm::vec3 face = glm::cross(b - a, d - a);
        if (glm::length(face) < 1e-7f) continue;  // the sphere's poles
        const glm::vec3 centre = (a + b + d) / 3.0f;
        EXPECT_GT(glm::dot(face, centre - c.inside), 0.0f) << c.name << " triangle " << i / 3;
        for (int k = 0; k < 3; ++k) {
            const glm::vec3 n = mesh.vertices[mesh.indices[i + k]].normal;
            EXPECT_NEAR(glm::length(n), 1.0f, 1e-4f) << c.name;
            // Smooth normals lean from the face normal, but never past the side.
            EXPECT_GT(glm::dot(n, glm::normalize(face)), 0.2f) << c.name << " triangle " << i / 3;
        }
    }
}

TEST_P(ShapeTest, IsOneUnitAcrossAndClosedWhereItShouldBe) {
    const ShapeCase& c = GetParam();
    const MeshData mesh = engine::gl::makeMesh(c.shape);
    glm::vec3 lo(1e9f), hi(-1e9f);
    for (const auto& v : mesh.vertices) {
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
    }
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR(hi[axis], c.halfExtent[axis], 1e-5f) << c.name << " axis " << axis;
        EXPECT_NEAR(lo[axis], -c.halfExtent[axis], 1e-5f) << c.name << " axis " << axis;
    }
    if (c.shape == Shape::Plane) return;
    EXPECT_NEAR(signedVolume(mesh), c.volume, c.tolerance) << c.name;
    // A hole or a missing face leaves the outward areas unbalanced.
    glm::vec3 area(0.0f);
    for (std::size_t i = 0; i < mesh.indices.size(); i += 3)
        area += glm::cross(at(mesh, i + 1) - at(mesh, i), at(mesh, i + 2) - at(mesh, i));
    EXPECT_LT(glm::length(area), 1e-3f) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Primitives, ShapeTest, ::testing::ValuesIn(kShapes),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ShapeNames, PickTheirMeshAndUnknownNamesDrawABox) {
    const std::array<std::pair<const char*, Shape>, 7> cases{{{"box", Shape::Box},
                                                              {"cylinder", Shape::Cylinder},
                                                              {"sphere", Shape::Sphere},
                                                              {"wedge", Shape::Wedge},
                                                              {"plane", Shape::Plane},
                                                              {"", Shape::Box},
                                                              {"Sphere", Shape::Box}}};
    for (const auto& [name, shape] : cases)
        EXPECT_EQ(engine::gl::shapeOf(name), shape) << name;
}

TEST(Ribbon, FacesTheEyeWithItsWidthAtEveryPoint) {
    engine::gl::BillboardBuffer out;
    const std::vector<glm::vec3> points{{0, 0, 0}, {0, 0, 5}, {3, 0, 9}};
    const glm::vec3 eye{0, 10, 0};
    engine::gl::appendRibbon(out, points, 0.4f, {1, 0, 0, 1}, eye);
    ASSERT_EQ(out.vertices.size(), 6u);
    EXPECT_EQ(out.indices.size(), 12u);
    for (std::size_t i = 0; i < points.size(); ++i) {
        const glm::vec3 a = out.vertices[i * 2].position;
        const glm::vec3 b = out.vertices[i * 2 + 1].position;
        EXPECT_NEAR(glm::distance(a, b), 0.4f, 1e-5f);
        EXPECT_NEAR(glm::length((a + b) * 0.5f - points[i]), 0.0f, 1e-5f);
        // Flat towards the eye: the across direction is square to the line of sight.
        EXPECT_NEAR(glm::dot(glm::normalize(b - a), glm::normalize(eye - points[i])), 0.0f, 1e-4f);
    }
}

TEST(Ribbon, NeedsTwoPointsAndAWidth) {
    engine::gl::BillboardBuffer out;
    const std::vector<glm::vec3> one{{1, 2, 3}};
    const std::vector<glm::vec3> two{{0, 0, 0}, {1, 0, 0}};
    engine::gl::appendRibbon(out, one, 1.0f, glm::vec4(1.0f), {0, 5, 0});
    engine::gl::appendRibbon(out, two, 0.0f, glm::vec4(1.0f), {0, 5, 0});
    EXPECT_TRUE(out.vertices.empty());
    EXPECT_TRUE(out.indices.empty());
}

TEST(ParticleQuads, SitInTheCameraPlaneAroundEachLiveParticle) {
    std::vector<engine::ParticleSystem::Particle> particles(3);
    particles[0] = {{1, 2, 3}, {0, 0, 0}, {1, 0.5f, 0, 1}, 2.0f, 0.0f, 1.0f};
    particles[1] = {{5, 5, 5}, {0, 0, 0}, {1, 1, 1, 0}, 2.0f, 0.0f, 1.0f};  // faded out
    particles[2] = {{-4, 0, 0}, {0, 0, 0}, {1, 1, 1, 1}, 0.5f, 0.0f, 1.0f};
    engine::gl::BillboardBuffer out;
    // Appends after what is there, with indices into its own vertices.
    engine::gl::appendRibbon(out, std::vector<glm::vec3>{{0, 0, 0}, {0, 0, 1}}, 0.1f,
                             glm::vec4(1.0f), {0, 5, 0});
    const std::size_t before = out.vertices.size();
    const glm::vec3 right{1, 0, 0}, up{0, 1, 0};
    engine::gl::appendParticles(out, particles, right, up);
    ASSERT_EQ(out.vertices.size(), before + 8);
    ASSERT_EQ(out.indices.size(), 6u + 12u);
    for (std::size_t i = 6; i < out.indices.size(); ++i)
        EXPECT_GE(out.indices[i], before);
    const std::array<std::pair<std::size_t, std::size_t>, 2> drawn{{{0, 0}, {1, 2}}};
    for (const auto& [quad, p] : drawn) {
        glm::vec3 centre(0.0f);
        for (int k = 0; k < 4; ++k) {
            const auto& v = out.vertices[before + quad * 4 + static_cast<std::size_t>(k)];
            centre += v.position / 4.0f;
            EXPECT_FLOAT_EQ(v.position.z, particles[p].position.z);  // the camera looks along Z
            EXPECT_NEAR(std::abs(v.position.x - particles[p].position.x), particles[p].size / 2,
                        1e-5f);
            EXPECT_EQ(v.color, particles[p].color);
            EXPECT_FLOAT_EQ(std::abs(v.uv.x), 1.0f);
        }
        EXPECT_NEAR(glm::distance(centre, particles[p].position), 0.0f, 1e-5f);
    }
}

}  // namespace

namespace {

TEST(ParticleQuads, StretchedOnesTrailBehindAlongTheirMotion) {
    // A drop at (0, 10, 0) falling at 20 units/s, drawn as 0.05 s of its fall; a second one
    // falls straight at the eye, so it stays a round quad rather than vanishing.
    std::vector<engine::ParticleSystem::Particle> particles(2);
    particles[0] = {{0, 10, 0}, {0, -20, 0}, {1, 1, 1, 1}, 0.1f, 0.0f, 1.0f};
    particles[1] = {{3, 0, 0}, {0, 0, -20}, {1, 1, 1, 1}, 0.1f, 0.0f, 1.0f};
    engine::gl::BillboardBuffer out;
    engine::gl::appendParticles(out, particles, {1, 0, 0}, {0, 1, 0}, 0.05f);
    ASSERT_EQ(out.vertices.size(), 8u);
    float low = 1e9f, high = -1e9f, left = 1e9f, right = -1e9f;
    for (std::size_t k = 0; k < 4; ++k) {
        const glm::vec3 v = out.vertices[k].position;
        low = std::min(low, v.y);
        high = std::max(high, v.y);
        left = std::min(left, v.x);
        right = std::max(right, v.x);
    }
    EXPECT_NEAR(high, 11.0f, 1e-4f);  // from where it was a moment ago...
    EXPECT_NEAR(low, 10.0f, 1e-4f);   // ...to where it is
    EXPECT_NEAR(right - left, 0.1f, 1e-4f);
    for (std::size_t k = 4; k < 8; ++k) {
        EXPECT_NEAR(std::abs(out.vertices[k].position.x - 3.0f), 0.05f, 1e-4f);
        EXPECT_NEAR(std::abs(out.vertices[k].position.y), 0.05f, 1e-4f);
    }
}

TEST(FrustumCulling, KeepsWhatTheCameraCanSeeAndDropsTheRest) {
    // GL camera at the origin looking down -Z, 90 degrees high and wide, 1..100 deep.
    const glm::mat4 vp = glm::perspective(glm::radians(90.0f), 1.0f, 1.0f, 100.0f);
    const auto planes = engine::gl::frustumPlanes(vp);
    struct Case {
        glm::vec3 centre;
        float radius;
        bool seen;
    };
    const std::array<Case, 8> cases{{
        {{0, 0, -10}, 1.0f, true},      // straight ahead
        {{0, 0, 10}, 1.0f, false},      // behind
        {{0, 0, -150}, 1.0f, false},    // past the far plane
        {{0, 0, -150}, 60.0f, true},    // big enough to reach back in
        {{30, 0, -10}, 1.0f, false},    // off to the right
        {{10.5f, 0, -10}, 1.0f, true},  // straddles the edge
        {{0, -30, -10}, 5.0f, false},   // below
        {{0, 0, -0.5f}, 0.1f, false},   // in front of the near plane
    }};
    for (const Case& c : cases) {
        EXPECT_EQ(engine::gl::sphereInFrustum(planes, c.centre, c.radius), c.seen)
            << c.centre.x << ", " << c.centre.y << ", " << c.centre.z << " r " << c.radius;
    }
}

TEST(FrustumCulling, BoundsCoverTheScaledShape) {
    const glm::mat4 model = glm::scale(glm::translate(glm::mat4(1.0f), {5, 0, 0}), {4, 1, 2});
    for (const Shape shape :
         {Shape::Box, Shape::Cylinder, Shape::Sphere, Shape::Wedge, Shape::Plane}) {
        const MeshData mesh = engine::gl::makeMesh(shape);
        const float radius = engine::gl::boundingRadius(model, shape);
        for (const auto& v : mesh.vertices) {
            const glm::vec3 world(model * glm::vec4(v.position, 1.0f));
            EXPECT_LE(glm::distance(world, glm::vec3(5, 0, 0)), radius + 1e-4f);
        }
    }
}

}  // namespace

namespace {

// A 60 degree view of 720 rows from the origin: a metre of radius at 100 m covers about 6 rows.
TEST(DetailCulling, LeavesOutWhatIsTooSmallOrPastTheFog) {
    const glm::mat4 projection = glm::perspective(glm::radians(60.0f), 16.0f / 9.0f, 0.1f, 1000.0f);
    const auto cull = engine::gl::DetailCull::of(projection, 720.0f, glm::vec3(0.0f), 4.0f, 500.0f);
    struct Case {
        glm::vec3 centre;
        float radius;
        bool skipped;
    };
    const std::array<Case, 6> cases{{
        {{0, 0, 100}, 1.0f, false},   // about 6 pixels
        {{0, 0, 200}, 1.0f, true},    // about 3
        {{0, 0, 200}, 2.0f, false},   // twice the size, twice as far
        {{0, 0, 499}, 50.0f, false},  // a hill at the fog's edge
        {{0, 0, 560}, 50.0f, true},   // wholly in the fog
        {{0, 0, 540}, 50.0f, false},  // reaching back out of it
    }};
    for (const Case& c : cases) {
        EXPECT_EQ(cull.skips(c.centre, c.radius), c.skipped) << c.centre.z << " r " << c.radius;
    }
    // Nothing asked for, nothing left out.
    EXPECT_FALSE(engine::gl::DetailCull{}.skips({0, 0, 5000}, 0.01f));
}

TEST(DetailCulling, SwapsToTheFarStandInOnlyWhenSmallOnScreen) {
    const glm::mat4 projection = glm::perspective(glm::radians(60.0f), 16.0f / 9.0f, 0.1f, 1000.0f);
    // A 5 m pine covers 36 rows at about 87 m.
    const auto cull =
        engine::gl::DetailCull::of(projection, 720.0f, glm::vec3(0.0f), 4.0f, 500.0f, 36.0f);
    struct Case {
        glm::vec3 centre;
        float radius;
        bool far;
    };
    const std::array<Case, 5> cases{{
        {{0, 0, 20}, 5.0f, false},
        {{0, 0, 80}, 5.0f, false},
        {{0, 0, 95}, 5.0f, true},
        {{60, 0, 70}, 5.0f, true},    // the distance counts, not the depth
        {{0, 0, 300}, 40.0f, false},  // a big cliff far off still fills the view
    }};
    for (const Case& c : cases) {
        EXPECT_EQ(cull.isFar(c.centre, c.radius), c.far) << c.centre.z << " r " << c.radius;
    }
    // Orthographic views and menus draw every model in full.
    EXPECT_FALSE(engine::gl::DetailCull{}.isFar({0, 0, 5000}, 0.01f));
}

}  // namespace
