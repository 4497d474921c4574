// Model files uploaded to GL once each and kept for the life of the renderer. A file or node
// that cannot be found is logged once and then drawn as the object's plain shape.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/render/gl/GlHandles.h"
#include "platform/render/model/ModelFile.h"

namespace engine {
class Log;
}

namespace engine::gl {

// Triangles on the GPU with the per-instance attributes (3..8) left for the draw to point at.
struct GpuMesh {
    VertexArray vao;
    Buffer vertices;
    Buffer indices;
    GLsizei indexCount = 0;
};

// Vertex attribute of a model's baked shade; primitive shapes leave it at white.
inline constexpr GLuint kShadeAttribute = 9;

// A node as the renderer draws it: its pieces, and the lighter stand-in the file may carry for
// it as "<node>Far", drawn instead once the node is small on screen.
struct DrawnPart {
    ModelPart near;
    std::optional<ModelPart> far;
};

struct GpuModel {
    std::vector<GpuMesh> meshes;  // one per primitive of the file
    std::vector<ModelMaterial> materials;
    std::vector<Texture> textures;  // one per image of the file; empty handles for bad ones
    ModelFile file;                 // nodes and bounds; vertex data dropped after the upload
    std::map<std::string, std::optional<DrawnPart>, std::less<>> parts;
};

class ModelCache {
public:
    explicit ModelCache(std::filesystem::path assetDirectory);

    // `path` under the assets folder; null when the file cannot be read.
    GpuModel* model(const std::string& path, Log& log);
    // The part a scene object draws (see ModelFile::part), with its far stand-in if the file
    // has one; null when the file or node is missing.
    const DrawnPart* part(GpuModel& model, const std::string& path, const std::string& node,
                          Log& log);

private:
    std::filesystem::path assets_;
    std::map<std::string, std::unique_ptr<GpuModel>, std::less<>> models_;
};

}  // namespace engine::gl
