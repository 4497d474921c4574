/*
 * Picks the share of the window the 3D view is drawn at, draws the scene at that size, stretches
 * it over the window and lays the UI on top at full size. A full-size scene goes straight to the
 * default framebuffer; a smaller one goes through an offscreen target that is rebuilt when its
 * size changes. A fixed scale from the options wins over the quality level's own, and frame times
 * steer the scale just when no fixed one is set. Saving a picture reads the default framebuffer
 * back, so it has to come after the drawing.
 */
#include "platform/render/gl/GlRenderer.h"

#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/render/gl/GlScenePass.h"
#include "platform/render/gl/GlUiPass.h"
#include "platform/ui/TextRasterizer.h"

namespace engine {

GlRenderer::GlRenderer(Options options)
    : options_(std::move(options)), dynamic_(options_.frameBudgetSeconds) {
    // A fixed scale is pulled into range once here, so 0.1 becomes 0.25 and renderScale() can
    // return it unchecked.
    if (options_.renderScale) options_.renderScale = std::clamp(*options_.renderScale, 0.25f, 1.0f);
    dynamic_.reset(renderScaleOf(options_.quality));
    // Built before the two passes, since both are handed this rasterizer. It is also declared
    // before them, so it is destroyed after them.
    text_ = std::make_unique<TextRasterizer>();
    scene_ = std::make_unique<gl::GlScenePass>(text_.get(), options_.assetDirectory);
    ui_ = std::make_unique<gl::GlUiPass>(*text_);
}

// Defaulted here and not in the header, where the pass and rasterizer types are just forward
// declared and unique_ptr could not delete them.
GlRenderer::~GlRenderer() = default;

float GlRenderer::renderScaleOf(RenderQuality quality) {
    switch (quality) {
        case RenderQuality::Low:
            return 0.75f;
        case RenderQuality::Medium:
            return 0.85f;
        case RenderQuality::High:
            return 1.0f;
    }
    return 1.0f;
}

float GlRenderer::renderScale() const {
    if (options_.renderScale) return *options_.renderScale;
    const float own = renderScaleOf(options_.quality);
    return options_.dynamicResolution ? dynamic_.scale(own) : own;
}

void GlRenderer::setQuality(RenderQuality quality) {
    // Setting the same level again must not reset the scale that dynamic resolution has settled
    // on.
    if (quality == options_.quality) return;
    options_.quality = quality;
    dynamic_.reset(renderScaleOf(quality));
}

void GlRenderer::frameTook(double seconds) {
    if (!options_.renderScale && options_.dynamicResolution)
        dynamic_.afterFrame(seconds, renderScaleOf(options_.quality));
}

int GlRenderer::drawCalls() const {
    return scene_->drawCalls() + ui_->drawCalls();
}

void GlRenderer::resizeTarget(glm::ivec2 size) {
    // The first call finds target_ empty and builds it. Later calls reuse the storage until the
    // size changes, which a moving dynamic scale can also cause.
    if (size == targetSize_ && target_) return;
    targetSize_ = size;
    GLuint ids[3] = {0, 0, 0};
    glGenFramebuffers(1, &ids[0]);
    glGenRenderbuffers(2, &ids[1]);
    target_ = gl::Framebuffer(ids[0]);
    targetColor_ = gl::Renderbuffer(ids[1]);
    targetDepth_ = gl::Renderbuffer(ids[2]);
    glBindRenderbuffer(GL_RENDERBUFFER, targetColor_.get());
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.x, size.y);
    glBindRenderbuffer(GL_RENDERBUFFER, targetDepth_.get());
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.x, size.y);
    glBindFramebuffer(GL_FRAMEBUFFER, target_.get());
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                              targetColor_.get());
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER,
                              targetDepth_.get());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void GlRenderer::draw(Runtime& runtime, glm::ivec2 drawableSize) {
    if (drawableSize.x <= 0 || drawableSize.y <= 0) return;
    // The scale applies to each side: 0.75 on a 1920 by 1080 window gives 1440 by 810, about 56
    // percent of the pixels. The lower bound of 1 keeps a tiny window from rounding to an empty
    // target.
    if (const float scale = renderScale(); scale < 0.999f) {
        const glm::ivec2 small =
            glm::max(glm::ivec2(glm::round(glm::vec2(drawableSize) * scale)), glm::ivec2(1));
        resizeTarget(small);
        glBindFramebuffer(GL_FRAMEBUFFER, target_.get());
        scene_->draw(runtime, small, options_.quality);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, target_.get());
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        // Colour alone is copied, as GL allows linear filtering for colour but not for depth.
        glBlitFramebuffer(0, 0, small.x, small.y, 0, 0, drawableSize.x, drawableSize.y,
                          GL_COLOR_BUFFER_BIT, GL_LINEAR);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        scene_->draw(runtime, drawableSize, options_.quality);
    }
    ui_->draw(runtime, drawableSize);
}

bool GlRenderer::savePng(const std::filesystem::path& file, glm::ivec2 drawableSize) const {
    if (drawableSize.x <= 0 || drawableSize.y <= 0) return false;
    const auto w = static_cast<std::size_t>(drawableSize.x);
    const auto h = static_cast<std::size_t>(drawableSize.y);
    std::vector<unsigned char> pixels(w * h * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, drawableSize.x, drawableSize.y, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    if (glGetError() != GL_NO_ERROR) return false;
    // GL rows go bottom first, PNG rows top first; the picture is opaque.
    std::vector<unsigned char> flipped(w * h * 3);
    for (std::size_t y = 0; y < h; ++y) {
        // With h = 3, picture row 0 is read from GL row 2 and row 2 from GL row 0. The source
        // steps 4 bytes a pixel and the target 3, which drops alpha.
        const unsigned char* src = &pixels[(h - 1 - y) * w * 4];
        unsigned char* dst = &flipped[y * w * 3];
        for (std::size_t x = 0; x < w; ++x) {
            dst[x * 3 + 0] = src[x * 4 + 0];
            dst[x * 3 + 1] = src[x * 4 + 1];
            dst[x * 3 + 2] = src[x * 4 + 2];
        }
    }
    return stbi_write_png(file.string().c_str(), drawableSize.x, drawableSize.y, 3, flipped.data(),
                          drawableSize.x * 3) != 0;
}

}  // namespace engine
