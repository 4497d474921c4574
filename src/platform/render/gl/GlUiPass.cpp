/*
 * Turns the canvas draw list into quads, with one draw call per visible quad or line of text. The
 * constructor builds a program per kind of quad and one shared unit square; draw sets the GL
 * state, walks the items in list order and hands each to drawQuad or drawText, which pick their
 * program through use. Depth testing is off, so list order is painting order. Pictures and text
 * lines become textures at first need and are kept between frames; the frame number stamped on a
 * text texture decides when it is dropped.
 */
#include "platform/render/gl/GlUiPass.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/render/gl/Shaders.h"
#include "platform/render/gl/SpritePictures.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/TextRasterizer.h"
#include "platform/ui/UiDrawList.h"

namespace engine::gl {
namespace {}  // namespace

// Reads the alignment's number as a cell of a 3 by 3 grid, so the enumerators must stay in row
// order from upper left to lower right. With y up, a block 20 high in a box 100 high at y 0 lands
// at 80, 40 or 0 for the three rows. A block larger than its box is not clamped and sticks out.
Rect alignText(const Rect& box, glm::vec2 size, TextAlignment alignment) {
    const int a = static_cast<int>(alignment);
    const int column = a % 3;  // left, centre, right
    const int row = a / 3;     // upper, middle, lower
    float x = box.x;
    if (column == 1) x = box.x + (box.width - size.x) * 0.5f;
    if (column == 2) x = box.x + box.width - size.x;
    float y = box.y + box.height - size.y;
    if (row == 1) y = box.y + (box.height - size.y) * 0.5f;
    if (row == 2) y = box.y;
    // Whole pixels keep glyphs sharp.
    return {std::round(x), std::round(y), size.x, size.y};
}

GlUiPass::GlUiPass(TextRasterizer& text) : text_(text) {
    for (std::size_t mode = 0; mode < programs_.size(); ++mode) {
        QuadProgram& p = programs_[mode];
        // The loop index becomes UI_MODE in the shader, so the order of programs_ has to match the
        // values of Mode.
        p.program = makeProgram(shaders::kUiVertex, "#define UI_MODE " + std::to_string(mode) +
                                                        "\n" + shaders::kUiFragment);
        const GLuint id = p.program.get();
        p.uRect = glGetUniformLocation(id, "uRect");
        p.uUv = glGetUniformLocation(id, "uUv");
        p.uViewport = glGetUniformLocation(id, "uViewport");
        p.uColor = glGetUniformLocation(id, "uColor");
        p.uRadius = glGetUniformLocation(id, "uRadius");
        // glUniform acts on the program in use, so each is bound before its sampler is set to
        // texture unit 0.
        glUseProgram(id);
        glUniform1i(glGetUniformLocation(id, "uTexture"), 0);
    }
    glUseProgram(0);
    vao_ = makeVertexArray();
    corners_ = makeBuffer();
    // The corners run round the unit square, the order in which a triangle fan fills it with four
    // vertices.
    const std::array<float, 8> corners{0, 0, 1, 0, 1, 1, 0, 1};
    glBindVertexArray(vao_.get());
    glBindBuffer(GL_ARRAY_BUFFER, corners_.get());
    glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    // The pointer call records the buffer bound to GL_ARRAY_BUFFER in the vertex array, so both
    // must be bound by now.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glBindVertexArray(0);
}

void GlUiPass::draw(Runtime& runtime, glm::ivec2 window) {
    ++frame_;
    drawCalls_ = 0;
    const std::vector<UiDrawItem> items = buildUiDrawList(runtime);
    CanvasScaler scaler;
    scaler.window = glm::vec2(window);
    const float scale = scaler.scale();

    glViewport(0, 0, window.x, window.y);
    // Depth test and culling stay off when draw returns; only depth writes and the blend function
    // are set again at the end.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    // Straight alpha for colour, and the destination alpha stays opaque for screenshots.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    viewport_ = glm::vec2(window);
    // The loop below binds programs without going through use, so the remembered one is forgotten;
    // a stale match would skip a needed bind.
    current_ = nullptr;
    for (const QuadProgram& p : programs_) {
        glUseProgram(p.program.get());
        glUniform2f(p.uViewport, viewport_.x, viewport_.y);
    }
    glBindVertexArray(vao_.get());
    glActiveTexture(GL_TEXTURE0);
    bool scissor = false;
    for (const UiDrawItem& item : items) {
        if (item.clip) {
            const Rect c = scaler.toWindowGl(*item.clip);
            // The box grows outwards to whole pixels: x 10.4 and width 20.3 give x0 10 and right
            // edge 31, so width 21. Negative sizes are a GL error, hence the clamp to 0.
            const int x0 = static_cast<int>(std::floor(c.x));
            const int y0 = static_cast<int>(std::floor(c.y));
            glEnable(GL_SCISSOR_TEST);
            glScissor(x0, y0, std::max(0, static_cast<int>(std::ceil(c.x + c.width)) - x0),
                      std::max(0, static_cast<int>(std::ceil(c.y + c.height)) - y0));
            scissor = true;
        } else if (scissor) {
            glDisable(GL_SCISSOR_TEST);
            scissor = false;
        }
        const Rect rect = scaler.toWindowGl(item.rect);
        if (item.kind == UiDrawItem::Kind::Text) {
            drawText(item, rect, scale);
        } else {
            drawQuad(item, rect, scale);
        }
    }
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
    glUseProgram(0);
    // glClear leaves the depth buffer alone while depth writes are off, so they must be on again
    // before a later clear.
    glDepthMask(GL_TRUE);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Runs after the last item, because lines_ holds pointers into texts_ while a text is drawn.
    evictOldTexts();
}

// Binds a program only when it differs from the last one. The pointer comparison works because
// programs_ is a fixed array whose entries don't move.
const GlUiPass::QuadProgram& GlUiPass::use(Mode mode) {
    const QuadProgram& p = programs_[static_cast<std::size_t>(mode)];
    if (current_ != &p) {
        glUseProgram(p.program.get());
        current_ = &p;
    }
    return p;
}

void GlUiPass::drawQuad(const UiDrawItem& item, const Rect& rect, float scale) {
    if (item.color.a <= 0.0f || rect.width <= 0.0f || rect.height <= 0.0f) return;
    // A name that yields no picture falls back to a plain coloured quad.
    const Texture* sprite = item.sprite.empty() ? nullptr : spriteTexture(item.sprite);
    const QuadProgram& p = use(sprite ? Mode::Picture : Mode::Colour);
    glUniform4f(p.uRect, rect.x, rect.y, rect.width, rect.height);
    glUniform4f(p.uUv, item.uv.x, item.uv.y, item.uv.width, item.uv.height);
    glUniform4f(p.uColor, item.color.r, item.color.g, item.color.b, item.color.a);
    // The radius scales with the window and stops at half the shorter side: 16 on a 100 by 20 quad
    // becomes 10, which makes round ends.
    const float radius =
        std::min(item.cornerRadius * scale, std::min(rect.width, rect.height) * 0.5f);
    glUniform1f(p.uRadius, std::max(0.0f, radius));
    if (sprite) glBindTexture(GL_TEXTURE_2D, sprite->get());
    glDrawArrays(GL_TRIANGLE_FAN, 0, 4);
    ++drawCalls_;
}

// Works in two passes: the first fetches each line's texture and measures the whole block, the
// second places the lines, since alignment needs the block's full size.
void GlUiPass::drawText(const UiDrawItem& item, const Rect& rect, float scale) {
    if (item.text.empty() || item.color.a <= 0.0f || !text_.ok()) return;
    // Rasterised at the window's size of the text, so it is sharp at any window size.
    const int pixelSize =
        std::clamp(static_cast<int>(std::lround(static_cast<float>(item.fontSize) * scale)), 4,
                   TextRasterizer::kMaxPixelSize);
    // One texture per line; the block of lines is aligned as a whole, each line within it.
    lines_.clear();
    glm::vec2 block{0.0f};
    std::string_view rest = item.text;
    while (true) {
        const std::size_t end = rest.find('\n');
        const std::string_view line = rest.substr(0, end);
        const TextTexture* texture = line.empty() ? nullptr : textTexture(line, pixelSize);
        // An empty line has no texture but still takes up height, 23.4 pixels at size 20. A
        // trailing newline therefore adds one blank line to the block.
        const float height =
            texture ? static_cast<float>(texture->size.y) : static_cast<float>(pixelSize) * 1.17f;
        // The stored pointer survives later insertions into texts_, as a std::map doesn't move its
        // entries.
        lines_.push_back({texture, height});
        if (texture) block.x = std::max(block.x, static_cast<float>(texture->size.x));
        block.y += height;
        if (end == std::string_view::npos) break;
        rest.remove_prefix(end + 1);
    }
    const Rect placed = alignText(rect, block, item.alignment);
    const int column = static_cast<int>(item.alignment) % 3;
    const QuadProgram& p = use(Mode::Text);
    glUniform4f(p.uUv, 0.0f, 0.0f, 1.0f, 1.0f);
    glUniform4f(p.uColor, item.color.r, item.color.g, item.color.b, item.color.a);
    float top = placed.y + placed.height;
    for (const auto& [texture, height] : lines_) {
        // Lines go from the block's top edge downwards, and y points up, so the height comes off
        // before drawing.
        top -= height;
        if (!texture) continue;
        const auto width = static_cast<float>(texture->size.x);
        float x = placed.x;
        if (column == 1) x = std::round(placed.x + (placed.width - width) * 0.5f);
        if (column == 2) x = placed.x + placed.width - width;
        glUniform4f(p.uRect, x, top, width, height);
        glBindTexture(GL_TEXTURE_2D, texture->texture.get());
        glDrawArrays(GL_TRIANGLE_FAN, 0, 4);
        ++drawCalls_;
    }
}

const GlUiPass::TextTexture* GlUiPass::textTexture(std::string_view text, int pixelSize) {
    // The transparent comparison lets a view be looked up directly; a std::string is built only
    // when a new entry is stored.
    auto found = texts_.find(std::pair<std::string_view, int>(text, pixelSize));
    if (found == texts_.end()) {
        const TextRasterizer::Bitmap& bitmap = text_.render(text, pixelSize);
        // An empty bitmap is not remembered, so the same text is rendered again at the next
        // request.
        if (bitmap.width <= 0 || bitmap.height <= 0) return nullptr;
        TextTexture made;
        made.size = {bitmap.width, bitmap.height};
        made.texture =
            makeRgbaTexture(bitmap.width, bitmap.height, bitmap.rgba.data(), false, false);
        found =
            texts_
                .emplace(std::pair<std::string, int>(std::string(text), pixelSize), std::move(made))
                .first;
        // Bitmaps live on in the rasterizer's cache; the texture is all we need now.
        if (text_.cachedCount() > TextRasterizer::kMaxCached / 2) text_.clear();
    }
    // Hits and new entries are both stamped, which keeps a text alive as long as it is drawn.
    found->second.lastUsed = frame_;
    return &found->second;
}

const Texture* GlUiPass::spriteTexture(const std::string& name) {
    auto found = sprites_.find(name);
    if (found == sprites_.end()) {
        Texture texture;
        if (const auto picture = makeSprite(name, &text_))
            texture =
                makeRgbaTexture(picture->width, picture->height, picture->rgba.data(), false, true);
        // Unknown names are remembered as nothing, so they are looked for once.
        found = sprites_.emplace(name, std::move(texture)).first;
    }
    // An empty handle marks a name without a picture and is returned as null. Nothing here evicts
    // sprites, so they last as long as the pass.
    return found->second ? &found->second : nullptr;
}

void GlUiPass::evictOldTexts() {
    // Sweeps on every 30th frame only, so a texture can outlive kTextKeepFrames a little: last
    // used in frame 100, it stays at 210 (age 110) and goes at 240 (age 140).
    if (frame_ % 30 != 0) return;
    std::erase_if(texts_, [this](const auto& entry) {
        return frame_ - entry.second.lastUsed > kTextKeepFrames;
    });
}

}  // namespace engine::gl
