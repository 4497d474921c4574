/*
 * Draws the 3D view of one frame into whatever framebuffer is bound. The camera, sky, fog and
 * detail limits are worked out first and kept in members, then the scene's draw list is gathered,
 * the sun's shadow box is aimed, and what can be seen or can cast a shadow becomes items. Items
 * are sorted into runs of the same surface and share one instance buffer, from which the shadow
 * map, the solid things and the see-through things are drawn, with the sky between the last two.
 * Ground patches, ribbons and particles follow from a buffer rebuilt each frame. The steps read
 * members set by earlier ones, so their order matters; programs, textures and plates are cached
 * between frames.
 */
#include "platform/render/gl/GlScenePass.h"

#include <algorithm>
#include <cstddef>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/gl/ParticleShaders.h"
#include "platform/render/gl/ProceduralTextures.h"
#include "platform/render/gl/Shaders.h"
#include "platform/render/gl/SkyPalette.h"
#include "platform/ui/TextRasterizer.h"
#include "platform/vehicle/CarController.h"

namespace engine::gl {
namespace {

constexpr int kPlateWidth = 256;
// The player's name as the profile keeps it.
constexpr std::string_view kPlateNamePref = "Name";
constexpr int kPlateHeight = 64;
// Checked once a frame in draw(), before any plate is looked up, so the cache can grow past this
// within a frame and is emptied at the start of the next.
constexpr std::size_t kMaxPlates = 64;
// Sizes for culling are counted in a 720-row view, so what is left out does not change with
// the window or the 3D view's scale.
constexpr float kCullRows = 720.0f;
// Metres of radius past which a solid thing is drawn after the rest (the ground, hills).
constexpr float kHugeRadius = 150.0f;
// A software rasteriser bins a frame's triangles on the calling thread and only then shades
// them on its own threads; handing them over every few thousand lets both run at once.
constexpr long kTrianglesPerFlush = 3000;

// Gives -1 for a name the linked program does not use, and GL ignores writes to -1. That lets the
// same uniforms be set on program variants that leave some of them out.
GLint uniform(const Program& program, const char* name) {
    return glGetUniformLocation(program.get(), name);
}

const void* offsetOf(std::size_t bytes) {
    return reinterpret_cast<const void*>(bytes);  // NOLINT: GL takes buffer offsets as pointers
}

// Light of the first shown sun in the active scene, else the survivors.
const Light* findLight(Runtime& runtime) {
    // The result may be null when neither scene holds a light; aimShadows() then keeps its default
    // direction and a black light.
    if (const Light* light = runtime.activeScene().findComponent<Light>()) {
        if (light->enabled()) return light;
    }
    return runtime.persistentScene().findComponent<Light>();
}

// The colour of the light the sky or the ground throws around: half way to white, as bright as
// white, so the ambient keeps its strength and only takes the scene's hue.
glm::vec3 ambientTint(glm::vec3 c) {
    // For pure blue (0, 0, 1) half is (0.5, 0.5, 1) with a mean of 0.667, so the result is (0.75,
    // 0.75, 1.5): bluer, but with a mean of 1 again.
    const glm::vec3 half = (c + glm::vec3(1.0f)) * 0.5f;
    const float mean = (half.r + half.g + half.b) / 3.0f;
    return half / std::max(mean, 1e-3f);
}

}  // namespace

// Needs a current GL context. The rasterizer is borrowed and may be null, in which case plates
// stay blank.
GlScenePass::GlScenePass(TextRasterizer* text, std::filesystem::path assetDirectory)
    : text_(text), models_(std::move(assetDirectory)) {
    shapeMaterial_.roughness = 0.7f;
    groundMaterial_.roughness = 0.92f;
    // The common programs now, so a shader that does not build fails at the start.
    for (const bool textured : {false, true}) {
        litProgram(true, textured, 0);
        litProgram(false, textured, 1);
    }
    for (int octaves = 0; octaves < 3; ++octaves)
        skyProgram(octaves);
    billboardProgram_ = makeProgram(shaders::kBillboardVertex, shaders::kBillboardFragment);
    // The sky triangle has no vertex buffers, yet a core profile context still refuses to draw
    // without a bound vertex array.
    skyVao_ = makeVertexArray();
    // Has to exist before uploadMeshes(), which binds it while setting up every shape.
    instanceBuffer_ = makeBuffer();
    uploadMeshes();
    const TextureImage grain = makeDetailTexture();
    detail_.texture = makeRgbaTexture(grain.size, grain.size, grain.rgba.data(), true, true);
    detail_.metersPerRepeat = grain.metersPerRepeat;

    billboardVao_ = makeVertexArray();
    billboardVertices_ = makeBuffer();
    billboardIndices_ = makeBuffer();
    glBindVertexArray(billboardVao_.get());
    glBindBuffer(GL_ARRAY_BUFFER, billboardVertices_.get());
    // The vertex array remembers its element buffer, so drawBillboards() binds just the array
    // before it uploads and draws indices.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, billboardIndices_.get());
    constexpr auto stride = static_cast<GLsizei>(sizeof(BillboardVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          offsetOf(offsetof(BillboardVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          offsetOf(offsetof(BillboardVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          offsetOf(offsetof(BillboardVertex, color)));
    // Unbound so that a later element buffer binding cannot replace the one recorded here.
    glBindVertexArray(0);

    depthProgram_ = makeProgram(shaders::kDepthVertex, shaders::kDepthFragment);
    // The lit shader always has a depth picture to sample, even with shadows off.
    shadow_.resize(1);
    glUseProgram(0);
}

// Returns the lit program for one mix of options and builds it on first use. The constructor asks
// for the common mixes; the others, such as 9 shadow taps, are built in the first frame that needs
// them.
const Program& GlScenePass::litProgram(bool plain, bool textured, int shadowTaps) {
    // The plain shader ignores the tap count, so it is set to 0 here and differing counts do not
    // build the same plain program twice.
    const int taps = plain ? 0 : shadowTaps;
    // The key is unique per mix: textured with 9 taps gives 19, plain and textured gives 1001. Tap
    // counts would have to reach 500 before the two groups met.
    const int key = (plain ? 1000 : 0) + taps * 2 + (textured ? 1 : 0);
    auto found = litPrograms_.find(key);
    if (found == litPrograms_.end()) {
        const std::string defines = std::string("#define TEXTURED ") + (textured ? "1" : "0") +
                                    "\n#define SHADOW_TAPS " + std::to_string(taps) + "\n";
        Program program =
            plain ? makeProgram("#define PLAIN 1\n" + defines + shaders::kMeshVertex,
                                defines + shaders::kPlainMeshFragment)
                  : makeProgram(defines + shaders::kMeshVertex,
                                defines + shaders::kSkyGradient + shaders::kMeshFragment);
        // Sampler units are stored in the program, so setting them once is enough, but the program
        // must be in use while they are set.
        glUseProgram(program.get());
        glUniform1i(uniform(program, "uTexture"), 0);
        glUniform1i(uniform(program, "uShadowMap"), 1);
        // Building has just changed the bound program, so the note of which lit program is bound
        // no longer holds and useLit() must bind again.
        lit_ = nullptr;
        found = litPrograms_.emplace(key, std::move(program)).first;
    }
    return found->second;
}

// Binds the lit program for the current quality and shadow taps, skipping the GL call when it is
// already bound. This relies on lit_ being cleared wherever another program is bound between lit
// draws, as drawSky() does.
const Program& GlScenePass::useLit(bool textured) {
    const Program& program = litProgram(quality_ == RenderQuality::Low, textured, shadowTaps_);
    if (lit_ != &program) {
        glUseProgram(program.get());
        lit_ = &program;
    }
    return program;
}

// Each octave count from 0 to 2 has its own slot, filled the first time it is asked for.
const Program& GlScenePass::skyProgram(int cloudOctaves) {
    Program& program = skyPrograms_[static_cast<std::size_t>(std::clamp(cloudOctaves, 0, 2))];
    if (!program) {
        program = makeProgram(shaders::kSkyVertex,
                              "#define CLOUD_OCTAVES " + std::to_string(cloudOctaves) + "\n" +
                                  shaders::kSkyGradient + shaders::kSkyFragment);
    }
    return program;
}

// Builds each primitive shape once, with its own vertex array. Position, normal and uv come from
// the shape's own buffer, while the per-instance attributes are only switched on here and get
// their offsets in bindInstances().
void GlScenePass::uploadMeshes() {
    for (int s = 0; s < static_cast<int>(Shape::Count); ++s) {
        const MeshData data = makeMesh(static_cast<Shape>(s));
        GpuMesh& mesh = meshes_[static_cast<std::size_t>(s)];
        mesh.vao = makeVertexArray();
        mesh.vertices = makeBuffer();
        mesh.indices = makeBuffer();
        mesh.indexCount = static_cast<GLsizei>(data.indices.size());
        glBindVertexArray(mesh.vao.get());
        glBindBuffer(GL_ARRAY_BUFFER, mesh.vertices.get());
        glBufferData(GL_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                     data.vertices.data(), GL_STATIC_DRAW);
        // Bound while the shape's vertex array is bound, so the array records it and drawing needs
        // no separate index binding.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.indices.get());
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)),
                     data.indices.data(), GL_STATIC_DRAW);
        constexpr auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                              offsetOf(offsetof(MeshVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                              offsetOf(offsetof(MeshVertex, normal)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, offsetOf(offsetof(MeshVertex, uv)));
        // The per-instance attributes point into the instance buffer per batch.
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_.get());
        // Locations 3 to 6 take the four columns of the model matrix, 7 the colour and 8 the
        // params. A divisor of 1 moves them on once per instance instead of once per vertex, and
        // bindInstances() must use the same numbers.
        for (GLuint a = 3; a <= 8; ++a) {
            glEnableVertexAttribArray(a);
            glVertexAttribDivisor(a, 1);
        }
    }
    glBindVertexArray(0);
}

// Returns null for an empty or unknown name, which callers take as no picture. The texture stays
// owned by textures_.
const GlScenePass::SurfaceTexture* GlScenePass::surfaceTexture(const std::string& name) {
    if (name.empty()) return nullptr;
    auto found = textures_.find(name);
    if (found == textures_.end()) {
        std::unique_ptr<SurfaceTexture> made;
        if (auto image = makeTexture(name)) {
            made = std::make_unique<SurfaceTexture>();
            made->texture =
                makeRgbaTexture(image->size, image->size, image->rgba.data(), true, true);
            made->metersPerRepeat = image->metersPerRepeat;
        }
        // Unknown names are remembered too, so they are looked for once.
        found = textures_.emplace(name, std::move(made)).first;
    }
    return found->second.get();
}

// Returns the plate picture for a text, painting it the first time: a white plate, a dark frame,
// then the text centred on top. The pointer holds until draw() empties the cache.
const GlScenePass::SurfaceTexture* GlScenePass::plateTexture(std::string_view name) {
    if (const auto found = plates_.find(name); found != plates_.end()) return found->second.get();
    // Starts as opaque white. The steps below change red, green and blue but leave alpha at 255.
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(kPlateWidth * kPlateHeight * 4), 255);
    // A dark border like a pressed plate.
    for (int y = 0; y < kPlateHeight; ++y) {
        for (int x = 0; x < kPlateWidth; ++x) {
            if (x < 4 || y < 4 || x >= kPlateWidth - 4 || y >= kPlateHeight - 4) {
                auto* p = &rgba[static_cast<std::size_t>((y * kPlateWidth + x) * 4)];
                p[0] = p[1] = p[2] = 40;
            }
        }
    }
    if (text_ && text_->ok() && !name.empty()) {
        int size = 44;
        // Text wider than 232 texels is shrunk in proportion: 464 wide at size 44 gives 44 * 232 /
        // 464 = 22. The size stops at 8, so a very long name can still be wider than the plate.
        const glm::ivec2 measured = text_->measure(name, size);
        if (measured.x > kPlateWidth - 24 && measured.x > 0)
            size = std::max(8, size * (kPlateWidth - 24) / measured.x);
        const TextRasterizer::Bitmap& bitmap = text_->render(name, size);
        // Negative when the bitmap is wider than the plate. The row and column checks below then
        // cut off both ends evenly instead of writing outside the picture.
        const int left = (kPlateWidth - bitmap.width) / 2;
        const int top = (kPlateHeight - bitmap.height) / 2;
        for (int y = 0; y < bitmap.height; ++y) {
            // With top = 10 the bitmap's first row lands on texture row 53, its second on 52.
            const int row = kPlateHeight - 1 - (top + y);  // the texture's rows go bottom first
            if (row < 0 || row >= kPlateHeight) continue;
            for (int x = 0; x < bitmap.width; ++x) {
                // The rear face runs its u from the car's right to its left.
                const int col = kPlateWidth - 1 - (left + x);
                if (col < 0 || col >= kPlateWidth) continue;
                // The bitmap's alpha channel says how much of the texel a letter covers; its
                // colour is not used.
                const std::uint8_t coverage =
                    bitmap.rgba[static_cast<std::size_t>((y * bitmap.width + x) * 4 + 3)];
                auto* p = &rgba[static_cast<std::size_t>((row * kPlateWidth + col) * 4)];
                // Coverage 0 gives 255 (no ink), 128 gives 138 and 255 gives 20. Taking the darker
                // of this and what is there keeps the frame intact where a letter's box overlaps
                // it.
                const int ink = 255 - coverage * 235 / 255;
                p[0] = p[1] = p[2] = static_cast<std::uint8_t>(std::min<int>(p[0], ink));
            }
        }
    }
    auto plate = std::make_unique<SurfaceTexture>();
    plate->texture = makeRgbaTexture(kPlateWidth, kPlateHeight, rgba.data(), false, true);
    // The key is a copy of the text, because the view passed in belongs to a scene object or to
    // playerName_.
    return plates_.emplace(std::string(name), std::move(plate)).first->second.get();
}

// Params hold the shiny flag in x, the texture offset in y and z, and the plate flag in w.
// addModel() fills the same four slots itself, with 1 in w for each piece.
GlScenePass::Instance GlScenePass::instanceOf(const MeshDraw& draw) const {
    return {draw.model, draw.color,
            glm::vec4(draw.shiny ? 1.0f : 0.0f, draw.textureOffset.x, draw.textureOffset.y,
                      draw.numberPlate ? 1.0f : 0.0f)};
}

// The caller binds the target framebuffer first; this sets the viewport but leaves the binding
// alone. A size smaller than the window is fine, as culling does not depend on it.
void GlScenePass::draw(Runtime& runtime, glm::ivec2 size, RenderQuality quality) {
    drawCalls_ = 0;
    quality_ = quality;
    lit_ = nullptr;  // the other passes bind their own programs
    glViewport(0, 0, size.x, size.y);
    const RenderSettings& settings = RenderSettings::of(runtime);
    const std::optional<SkyGradient> named = skyFor(settings.skybox);
    const SkyGradient sky = named ? *named : studioBackdrop();
    const Camera* camera = Camera::main(runtime);
    const glm::vec3 clear = sky.horizon;
    glClearColor(clear.r, clear.g, clear.b, 1.0f);
    // Clearing obeys the depth mask, so writes must be on here or the last frame's depth would
    // stay.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Without a camera the target is still cleared to the horizon colour. The size check also
    // protects the aspect ratio below from a division by zero.
    if (!camera || size.x <= 0 || size.y <= 0) return;

    // Position and rotation alone make up the camera matrix, so a scaled camera object does not
    // stretch the view.
    const Transform& t = camera->object().transform();
    const glm::mat4 cameraWorld =
        glm::translate(glm::mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
    // The scene is left-handed with Z forward; GL looks down -Z.
    const glm::mat4 view =
        glm::scale(glm::mat4(1.0f), {1.0f, 1.0f, -1.0f}) * glm::inverse(cameraWorld);
    const float aspect = static_cast<float>(size.x) / static_cast<float>(size.y);
    // A near plane at zero would break the perspective divide, and equal planes would leave no
    // depth range, so both are kept at least 0.01 apart from those cases.
    const float nearClip = std::max(camera->nearClip, 0.01f);
    const float farClip = std::max(camera->farClip, nearClip + 0.01f);
    // The orthographic size is half the view's height: size 5 at an aspect of 1.6 shows 16 by 10
    // units. The perspective angle is kept inside 1 to 179 degrees, since 0 or 180 has no usable
    // projection.
    const glm::mat4 projection =
        camera->orthographic
            ? glm::ortho(-camera->orthographicSize * aspect, camera->orthographicSize * aspect,
                         -camera->orthographicSize, camera->orthographicSize, nearClip, farClip)
            : glm::perspective(glm::radians(std::clamp(camera->fieldOfView, 1.0f, 179.0f)), aspect,
                               nearClip, farClip);
    const glm::mat4 viewProjection = projection * view;
    // Small things pop in nearer at the lower levels: a software rasteriser pays for every
    // object and triangle on the main thread, however few pixels they end up on.
    const float minPixels = quality == RenderQuality::Low      ? 10.0f
                            : quality == RenderQuality::Medium ? 4.0f
                                                               : 1.0f;
    // Scattered scenery swaps to its far stand-in below this radius, in pixels.
    const float farPixels = quality == RenderQuality::Low      ? 48.0f
                            : quality == RenderQuality::Medium ? 36.0f
                                                               : 24.0f;

    eye_ = t.position();
    // Fog and clear colour are both the horizon colour, so faded things match the background.
    // Under a named sky with a far clip of 500, fog starts no later than 200 and is full by 500.
    fogColor_ = sky.horizon;
    // Distant track fades into the sky; the far clip ends the fog at the latest.
    fog_ = named ? glm::vec2(std::min(sky.fogStart, farClip * 0.4f), std::min(sky.fogEnd, farClip))
                 : glm::vec2(sky.fogStart, sky.fogEnd);

    // Needs the projection, eye_ and fog_ from above. Without a named sky, 1e30 stands in for the
    // fog's end, and an orthographic view uses a default DetailCull instead.
    cull_ = camera->orthographic ? DetailCull{}
                                 : DetailCull::of(projection, kCullRows, eye_, minPixels,
                                                  named ? fog_.y : 1e30f, farPixels);
    sky_ = sky;
    hasSky_ = named.has_value();
    orthographic_ = camera->orthographic;
    // Clouds drift slowly with the wind; wrapped so the noise keeps its precision.
    cloudDrift_ = glm::mod(cloudDrift_ + glm::vec2(0.004f, 0.0015f) * runtime.clock().deltaTime(),
                           glm::vec2(256.0f));
    // The steps below read list_ and hold pointers into it, so it must not be gathered again
    // before the frame is drawn.
    list_.gather(runtime);
    // Kept in a member because pictureOf() hands out a view of it when a plate has no text of its
    // own.
    playerName_ = runtime.prefs().getString(kPlateNamePref);
    // Names change rarely; a flood of them (a timer on a plate) starts the cache afresh, here
    // where no draw of this frame holds one yet.
    if (plates_.size() > kMaxPlates) plates_.clear();
    // Goes before collect(), which tests casters against the sun's box, and after eye_, quality_
    // and orthographic_ are set, which it reads.
    aimShadows(runtime, cameraWorld);
    collect(viewProjection, runtime);
    drawMeshes(viewProjection, runtime);
    drawBillboards(viewProjection, cameraWorld);
    // Leaves no vertex array or program bound, so a following pass cannot change this one's arrays
    // by accident.
    glBindVertexArray(0);
    glUseProgram(0);
}

// Chooses the picture for a draw: plate text first, then the named texture, then the shared grain.
// Null means the surface shows its colour alone.
const GlScenePass::SurfaceTexture* GlScenePass::pictureOf(const MeshDraw& d) {
    if (d.numberPlate)
        return plateTexture(d.plateText ? std::string_view(*d.plateText) : playerName_);
    // The texture pointer is followed without a check, so a draw that is not a plate must carry a
    // string, empty for no texture.
    const SurfaceTexture* texture = surfaceTexture(*d.texture);
    // The grain shows only near the camera; at low quality its filtered lookups on the
    // biggest surfaces (ground, decks) cost more than it gives.
    if (!texture && d.detailed && quality_ != RenderQuality::Low) texture = &detail_;
    return texture;
}

// Files an item under up to two lists. Something outside the view can still be a caster, because
// its shadow may fall where the camera looks. Casters keep the mesh but not the texture or
// material, so differently painted copies of one mesh can share a batch in the shadow map.
void GlScenePass::place(const Item& item, bool blend, glm::vec3 at, Visibility visibility) {
    if (visibility.seen) {
        // Measured to the centre the caller gives, not to the nearest surface; it orders solids
        // near to far and see-through things far to near.
        const float distance = glm::distance(at, eye_);
        if (blend) {
            blendItems_.emplace_back(distance, item);
        } else {
            opaqueItems_.push_back(item);
            // The ground and other huge things, mostly hidden behind the rest, go last.
            opaqueItems_.back().drawOrder = visibility.radius > kHugeRadius ? 1e9f : distance;
        }
    }
    // See-through things let the sun through.
    if (visibility.casts && !blend) casterItems_.push_back({{item.surface.mesh}, item.instance});
}

void GlScenePass::addShape(const MeshDraw& d, Visibility visibility) {
    const SurfaceTexture* texture = pictureOf(d);
    // Texture 0 means no picture and makes drawRange() take the untextured program. A null
    // material falls back to shapeMaterial_ there.
    Item item{{&meshes_[static_cast<std::size_t>(d.shape)], texture ? texture->texture.get() : 0u,
               texture ? texture->metersPerRepeat : 4.0f,
               // Track, ground and other pictured surfaces are rough like asphalt and earth.
               texture && !d.numberPlate ? &groundMaterial_ : nullptr},
              instanceOf(d)};
    // Colour alpha and opacity multiply, so 0.5 and 0.5 give 0.25. Anything under 1 sends the
    // shape to the blended list.
    item.instance.color.a *= d.opacity;
    place(item, item.instance.color.a < 1.0f, glm::vec3(d.model[3]), visibility);
}

// Turns each piece of a model part into an item of its own. The visibility was worked out for the
// whole part, so its pieces are kept or dropped together, but each one is sorted by its own
// distance.
void GlScenePass::addModel(const MeshDraw& d, GpuModel& model, const ModelPart& part,
                           Visibility visibility) {
    for (const ModelPart::Piece& piece : part.pieces) {
        const auto index = static_cast<std::size_t>(piece.primitive);
        const int materialIndex = model.file.primitives[index].material;
        // Static because the item keeps a pointer to it until drawRange() runs, long after this
        // call has returned.
        static const ModelMaterial kPlain{};
        const ModelMaterial& m =
            materialIndex >= 0 ? model.materials[static_cast<std::size_t>(materialIndex)] : kPlain;
        Item item;
        item.surface.mesh = &model.meshes[index];
        item.surface.material = &m;
        if (m.image >= 0)
            item.surface.texture = model.textures[static_cast<std::size_t>(m.image)].get();
        // The piece is first placed within its part, then the part in the world; the other order
        // would move pieces along the world's axes.
        item.instance.model = d.model * piece.transform;
        item.instance.color = m.baseColor;
        // Texture offsets scroll the model's own uv.
        item.instance.params = glm::vec4(0.0f, d.textureOffset.x, d.textureOffset.y, 1.0f);
        // The material must both ask for blending and have an alpha below 1, so an opaque one
        // marked for blending still takes the cheaper solid path.
        bool blend = m.blend && m.baseColor.a < 1.0f;
        const bool plate = d.numberPlate && (m.name == "plate" || m.name == "paint");
        // These materials take the object's colour in place of their own, and its alpha alone then
        // decides on blending.
        if (m.takesObjectLook() || plate) {
            item.instance.color = d.color;
            blend = d.color.a < 1.0f;
            // The grain is meant for bare surfaces, so it is told apart by address and does not
            // replace the model's own texture.
            if (const SurfaceTexture* picture = pictureOf(d); picture && picture != &detail_) {
                item.surface.texture = picture->texture.get();
            }
        }
        // A fading object has to blend even where its material is solid.
        if (d.opacity < 1.0f) {
            item.instance.color.a *= d.opacity;
            blend = true;
        }
        // The middle of the primitive's box is used for sorting, since a piece may lie far from
        // its model's origin. A box from (0, 0, 0) to (2, 4, 6) is measured at (1, 2, 3) before
        // the transform.
        const ModelPrimitive& p = model.file.primitives[index];
        place(item, blend, glm::vec3(item.instance.model * glm::vec4((p.min + p.max) * 0.5f, 1.0f)),
              visibility);
    }
}

// Turns the gathered draws into the solid, blended and caster lists, dropping what neither the
// camera nor the sun's box can see. The lists are cleared but live on as members between frames.
void GlScenePass::collect(const glm::mat4& viewProjection, Runtime& runtime) {
    opaqueItems_.clear();
    blendItems_.clear();
    casterItems_.clear();
    const std::array<glm::vec4, 6> planes = frustumPlanes(viewProjection);
    // With shadows off the light matrix is the identity and these planes mean nothing; shadowsOn_
    // is tested first, so they go unused.
    const std::array<glm::vec4, 6> sunPlanes = frustumPlanes(lightViewProjection_);
    const auto visibility = [&](glm::vec3 centre, float radius) {
        // Something skipped for its size or distance also loses its shadow, which saves its
        // triangles in both passes.
        if (cull_.skips(centre, radius)) return Visibility{false, false, radius};
        return Visibility{sphereInFrustum(planes, centre, radius),
                          shadowsOn_ && sphereInFrustum(sunPlanes, centre, radius), radius};
    };
    const auto add = [&](const MeshDraw& d) {
        if (d.modelFile && !d.modelFile->empty()) {
            GpuModel* model = models_.model(*d.modelFile, runtime.log());
            const DrawnPart* part =
                model ? models_.part(*model, *d.modelFile, *d.modelNode, runtime.log()) : nullptr;
            if (part) {
                // The longest axis of the matrix scales the sphere, so uneven scaling cannot push
                // the model outside it: scales of 1, 2 and 0.5 turn a radius of 3 into 6.
                const float scale = std::max({glm::length(glm::vec3(d.model[0])),
                                              glm::length(glm::vec3(d.model[1])),
                                              glm::length(glm::vec3(d.model[2]))});
                const glm::vec3 centre(d.model * glm::vec4(part->near.centre, 1.0f));
                const float radius = part->near.radius * scale;
                const Visibility v = visibility(centre, radius);
                if (v.seen || v.casts) {
                    const bool far = part->far && cull_.isFar(centre, radius);
                    addModel(d, *model, far ? *part->far : part->near, v);
                }
                // Leaves even when the part was culled; otherwise the fallback shape below would
                // appear in place of a hidden model.
                return;
            }
            // A missing model or node: the object's own shape stands in.
        }
        const Visibility v = visibility(glm::vec3(d.model[3]), boundingRadius(d.model, d.shape));
        if (v.seen || v.casts) addShape(d, v);
    };
    // Both lists take the same path. Whether a draw is blended is decided again from its final
    // alpha, not from the list it came from.
    for (const MeshDraw& d : list_.opaque)
        add(d);
    for (const MeshDraw& d : list_.transparent)
        add(d);
}

// Sorts the items, packs them into batches and draws them in the order shadow map, solids, sky,
// see-through. Solids are grouped to save draw calls, while see-through items keep their strict
// back to front order even when that costs more calls.
void GlScenePass::drawMeshes(const glm::mat4& viewProjection, Runtime& runtime) {
    std::sort(opaqueItems_.begin(), opaqueItems_.end(), [](const Item& a, const Item& b) {
        const Surface& x = a.surface;
        const Surface& y = b.surface;
        // std::less gives unrelated pointers a consistent order, which a bare less-than does not
        // promise. The order itself has no meaning beyond bringing equal meshes together.
        if (x.mesh != y.mesh) return std::less<>()(x.mesh, y.mesh);
        if (x.texture != y.texture) return x.texture < y.texture;
        if (x.material != y.material) return std::less<>()(x.material, y.material);
        // Within one surface the nearest item comes first, so a batch takes on the distance of its
        // nearest instance.
        return a.drawOrder < b.drawOrder;
    });
    // Farthest first, as blending needs what lies behind to be drawn already. The stable sort
    // keeps the order of equal distances the same from frame to frame.
    std::stable_sort(blendItems_.begin(), blendItems_.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });

    instances_.clear();
    batches_.clear();
    // Solid, see-through and shadow-casting draws are never one batch.
    std::size_t section = 0;
    // Only neighbours are merged: surfaces A, A, B, A become three batches with 2, 1 and 1
    // instances. Merging the last A into the first batch would break the back to front order of
    // blended items.
    const auto addItem = [&](const Item& item) {
        // Runs of the same surface are one instanced draw.
        if (batches_.size() > section && batches_.back().surface == item.surface &&
            batches_.back().first + batches_.back().count == instances_.size()) {
            ++batches_.back().count;
        } else {
            batches_.push_back({item.surface, instances_.size(), 1, item.drawOrder});
        }
        instances_.push_back(item.instance);
    };
    for (const Item& item : opaqueItems_)
        addItem(item);
    // Batches before this index are solid, those from here to blendBatches are see-through, and
    // the rest are casters.
    const std::size_t opaqueBatches = batches_.size();
    // Nearer batches go first so the depth test can reject what they hide. Moving batches is
    // harmless because each one carries the index of its first instance, and the instances
    // themselves stay put.
    std::stable_sort(batches_.begin(), batches_.end(),
                     [](const Batch& a, const Batch& b) { return a.drawOrder < b.drawOrder; });
    // Raised before each new group so that its first item cannot join the last batch of the group
    // before, even when the surfaces match.
    section = opaqueBatches;
    for (const auto& [distance, item] : blendItems_)
        addItem(item);
    const std::size_t blendBatches = batches_.size();
    section = blendBatches;
    // Grouping by mesh is enough here, since the shadow map stores the nearest depth whatever
    // order its casters come in.
    std::sort(casterItems_.begin(), casterItems_.end(), [](const Item& a, const Item& b) {
        return std::less<>()(a.surface.mesh, b.surface.mesh);
    });
    for (const Item& item : casterItems_)
        addItem(item);
    casterBatches_ = batches_.size() - blendBatches;
    // Nothing solid, blended or casting is left, but the background still has to be filled.
    if (instances_.empty()) {
        drawSky(viewProjection);
        return;
    }

    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_.get());
    const std::size_t bytes = instances_.size() * sizeof(Instance);
    if (instances_.size() > instanceCapacity_) {
        // Grows to twice the need with a floor of 1024, so 1500 instances reserve 3000 and a
        // slowly filling scene does not need a larger buffer every frame.
        instanceCapacity_ = std::max<std::size_t>(instances_.size() * 2, 1024);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_ * sizeof(Instance)),
                     nullptr, GL_STREAM_DRAW);
    } else {
        // Orphan last frame's storage so the driver need not wait for it.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_ * sizeof(Instance)),
                     nullptr, GL_STREAM_DRAW);
    }
    // One upload serves all three groups, so it must come before the shadow map as well as before
    // the main view.
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), instances_.data());
    // Binds its own program without clearing lit_, which works because no lit program has been
    // bound yet in this frame.
    if (shadowsOn_) drawShadowMap();

    // Set before useLit(), which picks the program by this count. Medium reads the map once, high
    // 9 times, and 0 removes the lookup.
    shadowTaps_ = !shadowsOn_ ? 0 : (quality_ == RenderQuality::High ? 9 : 1);
    const RenderSettings& settings = RenderSettings::of(runtime);
    // Depth 0..1 and texels 0..1 from the sun's clip space.
    const glm::mat4 toTexels = glm::translate(glm::mat4(1.0f), glm::vec3(0.5f)) *
                               glm::scale(glm::mat4(1.0f), glm::vec3(0.5f));
    // Uniforms belong to a program, so both the textured and the untextured variant get the
    // frame's values here. drawRange() can then switch between them and set just what differs per
    // batch.
    for (const bool textured : {false, true}) {
        const Program& lit = useLit(textured);
        glUniformMatrix4fv(uniform(lit, "uViewProjection"), 1, GL_FALSE,
                           glm::value_ptr(viewProjection));
        glUniform3fv(uniform(lit, "uEye"), 1, glm::value_ptr(eye_));
        glUniform3fv(uniform(lit, "uToLight"), 1, glm::value_ptr(toLight_));
        glUniform3fv(uniform(lit, "uLightColor"), 1, glm::value_ptr(lightColor_));
        glUniformMatrix4fv(uniform(lit, "uShadowMatrix"), 1, GL_FALSE,
                           glm::value_ptr(toTexels * lightViewProjection_));
        // One and a half shadow texels in metres: 70 / 1024 * 1.5 is about 0.10 at medium, 90 /
        // 2048 * 1.5 about 0.07 at high.
        glUniform1f(uniform(lit, "uShadowOffset"), shadowTexelMetres_ * 1.5f);
        glUniform1f(uniform(lit, "uShadowTexel"), 1.0f / static_cast<float>(shadow_.size()));
        glUniform3fv(uniform(lit, "uAmbient"), 1, glm::value_ptr(settings.ambientColor));
        glUniform2fv(uniform(lit, "uFog"), 1, glm::value_ptr(fog_));
        setSkyUniforms(lit);
        glUniform3fv(uniform(lit, "uSkyTint"), 1, glm::value_ptr(ambientTint(sky_.zenith)));
        glUniform3fv(uniform(lit, "uGroundTint"), 1, glm::value_ptr(ambientTint(sky_.ground)));
    }
    // Unit 1 matches uShadowMap in litProgram(). Unit 0 is made active again because drawRange()
    // binds surface textures without choosing a unit.
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadow_.texture());
    glActiveTexture(GL_TEXTURE0);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // The view matrix mirrors Z, so outward faces arrive clockwise.
    glFrontFace(GL_CW);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    // Primitive shapes have no baked shade.
    glVertexAttrib4f(kShadeAttribute, 1.0f, 1.0f, 1.0f, 1.0f);
    long sinceFlush = 0;
    for (std::size_t b = 0; b < opaqueBatches; ++b) {
        const Batch& batch = batches_[b];
        drawRange(batch.surface, batch.first, batch.count);
        // Counts triangles over all instances: 300 boxes of 36 indices are 3600, enough to flush
        // after that one batch.
        sinceFlush +=
            static_cast<long>(batch.surface.mesh->indexCount / 3) * static_cast<long>(batch.count);
        if (sinceFlush >= kTrianglesPerFlush) {
            glFlush();
            sinceFlush = 0;
        }
    }
    // After the solid scene, so only the pixels it left open pay for the sky.
    drawSky(viewProjection);

    // Has to follow the sky, which switches blending off.
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // See-through things are still hidden by solid ones but write no depth, so they cannot cut
    // holes in other blended things drawn later.
    glDepthMask(GL_FALSE);
    for (std::size_t b = opaqueBatches; b < blendBatches; ++b)
        drawRange(batches_[b].surface, batches_[b].first, batches_[b].count);
    glDepthMask(GL_TRUE);
    glDisable(GL_CULL_FACE);
}

