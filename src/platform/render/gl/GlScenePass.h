// The 3D half of a frame: the sun's shadow map, the scene's meshes (instanced per shape or
// model primitive, picture and material), the sky, lines, see-through meshes back to front,
// then particles. Needs a current GL 3.3 core context.
#pragma once

#include <array>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/RenderQuality.h"
#include "platform/render/gl/Billboards.h"
#include "platform/render/gl/GlHandles.h"
#include "platform/render/gl/Meshes.h"
#include "platform/render/gl/ModelCache.h"
#include "platform/render/gl/SceneDrawList.h"
#include "platform/render/gl/ShadowMap.h"
#include "platform/render/gl/SkyPalette.h"

namespace engine {
class Runtime;
class TextRasterizer;
}  // namespace engine

namespace engine::gl {

class GlScenePass {
public:
    GlScenePass(TextRasterizer* text, std::filesystem::path assetDirectory);
    GlScenePass(const GlScenePass&) = delete;
    GlScenePass& operator=(const GlScenePass&) = delete;

    // Draws into the bound framebuffer of `size` pixels.
    void draw(Runtime& runtime, glm::ivec2 size, RenderQuality quality);

    // Draws of the last frame, for the frame-rate figures.
    int drawCalls() const { return drawCalls_; }

private:
    struct Instance {
        glm::mat4 model;
        glm::vec4 color;
        glm::vec4 params;
    };
    struct SurfaceTexture {
        Texture texture;
        float metersPerRepeat = 4.0f;
    };
    // What one instanced draw shares: triangles, picture and material.
    struct Surface {
        const GpuMesh* mesh = nullptr;
        GLuint texture = 0;  // 0: colour only
        float metersPerRepeat = 4.0f;
        const ModelMaterial* material = nullptr;  // null: a primitive shape's plain material
        bool operator==(const Surface&) const = default;
    };
    struct Item {
        Surface surface;
        Instance instance;
        // Solid things go near to far, so the depth test spares the far ones' pixels.
        float drawOrder = 0.0f;
    };
    // Instances [first, first + count) of one surface.
    struct Batch {
        Surface surface;
        std::size_t first;
        std::size_t count;
        float drawOrder;  // of its nearest instance
    };

    void uploadMeshes();
    const SurfaceTexture* surfaceTexture(const std::string& name);
    const SurfaceTexture* plateTexture(std::string_view name);
    Instance instanceOf(const MeshDraw& draw) const;
    void drawSky(const glm::mat4& viewProjection);
    void setSkyUniforms(const Program& program) const;
    // Culls the gathered draws and turns them into items, models into one per primitive.
    void collect(const glm::mat4& viewProjection, Runtime& runtime);
    // Whether a draw is in the camera's view, and in the sun's shadow box.
    struct Visibility {
        bool seen;
        bool casts;
        float radius;
    };
    void addShape(const MeshDraw& draw, Visibility visibility);
    void addModel(const MeshDraw& draw, GpuModel& model, const ModelPart& part,
                  Visibility visibility);
    void place(const Item& item, bool blend, glm::vec3 at, Visibility visibility);
    // Fits the sun's shadow box to the camera, or turns shadows off for this frame.
    void aimShadows(Runtime& runtime, const glm::mat4& cameraWorld);
    void drawShadowMap();
    void bindInstances(const GpuMesh& mesh, std::size_t first);
    const SurfaceTexture* pictureOf(const MeshDraw& draw);
    void drawMeshes(const glm::mat4& viewProjection, Runtime& runtime);
    void drawRange(const Surface& surface, std::size_t first, std::size_t count);
    void drawBillboards(const glm::mat4& viewProjection, const glm::mat4& cameraWorld);

    TextRasterizer* text_;
    std::array<GpuMesh, static_cast<std::size_t>(Shape::Count)> meshes_;
    Buffer instanceBuffer_;
    std::size_t instanceCapacity_ = 0;
    // The lit programs, made at first use: per-pixel or (`plain`, the low quality) per-corner
    // lighting, with or without a picture, with 0, 1 or 9 shadow taps.
    const Program& litProgram(bool plain, bool textured, int shadowTaps);
    // Binds this frame's lit program for a surface, if it is not bound yet.
    const Program& useLit(bool textured);
    const Program& skyProgram(int cloudOctaves);
    std::map<int, Program> litPrograms_;
    std::array<Program, 3> skyPrograms_;
    const Program* lit_ = nullptr;  // bound
    int shadowTaps_ = 0;            // this frame's: 0, 1 or 9
    Program depthProgram_;
    ShadowMap shadow_;
    Program billboardProgram_;
    VertexArray skyVao_;
    VertexArray billboardVao_;
    Buffer billboardVertices_;
    Buffer billboardIndices_;
    std::map<std::string, std::unique_ptr<SurfaceTexture>, std::less<>> textures_;
    std::map<std::string, std::unique_ptr<SurfaceTexture>, std::less<>> plates_;
    std::string playerName_;

    SurfaceTexture detail_;
    SceneDrawList list_;
    ModelCache models_;
    ModelMaterial shapeMaterial_;   // primitive shapes
    ModelMaterial groundMaterial_;  // primitive shapes with a surface picture
    std::vector<Item> opaqueItems_;
    std::vector<std::pair<float, Item>> blendItems_;  // distance from the eye first
    std::vector<Item> casterItems_;                   // into the shadow map
    std::size_t casterBatches_ = 0;                   // the last of batches_
    std::vector<Instance> instances_;
    std::vector<Batch> batches_;
    BillboardBuffer billboards_;
    std::vector<glm::vec3> linePoints_;

    // Per frame.
    glm::vec3 eye_{0.0f};
    SkyGradient sky_;
    bool orthographic_ = false;
    bool hasSky_ = false;
    glm::vec2 cloudDrift_{0.0f};
    RenderQuality quality_ = RenderQuality::Medium;
    glm::vec3 toLight_{0.3f, 0.9f, 0.3f};
    glm::vec3 lightColor_{0.0f};
    bool shadowsOn_ = false;
    glm::mat4 lightViewProjection_{1.0f};
    float shadowTexelMetres_ = 0.0f;
    glm::vec3 fogColor_{0.0f};
    glm::vec2 fog_{1e6f, 2e6f};
    DetailCull cull_;
    int drawCalls_ = 0;
};

}  // namespace engine::gl
