/*
 * Turns model files into GPU meshes and textures, and remembers every outcome by path, failures
 * included. A first request for a path loads the file, merges its primitives, uploads them and
 * keeps only what later lookups need. Node lookups then run against that kept file and are stored
 * inside the model itself, so a part is resolved once per node name. Both steps issue or depend on
 * GL objects, so a GL context must be current when a model is first requested.
 */
#include "platform/render/gl/ModelCache.h"

#include <cstddef>

#include "platform/core/Log.h"

namespace engine::gl {
namespace {

const void* offsetOf(std::size_t bytes) {
    return reinterpret_cast<const void*>(bytes);  // NOLINT: GL takes buffer offsets as pointers
}

// The vertex array records the attribute layout and the index buffer binding, so both are set
// while it is bound. It is unbound last, so that later buffer calls cannot alter it.
GpuMesh upload(const ModelPrimitive& p) {
    GpuMesh mesh;
    mesh.vao = makeVertexArray();
    mesh.vertices = makeBuffer();
    mesh.indices = makeBuffer();
    mesh.indexCount = static_cast<GLsizei>(p.indices.size());
    glBindVertexArray(mesh.vao.get());
    glBindBuffer(GL_ARRAY_BUFFER, mesh.vertices.get());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(p.vertices.size() * sizeof(ModelVertex)),
                 p.vertices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.indices.get());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(p.indices.size() * sizeof(std::uint32_t)),
                 p.indices.data(), GL_STATIC_DRAW);
    constexpr auto stride = static_cast<GLsizei>(sizeof(ModelVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          offsetOf(offsetof(ModelVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                          offsetOf(offsetof(ModelVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, offsetOf(offsetof(ModelVertex, uv)));
    glEnableVertexAttribArray(kShadeAttribute);
    glVertexAttribPointer(kShadeAttribute, 4, GL_FLOAT, GL_FALSE, stride,
                          offsetOf(offsetof(ModelVertex, color)));
    // These advance once per instance instead of once per vertex. They are enabled without a
    // pointer here, so a draw must supply one for each first.
    for (GLuint a = 3; a <= 8; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribDivisor(a, 1);
    }
    glBindVertexArray(0);
    return mesh;
}

}  // namespace

ModelCache::ModelCache(std::filesystem::path assetDirectory) : assets_(std::move(assetDirectory)) {}

GpuModel* ModelCache::model(const std::string& path, Log& log) {
    if (const auto found = models_.find(path); found != models_.end()) return found->second.get();
    std::unique_ptr<GpuModel> made;
    std::string error;
    if (auto file = ModelFile::load(assets_ / path, error)) {
        made = std::make_unique<GpuModel>();
        // Every draw costs a software rasteriser on the main thread, however small.
        file->mergePrimitivesByMaterial();
        for (ModelPrimitive& p : file->primitives) {
            made->meshes.push_back(upload(p));
            // Only the bounds are needed from here on.
            p.vertices = {};
            p.indices = {};
        }
        for (const ModelImage& image : file->images) {
            // A bad image still takes a slot, which keeps texture positions equal to the file's
            // image positions.
            made->textures.push_back(
                image.rgba.empty()
                    ? Texture()
                    : makeRgbaTexture(image.width, image.height, image.rgba.data(), true, true));
        }
        file->images = {};
        made->materials = file->materials;
        // The file is moved last, once its materials have been copied out and its bulky data
        // released.
        made->file = std::move(*file);
    } else {
        log.warning("cannot load model " + path + ": " + error);
    }
    // Files that fail are remembered too, so they are tried and logged once.
    return models_.emplace(path, std::move(made)).first->second.get();
}

const DrawnPart* ModelCache::part(GpuModel& model, const std::string& path, const std::string& node,
                                  Log& log) {
    auto found = model.parts.find(node);
    // A stored empty optional means the node was already looked up and is missing, so the warning
    // is not repeated.
    if (found == model.parts.end()) {
        std::optional<DrawnPart> drawn;
        if (std::optional<ModelPart> near = model.file.part(node)) {
            // The whole model (an empty name) has no stand-in.
            drawn = DrawnPart{std::move(*near),
                              node.empty() ? std::nullopt : model.file.part(node + "Far")};
        } else {
            log.warning("model " + path + " has no node \"" + node + "\"");
        }
        found = model.parts.emplace(node, std::move(drawn)).first;
    }
    // The pointer leads into a map entry, which stays put when other nodes are added.
    return found->second ? &*found->second : nullptr;
}

}  // namespace engine::gl