// Writes to the program in use, so the one passed in must already be bound.
void GlScenePass::setSkyUniforms(const Program& program) const {
    glUniform3fv(uniform(program, "uZenith"), 1, glm::value_ptr(sky_.zenith));
    glUniform3fv(uniform(program, "uHorizon"), 1, glm::value_ptr(sky_.horizon));
    glUniform3fv(uniform(program, "uGround"), 1, glm::value_ptr(sky_.ground));
}

// Fills the background with one large triangle. It leaves depth writes and face culling on and
// blending off, which the blended batches after it build on.
void GlScenePass::drawSky(const glm::mat4& viewProjection) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    // Clouds need a named sky: none at low quality, one octave at medium and two at high.
    const int octaves =
        !hasSky_ || quality_ == RenderQuality::Low ? 0 : (quality_ == RenderQuality::High ? 2 : 1);
    const Program& sky = skyProgram(octaves);
    glUseProgram(sky.get());
    // The sky's program has replaced the lit one, so the next drawRange() must bind its own again.
    lit_ = nullptr;
    // The world directions through the full-screen triangle's corners, from the eye.
    const glm::mat4 inverse = glm::inverse(viewProjection);
    std::array<glm::vec3, 3> corners{};
    // Corners at 3 reach beyond the screen; the long edge passes through (1, 1), so one triangle
    // covers the whole square from -1 to 1 without a seam.
    const std::array<glm::vec2, 3> ndc{{{-1.0f, -1.0f}, {3.0f, -1.0f}, {-1.0f, 3.0f}}};
    for (std::size_t i = 0; i < corners.size(); ++i) {
        // Depth 1 lies on the far plane. Dividing by w gives the world position, and taking away
        // the eye leaves the direction; it is not normalised here, so it interpolates evenly over
        // the triangle.
        const glm::vec4 farPoint = inverse * glm::vec4(ndc[i], 1.0f, 1.0f);
        corners[i] = glm::vec3(farPoint) / farPoint.w - eye_;
    }
    glUniform3fv(uniform(sky, "uCornerRays"), 3, glm::value_ptr(corners[0]));
    glUniform1i(uniform(sky, "uOrthographic"), orthographic_ ? 1 : 0);
    glUniform3fv(uniform(sky, "uToSun"), 1, glm::value_ptr(toLight_));
    // Scenes without a sky of their own (menus, the garage) keep a plain backdrop.
    glUniform3fv(uniform(sky, "uSunColor"), 1,
                 glm::value_ptr(hasSky_ ? lightColor_ : glm::vec3(0.0f)));
    glUniform2fv(uniform(sky, "uCloudDrift"), 1, glm::value_ptr(cloudDrift_));
    setSkyUniforms(sky);
    glBindVertexArray(skyVao_.get());
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++drawCalls_;
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
}

