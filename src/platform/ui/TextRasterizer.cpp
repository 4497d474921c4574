/*
 * Lays out a line of UTF-8 text glyph by glyph, paints the glyphs' coverage into one bitmap and
 * keeps that by text and size. render() and measure() share layOut() and the size clamp, so a
 * measured size equals that of the rendered bitmap. The constructor settles whether the font
 * loaded, and both methods test `ok_` before laying out, since an unloaded face must not be asked
 * for metrics.
 */
#include "platform/ui/TextRasterizer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/ui/FontFace.h"
#include "platform/ui/Utf8.h"

namespace engine {

namespace {

int clampedSize(int pixelSize) {
    return std::clamp(pixelSize, 1, TextRasterizer::kMaxPixelSize);
}

// Tabs, line breaks and other controls would only show as missing-glyph boxes.
bool isControl(char32_t code) {
    return code < 0x20 || (code >= 0x7F && code < 0xA0);
}

}  // namespace

// Where each glyph goes in the bitmap: whole-pixel origins keep stems sharp, and the bitmap
// grows to hold ink that reaches past the line (a low descender, a left overhang).
struct TextRasterizer::Line {
    struct Glyph {
        int index = 0;
        FontFace::Box ink;
        int x = 0;  // ink's left column in the bitmap
        int y = 0;  // ink's top row in the bitmap
    };
    std::vector<Glyph> glyphs;
    float scale = 0.0f;
    int width = 0;
    int height = 0;
};

// `face_` is declared before `ok_` in the class, so it is built by the time `ok_` reads it;
// swapping the two members would break this.
TextRasterizer::TextRasterizer(std::filesystem::path fontFile)
    : face_(std::make_unique<const FontFace>(fontFile)), ok_(face_->loaded()) {
    if (!ok_) StderrSink().write(LogLevel::Warning, "text: " + face_->error());
}

// Defined here because unique_ptr needs the complete FontFace to delete it, and the header only
// declares that class.
TextRasterizer::~TextRasterizer() = default;

const std::string& TextRasterizer::error() const {
    return face_->error();
}

TextRasterizer::Line TextRasterizer::layOut(std::string_view utf8, int pixelSize) const {
    const FontFace& face = *face_;
    const FontFace::LineMetrics metrics = face.lineMetrics(pixelSize);
    Line line;
    line.scale = face.scale(pixelSize);

    // Pen positions from the line's origin; advances round to whole pixels as hinted text does.
    float pen = 0.0f;
    int previous = -1;
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = metrics.height;
    for (std::size_t pos = 0; pos < utf8.size(); pos += utf8::sequenceLength(utf8, pos)) {
        const char32_t code = utf8::decode(utf8, pos);
        // A skipped control moves neither the pen nor `previous`, so "A\tV" is laid out and kerned
        // as "AV".
        if (isControl(code)) continue;
        const int index = face.glyph(code);
        if (previous >= 0) pen += static_cast<float>(face.kerning(previous, index)) * line.scale;
        const int origin = static_cast<int>(std::floor(pen));
        const FontFace::Box ink = face.box(index, line.scale);
        if (ink.width() > 0 && ink.height() > 0) {
            // ink.y0 is negative above the baseline: ascent 15 and y0 -11 put the ink's top at row
            // 4.
            line.glyphs.push_back({index, ink, origin + ink.x0, metrics.ascent + ink.y0});
            left = std::min(left, origin + ink.x0);
            right = std::max(right, origin + ink.x1);
            top = std::min(top, metrics.ascent + ink.y0);
            bottom = std::max(bottom, metrics.ascent + ink.y1);
        }
        pen += std::round(static_cast<float>(face.advance(index)) * line.scale);
        previous = index;
    }
    // Trailing spaces have no ink but still widen the line through the pen.
    right = std::max(right, static_cast<int>(std::floor(pen)));
    // `left` and `top` are at most 0, and subtracting them moves the outermost ink to column or
    // row 0. With left -2 and right 30, ink at -2 lands in column 0 and the width is 32.
    for (Line::Glyph& glyph : line.glyphs) {
        glyph.x -= left;
        glyph.y -= top;
    }
    line.width = right - left;
    line.height = bottom - top;
    return line;
}

const TextRasterizer::Bitmap& TextRasterizer::render(std::string_view utf8, int pixelSize) {
    // Clamping before the lookup lets sizes 400 and 900 share one entry.
    std::pair<std::string, int> key{std::string(utf8), clampedSize(pixelSize)};
    if (const auto found = cache_.find(key); found != cache_.end()) return found->second;
    if (cache_.size() >= kMaxCached) cache_.clear();
    // The entry exists from here on, so the early returns below cache an empty result too and the
    // next call finds it.
    Bitmap& bitmap = cache_[key];
    if (!ok_) return bitmap;

    const Line line = layOut(key.first, key.second);
    bitmap.width = line.width;
    bitmap.height = line.height;
    // A line without width, such as empty text, keeps its line height while `rgba` stays empty.
    if (line.width == 0) return bitmap;

    // Coverage first, then white RGBA; glyphs that kern into each other keep the stronger ink.
    const auto columns = static_cast<std::size_t>(line.width);
    std::vector<std::uint8_t> alpha(columns * static_cast<std::size_t>(line.height), 0);
    std::vector<std::uint8_t> glyphCoverage;
    for (const Line::Glyph& glyph : line.glyphs) {
        const int width = glyph.ink.width();
        glyphCoverage.assign(static_cast<std::size_t>(width * glyph.ink.height()), 0);
        face_->rasterize(glyph.index, line.scale, glyphCoverage, width);
        for (int y = 0; y < glyph.ink.height(); ++y) {
            const auto row = static_cast<std::size_t>(glyph.y + y) * columns;
            for (int x = 0; x < width; ++x) {
                // layOut() sized the line around each glyph's ink box, which keeps this index
                // inside `alpha`.
                std::uint8_t& out = alpha[row + static_cast<std::size_t>(glyph.x + x)];
                out = std::max(out, glyphCoverage[static_cast<std::size_t>(y * width + x)]);
            }
        }
    }
    bitmap.rgba.resize(alpha.size() * 4);
    for (std::size_t i = 0; i < alpha.size(); ++i) {
        bitmap.rgba[i * 4] = 255;
        bitmap.rgba[i * 4 + 1] = 255;
        bitmap.rgba[i * 4 + 2] = 255;
        bitmap.rgba[i * 4 + 3] = alpha[i];
    }
    return bitmap;
}

// Lays the text out afresh on each call; the cache is neither read nor filled.
glm::ivec2 TextRasterizer::measure(std::string_view utf8, int pixelSize) {
    if (!ok_) return {0, 0};
    const Line line = layOut(utf8, clampedSize(pixelSize));
    return {line.width, line.height};
}

}  // namespace engine
