// A TrueType font read once into memory: line metrics, glyph advances, kerning and antialiased
// glyph coverage at a pixel size. Checked before use, so a broken file is refused, not read past.
#pragma once

#include <stb_truetype.h>

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace engine {

class FontFace {
public:
    // Pixels are per em, as a font's point size at 72 dpi.
    struct LineMetrics {
        int ascent = 0;  // baseline below the line's top
        int height = 0;  // ascent plus descent
    };
    // Ink of a glyph in pixels, relative to its origin on the baseline, y down.
    struct Box {
        int x0 = 0;
        int y0 = 0;
        int x1 = 0;
        int y1 = 0;
        int width() const { return x1 - x0; }
        int height() const { return y1 - y0; }
    };

    // The metrics and glyphs below may only be asked for once loaded().
    explicit FontFace(const std::filesystem::path& file);
    // The font info points into bytes_, so a face stays where it was made.
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    bool loaded() const { return error_.empty(); }
    // Why the font could not be used; empty when it loaded.
    const std::string& error() const { return error_; }

    float scale(int pixelSize) const;
    LineMetrics lineMetrics(int pixelSize) const;
    // 0 is the font's missing-glyph box.
    int glyph(char32_t codePoint) const;
    // In font units; times scale() for pixels.
    int advance(int glyph) const;
    int kerning(int left, int right) const;
    Box box(int glyph, float scale) const;
    // Writes the glyph's coverage into `out`, box(glyph, scale) in size, `stride` bytes a row.
    void rasterize(int glyph, float scale, std::span<std::uint8_t> out, int stride) const;

private:
    std::vector<unsigned char> bytes_;
    stbtt_fontinfo info_{};
    std::string error_;
};

}  // namespace engine
