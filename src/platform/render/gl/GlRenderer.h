// Draws a frame of the game: the active scene through the main camera, then the UI on top.
// The 3D part may be drawn at a fraction of the window's pixels and scaled up.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>

#include <glm/glm.hpp>

#include "platform/render/DynamicResolution.h"
#include "platform/render/RenderQuality.h"
#include "platform/render/gl/GlHandles.h"

namespace engine {
class Runtime;
class TextRasterizer;
}  // namespace engine

namespace engine::gl {
class GlScenePass;
class GlUiPass;
}  // namespace engine::gl

namespace engine {

class GlRenderer {
public:
    struct Options {
        // 0.25..1 of the window's pixels for the 3D view; nothing: the quality level's own.
        std::optional<float> renderScale;
        std::filesystem::path assetDirectory;
        RenderQuality quality = RenderQuality::Medium;
        // Lowers the 3D view's share when frames run over their time; off with a fixed scale.
        bool dynamicResolution = true;
        double frameBudgetSeconds = 1.0 / 60.0;
    };

    // Needs a current GL 3.3 core context; throws when the shaders do not build.
    explicit GlRenderer(Options options);
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    void draw(Runtime& runtime, glm::ivec2 drawableSize);
    // The last drawn frame of the default framebuffer, before the swap.
    bool savePng(const std::filesystem::path& file, glm::ivec2 drawableSize) const;

    // The share of the window's pixels the 3D view is drawn at: the fixed one asked for, else
    // the quality level's, lowered while frames run slow. Pixels are what a software rasteriser
    // pays for, so the lower levels draw fewer and scale them up; the UI keeps every pixel.
    float renderScale() const;
    static float renderScaleOf(RenderQuality quality);
    // What each level costs and gives up:
    //  - Low: the 3D view at 0.75 of the window's pixels, no shadow map (a soft patch under each
    //  car instead), the plain gradient sky without
    //    clouds, and a plain highlight instead of the physical one: for slow machines.
    //  - Medium (default): the 3D view at 0.85 of the window's pixels, a 1024-texel shadow map
    //    over a 70 m box ahead of the camera, read with one filtered tap; one octave of clouds;
    //    physical highlights, lacquer and sky reflections.
    //  - High: a 2048-texel shadow map over a 90 m box with 9 taps (softer, further); two
    //    octaves of clouds.
    // Takes effect from the next frame.
    void setQuality(RenderQuality quality);
    // The time the last frame took, game and drawing, for the dynamic resolution.
    void frameTook(double seconds);
    RenderQuality quality() const { return options_.quality; }
    int drawCalls() const;

private:
    void resizeTarget(glm::ivec2 size);

    Options options_;
    DynamicResolution dynamic_;
    std::unique_ptr<TextRasterizer> text_;
    std::unique_ptr<gl::GlScenePass> scene_;
    std::unique_ptr<gl::GlUiPass> ui_;
    gl::Framebuffer target_;
    gl::Renderbuffer targetColor_;
    gl::Renderbuffer targetDepth_;
    glm::ivec2 targetSize_{0};
};

}  // namespace engine
