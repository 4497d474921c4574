// A binary glTF model read into plain memory: named nodes, their triangle meshes, materials and
// pictures. Knows nothing of GL, so the renderer uploads it once and tests can read it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

struct ModelVertex {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    glm::vec2 uv{0.0f};
    glm::vec4 color{1.0f};  // baked shade
};

struct ModelMaterial {
    std::string name;
    glm::vec4 baseColor{1.0f};
    float metallic = 0.0f;
    float roughness = 1.0f;
    float clearcoat = 0.0f;
    glm::vec3 emissive{0.0f};
    bool blend = false;
    bool doubleSided = false;
    int image = -1;  // into ModelFile::images, -1 for none

    // "paint" and "glass" show the scene object's colour, alpha and picture instead of their own.
    bool takesObjectLook() const { return name == "paint" || name == "glass"; }
};

// RGBA8, rows top first as glTF's texture coordinates expect.
struct ModelImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

struct ModelPrimitive {
    std::vector<ModelVertex> vertices;
    std::vector<std::uint32_t> indices;  // triangles
    int material = -1;                   // -1: a plain default material
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};
};

struct ModelNode {
    std::string name;
    glm::mat4 local{1.0f};  // relative to the parent
    std::vector<int> primitives;
    std::vector<int> children;
};

// What one scene object draws of a model: primitives placed in the object's frame, and a
// sphere around them for culling.
struct ModelPart {
    struct Piece {
        int primitive;
        glm::mat4 transform;
    };
    std::vector<Piece> pieces;
    glm::vec3 centre{0.0f};
    float radius = 0.0f;
};

class ModelFile {
public:
    // Reads a .glb; nothing, with `error` filled in, when the file is missing or unreadable.
    static std::optional<ModelFile> load(const std::filesystem::path& file, std::string& error);

    // The node named `node` and its children, placed relative to that node; the whole model
    // for an empty name. Nothing when no node has that name.
    std::optional<ModelPart> part(std::string_view node) const;

    // Within each node, the primitives of one material become one, so a node costs one draw
    // per material. Primitives left unused lose their triangles; indices stay valid.
    void mergePrimitivesByMaterial();

    std::vector<ModelNode> nodes;
    std::vector<int> roots;
    std::vector<ModelPrimitive> primitives;
    std::vector<ModelMaterial> materials;
    std::vector<ModelImage> images;
};

}  // namespace engine
