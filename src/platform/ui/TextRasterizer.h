// Turns UI text into RGBA bitmaps (white glyphs, coverage in alpha) with SDL2_ttf, cached by
// text and size. Needs no window: TTF_Init is done on first use.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

inline constexpr const char* kDefaultFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

class TextRasterizer {
public:
    static constexpr std::size_t kMaxCached = 1024;
    static constexpr int kMaxPixelSize = 400;

    struct Bitmap {
        int width = 0;
        int height = 0;
        std::vector<std::uint8_t> rgba;  // rows top first, width * height * 4 bytes
    };

    explicit TextRasterizer(std::filesystem::path fontFile = kDefaultFont);
    ~TextRasterizer();
    TextRasterizer(const TextRasterizer&) = delete;
    TextRasterizer& operator=(const TextRasterizer&) = delete;

    // False when SDL2_ttf or the font could not be loaded; render() then gives empty bitmaps.
    bool ok() const { return ok_; }
    // Cached by (text, size). The reference stays valid until the next render() or clear():
    // a cache grown past kMaxCached is dropped whole before a new text is added.
    const Bitmap& render(std::string_view utf8, int pixelSize);
    // Width and line height in pixels, without rasterising.
    glm::ivec2 measure(std::string_view utf8, int pixelSize);
    // Drops every cached bitmap (texts change often: timers, cash).
    void clear() { cache_.clear(); }
    std::size_t cachedCount() const { return cache_.size(); }

private:
    struct Fonts;
    void* font(int pixelSize);

    std::filesystem::path fontFile_;
    std::unique_ptr<Fonts> fonts_;
    std::map<std::pair<std::string, int>, Bitmap> cache_;
    bool ok_ = false;
    bool ttfStarted_ = false;
};

}  // namespace engine