// Points the mesh's per-instance attributes at one batch within the shared buffer. GL records the
// buffer bound at that moment in the bound vertex array, so both bindings must come before the
// pointer calls.
void GlScenePass::bindInstances(const GpuMesh& mesh, std::size_t first) {
    glBindVertexArray(mesh.vao.get());
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_.get());
    // No base instance in GLES 3.0: the attributes point at the batch instead.
    const std::size_t base = first * sizeof(Instance);
    constexpr auto stride = static_cast<GLsizei>(sizeof(Instance));
    // A matrix attribute is fed as four vec4 columns, 16 bytes apart: column 2 starts 32 bytes
    // into the model matrix and goes to location 5.
    for (GLuint column = 0; column < 4; ++column) {
        glVertexAttribPointer(
            3 + column, 4, GL_FLOAT, GL_FALSE, stride,
            offsetOf(base + offsetof(Instance, model) + column * sizeof(glm::vec4)));
    }
    glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, stride,
                          offsetOf(base + offsetof(Instance, color)));
    glVertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, stride,
                          offsetOf(base + offsetof(Instance, params)));
}

// Draws one batch with the lit program. It expects face culling to be on, texture unit 0 to be
// active and the frame's uniforms to be set already, as drawMeshes() arranges.
void GlScenePass::drawRange(const Surface& surface, std::size_t first, std::size_t count) {
    const GpuMesh& mesh = *surface.mesh;
    bindInstances(mesh, first);
    const ModelMaterial& m = surface.material ? *surface.material : shapeMaterial_;
    const Program& lit = useLit(surface.texture != 0);
    glUniform1f(uniform(lit, "uMetersPerRepeat"), surface.metersPerRepeat);
    glUniform4f(uniform(lit, "uSurface"), m.metallic, m.roughness, m.clearcoat, 0.0f);
    glUniform3fv(uniform(lit, "uEmissive"), 1, glm::value_ptr(m.emissive));
    if (surface.texture) glBindTexture(GL_TEXTURE_2D, surface.texture);
    // Thin parts show both faces. Culling comes back on right after the draw, so the next batch is
    // not affected.
    if (m.doubleSided) glDisable(GL_CULL_FACE);
    glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(count));
    if (m.doubleSided) glEnable(GL_CULL_FACE);
    ++drawCalls_;
}

