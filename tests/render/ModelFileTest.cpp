// Reading model files: the parts a scene object can pick, their placement and bounds, and the
// materials the renderer shades them with.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/render/model/ModelFile.h"
#include "support/TempDirectory.h"

namespace {

using engine::ModelFile;
using engine::ModelMaterial;

// Body (paint, with a textured Spoiler child 1 m up and 2 m back), Window (see-through glass,
// 0.75 m up) and Lamp (glowing, 3 m to the right); written by fixtures/make_fixture.py.
const std::filesystem::path kTiny =
    std::filesystem::path(SKYWAY_SOURCE_DIR) / "tests/render/fixtures/tiny.glb";

ModelFile loadTiny() {
    std::string error;
    std::optional<ModelFile> file = ModelFile::load(kTiny, error);
    EXPECT_TRUE(file) << error;
    return file ? std::move(*file) : ModelFile{};
}

const ModelMaterial* materialNamed(const ModelFile& file, const std::string& name) {
    for (const ModelMaterial& m : file.materials) {
        if (m.name == name) return &m;
    }
    return nullptr;
}

TEST(ModelFile, ReadsNamedNodesWithTheirChildren) {
    const ModelFile file = loadTiny();
    ASSERT_EQ(file.roots.size(), 3u);
    std::vector<std::string> names;
    for (const int r : file.roots)
        names.push_back(file.nodes[static_cast<std::size_t>(r)].name);
    EXPECT_EQ(names, (std::vector<std::string>{"Body", "Window", "Lamp"}));
    const engine::ModelNode& body = file.nodes[static_cast<std::size_t>(file.roots[0])];
    ASSERT_EQ(body.children.size(), 1u);
    const engine::ModelNode& spoiler = file.nodes[static_cast<std::size_t>(body.children[0])];
    EXPECT_EQ(spoiler.name, "Spoiler");
    EXPECT_EQ(glm::vec3(spoiler.local[3]), glm::vec3(0.0f, 1.0f, -2.0f));
    // The box's 24 corners, its baked shade kept.
    ASSERT_EQ(body.primitives.size(), 1u);
    const engine::ModelPrimitive& box =
        file.primitives[static_cast<std::size_t>(body.primitives[0])];
    EXPECT_EQ(box.vertices.size(), 24u);
    EXPECT_EQ(box.indices.size(), 36u);
    EXPECT_FLOAT_EQ(box.vertices[0].color.r, 0.5f);
    EXPECT_EQ(box.min, glm::vec3(-1.0f, -0.5f, -2.0f));
    EXPECT_EQ(box.max, glm::vec3(1.0f, 0.5f, 2.0f));
}

TEST(ModelFile, ReadsMaterialsAndWhichTakeTheObjectsLook) {
    const ModelFile file = loadTiny();
    const ModelMaterial* paint = materialNamed(file, "paint");
    const ModelMaterial* glass = materialNamed(file, "glass");
    const ModelMaterial* trim = materialNamed(file, "trim");
    const ModelMaterial* lamp = materialNamed(file, "lamp");
    ASSERT_TRUE(paint && glass && trim && lamp);
    EXPECT_TRUE(paint->takesObjectLook());
    EXPECT_TRUE(glass->takesObjectLook());
    EXPECT_FALSE(trim->takesObjectLook());
    EXPECT_FALSE(lamp->takesObjectLook());
    EXPECT_FLOAT_EQ(paint->clearcoat, 1.0f);
    EXPECT_FALSE(paint->blend);
    EXPECT_TRUE(glass->blend);
    EXPECT_FLOAT_EQ(glass->baseColor.a, 0.5f);
    EXPECT_EQ(lamp->emissive, glm::vec3(2.0f, 2.0f, 1.5f));
    EXPECT_FLOAT_EQ(trim->roughness, 0.6f);
    // The trim's embedded picture, decoded to RGBA.
    ASSERT_GE(trim->image, 0);
    const engine::ModelImage& image = file.images[static_cast<std::size_t>(trim->image)];
    ASSERT_EQ(image.width, 2);
    ASSERT_EQ(image.rgba.size(), 16u);
    EXPECT_EQ(image.rgba[1], 220);
    EXPECT_EQ(paint->image, -1);
}

struct PartCase {
    const char* node;
    std::size_t pieces;
    glm::vec3 min;  // of the part's box, from its centre and radius: see below
    glm::vec3 max;
};

TEST(ModelFile, APartIsPlacedRelativeToItsNodeWithBoundsAroundIt) {
    const ModelFile file = loadTiny();
    const PartCase cases[] = {
        // The node's own offset is the scene object's business; its children keep theirs.
        {"Spoiler", 1, {-1.0f, -0.1f, -0.25f}, {1.0f, 0.1f, 0.25f}},
        {"Body", 2, {-1.0f, -0.5f, -2.25f}, {1.0f, 1.1f, 2.0f}},
        {"Window", 1, {-0.9f, -0.25f, -0.5f}, {0.9f, 0.25f, 0.5f}},
        // The whole model: every top-level node where the file puts it.
        {"", 4, {-1.0f, -0.5f, -2.25f}, {3.1f, 1.1f, 2.0f}},
    };
    for (const PartCase& c : cases) {
        const std::optional<engine::ModelPart> part = file.part(c.node);
        ASSERT_TRUE(part) << c.node;
        EXPECT_EQ(part->pieces.size(), c.pieces) << c.node;
        const glm::vec3 centre = (c.min + c.max) * 0.5f;
        EXPECT_LT(glm::distance(part->centre, centre), 1e-4f) << c.node;
        EXPECT_NEAR(part->radius, glm::length(c.max - c.min) * 0.5f, 1e-4f) << c.node;
    }
    const std::optional<engine::ModelPart> body = file.part("Body");
    ASSERT_TRUE(body);
    EXPECT_EQ(glm::vec3(body->pieces[1].transform[3]), glm::vec3(0.0f, 1.0f, -2.0f));
    EXPECT_FALSE(file.part("Wheel0"));
}

TEST(ModelFile, AMissingOrBrokenFileIsAnErrorNotACrash) {
    testing_support::TempDirectory dir;
    const std::filesystem::path broken = dir.path() / "broken.glb";
    // A glb header that promises more than the file holds, then plain text.
    {
        const char bytes[] = "glTF\x02\0\0\0\xff\xff\0\0 not really a model";
        std::ofstream out(broken, std::ios::binary);
        out.write(bytes, sizeof(bytes) - 1);
    }
    const std::filesystem::path truncated = dir.path() / "truncated.glb";
    {
        std::ifstream in(kTiny, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), {});
        std::ofstream out(truncated, std::ios::binary);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size() / 2));
    }
    for (const auto& path : {dir.path() / "absent.glb", broken, truncated, dir.path()}) {
        std::string error;
        EXPECT_FALSE(ModelFile::load(path, error)) << path;
        EXPECT_FALSE(error.empty()) << path;
    }
}

