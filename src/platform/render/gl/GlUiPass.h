// The UI half of a frame: the canvas draw list as rounded quads and text, letterboxed into the
// window by the canvas scaler, clipped for scroll views. Needs a current GL 3.3 core context.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/gl/GlHandles.h"
#include "platform/ui/Rect.h"
#include "platform/ui/Text.h"

namespace engine {
class Runtime;
class TextRasterizer;
struct UiDrawItem;
}  // namespace engine

namespace engine::gl {

// Where a text block of `size` pixels sits inside `box` for an alignment (GL pixels, y up).
Rect alignText(const Rect& box, glm::vec2 size, TextAlignment alignment);

class GlUiPass {
public:
    static constexpr std::uint64_t kTextKeepFrames = 120;  // unused text textures go after this

    explicit GlUiPass(TextRasterizer& text);
    GlUiPass(const GlUiPass&) = delete;
    GlUiPass& operator=(const GlUiPass&) = delete;

    // Draws over whatever the bound framebuffer of `window` pixels holds.
    void draw(Runtime& runtime, glm::ivec2 window);
    int drawCalls() const { return drawCalls_; }

private:
    struct TextTexture {
        Texture texture;
        glm::ivec2 size{0};
        std::uint64_t lastUsed = 0;
    };
    struct TextKeyLess {
        using is_transparent = void;
        template <class A, class B>
        bool operator()(const A& a, const B& b) const {
            return std::pair<std::string_view, int>(a.first, a.second) <
                   std::pair<std::string_view, int>(b.first, b.second);
        }
    };

    void drawQuad(const UiDrawItem& item, const Rect& rect, float scale);
    void drawText(const UiDrawItem& item, const Rect& rect, float scale);
    const TextTexture* textTexture(std::string_view text, int pixelSize);
    const Texture* spriteTexture(const std::string& name);
    void evictOldTexts();

    // One program per kind of quad: colour, picture, text.
    struct QuadProgram {
        Program program;
        GLint uRect = -1, uUv = -1, uViewport = -1, uColor = -1, uRadius = -1;
    };
    enum class Mode { Colour = 0, Picture = 1, Text = 2 };
    const QuadProgram& use(Mode mode);

    TextRasterizer& text_;
    std::array<QuadProgram, 3> programs_;
    const QuadProgram* current_ = nullptr;
    glm::vec2 viewport_{0.0f};
    VertexArray vao_;
    Buffer corners_;
    std::map<std::pair<std::string, int>, TextTexture, TextKeyLess> texts_;
    std::map<std::string, Texture, std::less<>> sprites_;
    std::vector<std::pair<const TextTexture*, float>> lines_;  // of the text being drawn
    std::uint64_t frame_ = 0;
    int drawCalls_ = 0;
};

}  // namespace engine::gl