// Works out the sun's direction and colour and, where shadows apply, the box the shadow map
// covers. The direction and colour are set even without shadows, since the lit and sky shaders use
// them too.
void GlScenePass::aimShadows(Runtime& runtime, const glm::mat4& cameraWorld) {
    toLight_ = {0.3f, 0.9f, 0.3f};
    lightColor_ = glm::vec3(0.0f);
    if (const Light* light = findLight(runtime)) {
        // A light's forward points the way it shines, so the direction towards it is the opposite.
        toLight_ = -light->object().transform().forward();
        lightColor_ = light->color * light->intensity;
    }
    toLight_ = glm::normalize(toLight_);
    // The box and the texels that cover it; the low quality goes without.
    const bool high = quality_ == RenderQuality::High;
    const int size = high ? 2048 : 1024;
    const float halfExtent = high ? 45.0f : 35.0f;
    // Shadows need a perspective camera, a light that is not black and a sun above the horizon: a
    // y of 0.05 is just under 3 degrees up, below which shadows would stretch almost without end.
    shadowsOn_ = quality_ != RenderQuality::Low && !orthographic_ &&
                 glm::dot(lightColor_, lightColor_) > 0.0f && toLight_.y > 0.05f;
    if (!shadowsOn_) {
        // Reset so that nothing left from an earlier frame's shadow box reaches the culling or the
        // shaders.
        lightViewProjection_ = glm::mat4(1.0f);
        shadowTexelMetres_ = 0.0f;
        return;
    }
    // The scene's forward is the camera's +Z.
    const glm::vec3 forward(cameraWorld[2]);
    shadow_.resize(size);
    lightViewProjection_ = ShadowMap::fit(eye_, forward, toLight_, halfExtent, size);
    shadowTexelMetres_ = 2.0f * halfExtent / static_cast<float>(size);
}