// Two nodes share a triangle of material 0; one of them has a second triangle of material 0
// and one of material 1.
engine::ModelFile sharedTriangles() {
    const auto triangle = [](float x, int material) {
        engine::ModelPrimitive p;
        for (int i = 0; i < 3; ++i) {
            engine::ModelVertex v;
            v.position = {x + static_cast<float>(i), 0.0f, 0.0f};
            p.vertices.push_back(v);
            p.indices.push_back(static_cast<std::uint32_t>(i));
        }
        p.material = material;
        p.min = {x, 0, 0};
        p.max = {x + 2.0f, 0, 0};
        return p;
    };
    engine::ModelFile file;
    file.primitives = {triangle(0, 0), triangle(10, 0), triangle(20, 1)};
    file.nodes.push_back({"Merged", glm::mat4(1.0f), {0, 1, 2}, {}});
    file.nodes.push_back({"Sharer", glm::mat4(1.0f), {0}, {}});
    file.roots = {0, 1};
    return file;
}

TEST(ModelFile, MergingByMaterialLeavesOneDrawPerMaterialAndSharedPrimitivesIntact) {
    engine::ModelFile file = sharedTriangles();
    file.mergePrimitivesByMaterial();
    const auto& merged = file.nodes[0].primitives;
    ASSERT_EQ(merged.size(), 2u);
    const engine::ModelPrimitive& both = file.primitives[static_cast<std::size_t>(merged[0])];
    EXPECT_EQ(both.material, 0);
    ASSERT_EQ(both.vertices.size(), 6u);
    // The second triangle's indices follow its own vertices.
    EXPECT_EQ(both.indices, (std::vector<std::uint32_t>{0, 1, 2, 3, 4, 5}));
    EXPECT_FLOAT_EQ(both.vertices[both.indices[3]].position.x, 10.0f);
    EXPECT_FLOAT_EQ(both.min.x, 0.0f);
    EXPECT_FLOAT_EQ(both.max.x, 12.0f);
    EXPECT_EQ(file.primitives[static_cast<std::size_t>(merged[1])].material, 1);
    // The other node still draws the one triangle it had.
    ASSERT_EQ(file.nodes[1].primitives, (std::vector<int>{0}));
    EXPECT_EQ(file.primitives[0].vertices.size(), 3u);
    // Nothing draws the second triangle on its own any more.
    EXPECT_TRUE(file.primitives[1].vertices.empty());
    EXPECT_TRUE(file.primitives[1].indices.empty());
    // The whole model's part covers both nodes' triangles.
    const auto part = file.part("");
    ASSERT_TRUE(part);
    EXPECT_EQ(part->pieces.size(), 3u);
}

// The scattered scenery's far stand-ins: much lighter, yet the same size, so nothing jumps
// when the renderer swaps one for the other.
TEST(ModelFile, ShippedSceneryHasLightFarStandInsOfTheSameSize) {
    const std::filesystem::path scenery =
        std::filesystem::path(SKYWAY_SOURCE_DIR) / "assets/models/scenery";
    struct Case {
        const char* file;
        const char* node;
    };
    const std::vector<Case> cases{
        {"mountain.glb", "Pine"},     {"mountain.glb", "TallPine"},   {"mountain.glb", "Rock"},
        {"mountain.glb", "Cliff"},    {"mountain.glb", "RidgeSlope"}, {"mountain.glb", "Hill"},
        {"snow.glb", "SnowyPine"},    {"snow.glb", "TallSnowyPine"},  {"snow.glb", "SnowRock"},
        {"desert.glb", "DesertRock"}, {"desert.glb", "Mesa"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + c.node);
        std::string error;
        const auto file = engine::ModelFile::load(scenery / c.file, error);
        ASSERT_TRUE(file) << error;
        const auto near = file->part(c.node);
        const auto far = file->part(std::string(c.node) + "Far");
        ASSERT_TRUE(near && far);
        const auto triangles = [&](const engine::ModelPart& part) {
            std::size_t count = 0;
            for (const auto& piece : part.pieces)
                count += file->primitives[static_cast<std::size_t>(piece.primitive)].indices.size();
            return count / 3;
        };
        EXPECT_LE(triangles(*far) * 2, triangles(*near));
        EXPECT_NEAR(far->radius, near->radius, near->radius * 0.15f);
        EXPECT_LT(glm::distance(far->centre, near->centre), near->radius * 0.15f);
    }
}

}  // namespace
