// Turns UI text (UTF-8, one line) into RGBA bitmaps: white glyphs, antialiased coverage in alpha,
// kerned, cached by text and size. Needs no window or GPU, so every build and test can use it.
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

class FontFace;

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

    // False when the font could not be loaded (logged once, see error()); render() then gives
    // empty bitmaps and measure() zero.
    bool ok() const { return ok_; }
    const std::string& error() const;
    // Cached by (text, size). The reference stays valid until the next render() or clear():
    // a cache grown past kMaxCached is dropped whole before a new text is added.
    const Bitmap& render(std::string_view utf8, int pixelSize);
    // Width and line height in pixels, without rasterising.
    glm::ivec2 measure(std::string_view utf8, int pixelSize);
    // Drops every cached bitmap (texts change often: timers, cash).
    void clear() { cache_.clear(); }
    std::size_t cachedCount() const { return cache_.size(); }

private:
    struct Line;
    Line layOut(std::string_view utf8, int pixelSize) const;

    std::unique_ptr<const FontFace> face_;
    std::map<std::pair<std::string, int>, Bitmap> cache_;
    bool ok_ = false;
};

}  // namespace engine