// Draws the caster batches' depth as seen from the sun. It reads the instances drawMeshes() has
// just uploaded, so it cannot run before that upload.
void GlScenePass::drawShadowMap() {
    shadow_.begin();
    glUseProgram(depthProgram_.get());
    glUniformMatrix4fv(uniform(depthProgram_, "uLightViewProjection"), 1, GL_FALSE,
                       glm::value_ptr(lightViewProjection_));
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
    // Open shapes (planes, a car's thin panels) cast from either side.
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depth slightly away from the sun, more on steep slopes, so lit surfaces do
    // not shadow themselves through rounding.
    glPolygonOffset(1.5f, 2.0f);
    // The casters are the last casterBatches_ entries: with 50 batches and 12 casters the loop
    // runs from 38 to 49.
    for (std::size_t b = batches_.size() - casterBatches_; b < batches_.size(); ++b) {
        const Batch& batch = batches_[b];
        bindInstances(*batch.surface.mesh, batch.first);
        glDrawElementsInstanced(GL_TRIANGLES, batch.surface.mesh->indexCount, GL_UNSIGNED_INT,
                                nullptr, static_cast<GLsizei>(batch.count));
        ++drawCalls_;
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    shadow_.end();
}

// Builds ground patches, ribbons, soft particles and glowing particles into one vertex and index
// buffer, in that order. The index counts noted between them mark the ranges, each drawn with its
// own blend and depth settings.
void GlScenePass::drawBillboards(const glm::mat4& viewProjection, const glm::mat4& cameraWorld) {
    if (list_.lines.empty() && list_.particles.empty() && list_.shadows.empty()) return;
    billboards_.clear();
    // The shadow map shades the ground under cars; without it a soft patch stands in.
    if (!shadowsOn_) {
        for (const CarShadow& shadow : list_.shadows)
            appendGroundShadow(billboards_, shadow.centre, shadow.right, shadow.forward,
                               shadow.halfSize, shadow.darkness);
    }
    const std::size_t shadowIndices = billboards_.indices.size();
    for (const LineRenderer* line : list_.lines) {
        linePoints_ = line->worldPositions();
        appendRibbon(billboards_, linePoints_, line->width, line->color, eye_);
    }
    const std::size_t lineIndices = billboards_.indices.size();
    // The camera's own right and up axes span the particle quads, which turns them to face the
    // viewer.
    const glm::vec3 right(cameraWorld[0]);
    const glm::vec3 up(cameraWorld[1]);
    for (const ParticleSystem* system : list_.particles) {
        if (!system->additive)
            appendParticles(billboards_, system->particles(), right, up, system->settings.stretch);
    }
    const std::size_t softIndices = billboards_.indices.size();
    for (const ParticleSystem* system : list_.particles) {
        if (system->additive)
            appendParticles(billboards_, system->particles(), right, up, system->settings.stretch);
    }
    const std::size_t allIndices = billboards_.indices.size();
    // Still possible after the check at the top, for instance when the list holds nothing but car
    // shadows and the shadow map is already drawing them.
    if (allIndices == 0) return;

    glBindVertexArray(billboardVao_.get());
    glBindBuffer(GL_ARRAY_BUFFER, billboardVertices_.get());
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(billboards_.vertices.size() * sizeof(BillboardVertex)),
                 billboards_.vertices.data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(allIndices * sizeof(std::uint32_t)),
                 billboards_.indices.data(), GL_STREAM_DRAW);
    glUseProgram(billboardProgram_.get());
    glUniformMatrix4fv(uniform(billboardProgram_, "uViewProjection"), 1, GL_FALSE,
                       glm::value_ptr(viewProjection));
    glUniform3fv(uniform(billboardProgram_, "uEye"), 1, glm::value_ptr(eye_));
    glUniform3fv(uniform(billboardProgram_, "uFogColor"), 1, glm::value_ptr(fogColor_));
    glUniform2fv(uniform(billboardProgram_, "uFog"), 1, glm::value_ptr(fog_));
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Draws one stretch of the index buffer. GL wants the start in bytes, so index 600 becomes
    // 2400; an empty stretch is skipped and does not count as a draw call.
    const auto range = [&](std::size_t from, std::size_t to, bool round) {
        if (to <= from) return;
        glUniform1i(uniform(billboardProgram_, "uRound"), round ? 1 : 0);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(to - from), GL_UNSIGNED_INT,
                       offsetOf(from * sizeof(std::uint32_t)));
        ++drawCalls_;
    };
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    range(0, shadowIndices, true);
    // Ribbons write depth, unlike the patches and particles, so particles drawn afterwards are
    // hidden where a ribbon is in front.
    glDepthMask(GL_TRUE);
    range(shadowIndices, lineIndices, false);
    glDepthMask(GL_FALSE);
    range(lineIndices, softIndices, true);
    // Glowing particles add their light to the picture. Sums come out the same in any order, so
    // they need no sorting among themselves.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    glUniform1i(uniform(billboardProgram_, "uHotCore"), 1);
    range(softIndices, allIndices, true);
    // Set back because the program keeps the value, and the next frame's patches and soft
    // particles would otherwise be drawn with it on.
    glUniform1i(uniform(billboardProgram_, "uHotCore"), 0);
    glDepthMask(GL_TRUE);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

}  // namespace engine::gl
