// The browser build's text: the same DejaVu face, rasterised with stb_truetype (the desktop's
// SDL2_ttf has no browser build). Sizes mean what they mean to SDL2_ttf: the em in pixels.
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#include "platform/ui/TextRasterizer.h"
#include "platform/ui/Utf8.h"

namespace engine {
namespace {

// Zero and negative sizes become 1. render and measure both pass through here, so the same request
// gets the same size in each.
int clampedSize(int pixelSize) {
    return std::clamp(pixelSize, 1, TextRasterizer::kMaxPixelSize);
}

// Broken sequences read as U+FFFD so the text keeps its length.
std::vector<int> codePoints(std::string_view text) {
    std::vector<int> points;
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t length = utf8::sequenceLength(text, pos);
        const auto lead = static_cast<unsigned char>(text[pos]);
        int cp = 0xFFFD;
        if (length == 1 && lead < 0x80) {
            cp = lead;
        } else if (length > 1) {
            // The shift leaves just the lead byte's payload bits: 0x1F for two bytes, 0x0F for
            // three, 0x07 for four. For E2 82 AC the lead gives 2, then 0x82, then 0x20AC.
            cp = lead & (0x7F >> length);
            for (std::size_t i = 1; i < length; ++i)
                cp = (cp << 6) | (static_cast<unsigned char>(text[pos + i]) & 0x3F);
        }
        points.push_back(cp);
        pos += length;
    }
    return points;
}

}  // namespace

// The font info keeps pointers into the file's bytes instead of copying them, so the vector must
// live as long as the info and stay unchanged after stbtt_InitFont.
struct TextRasterizer::Fonts {
    std::vector<unsigned char> file;
    stbtt_fontinfo info{};
    float scale(int pixelSize) const {
        return stbtt_ScaleForMappingEmToPixels(&info, static_cast<float>(pixelSize));
    }
    // Ascent down to descent, as SDL2_ttf's font height.
    glm::ivec2 verticalMetrics(int pixelSize) const {
        // Returns the baseline's distance below the top in x and the full height in y. Descent is
        // negative, so subtracting it adds: 1850 and -480 units at scale 0.01 give 19 and 24.
        int ascent = 0;
        int descent = 0;
        int gap = 0;
        stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
        const float s = scale(pixelSize);
        return {static_cast<int>(std::ceil(static_cast<float>(ascent) * s)),
                static_cast<int>(std::ceil(static_cast<float>(ascent - descent) * s))};
    }
    // Each glyph's pen position from the left, and the whole advance.
    std::vector<float> penPositions(const std::vector<int>& points, int pixelSize,
                                    float& width) const {
        const float s = scale(pixelSize);
        std::vector<float> pens;
        float pen = 0.0f;
        for (std::size_t i = 0; i < points.size(); ++i) {
            pens.push_back(pen);
            int advance = 0;
            int bearing = 0;
            stbtt_GetCodepointHMetrics(&info, points[i], &advance, &bearing);
            pen += static_cast<float>(advance) * s;
            // Kerning belongs to a pair, so the last glyph adds its plain advance alone.
            if (i + 1 < points.size())
                pen += static_cast<float>(
                           stbtt_GetCodepointKernAdvance(&info, points[i], points[i + 1])) *
                       s;
        }
        width = pen;
        return pens;
    }
};

TextRasterizer::TextRasterizer(std::filesystem::path fontFile)
    : fontFile_(std::move(fontFile)), fonts_(std::make_unique<Fonts>()) {
    std::ifstream in(fontFile_, std::ios::binary);
    fonts_->file.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // An empty read, as from a missing file, stops here before stb_truetype looks at the bytes.
    ok_ = !fonts_->file.empty() &&
          stbtt_InitFont(&fonts_->info, fonts_->file.data(),
                         stbtt_GetFontOffsetForIndex(fonts_->file.data(), 0)) != 0;
}

// Defined here because unique_ptr can destroy Fonts only where the type is complete.
TextRasterizer::~TextRasterizer() = default;

// The size is ignored: one font info serves every size, and the scale is worked out per call.
void* TextRasterizer::font(int) {
    return ok_ ? &fonts_->info : nullptr;
}

const TextRasterizer::Bitmap& TextRasterizer::render(std::string_view utf8, int pixelSize) {
    std::pair<std::string, int> key{std::string(utf8), clampedSize(pixelSize)};
    if (const auto found = cache_.find(key); found != cache_.end()) return found->second;
    // A full cache is emptied whole, which ends the life of every reference render returned
    // before.
    if (cache_.size() >= kMaxCached) cache_.clear();
    // The entry goes in before the early returns, so a failed font or empty text is cached too.
    // Empty text gets a height but no pixels.
    Bitmap& bitmap = cache_[key];
    if (!ok_) return bitmap;
    const int size = key.second;
    const glm::ivec2 metrics = fonts_->verticalMetrics(size);
    bitmap.height = metrics.y;
    if (key.first.empty()) return bitmap;

    const std::vector<int> points = codePoints(key.first);
    float advance = 0.0f;
    const std::vector<float> pens = fonts_->penPositions(points, size, advance);
    bitmap.width = std::max(1, static_cast<int>(std::ceil(advance)));
    std::vector<std::uint8_t> coverage(static_cast<std::size_t>(bitmap.width * bitmap.height), 0);
    const float s = fonts_->scale(size);
    for (std::size_t i = 0; i < points.size(); ++i) {
        // The pen's fraction goes into the glyph's rasterising and its whole part into the column.
        // A pen at 12.4 draws with shift 0.4 from column 12 plus x0.
        const float shift = pens[i] - std::floor(pens[i]);
        int x0 = 0;
        int y0 = 0;
        int x1 = 0;
        int y1 = 0;
        stbtt_GetCodepointBitmapBoxSubpixel(&fonts_->info, points[i], s, s, shift, 0.0f, &x0, &y0,
                                            &x1, &y1);
        const int w = x1 - x0;
        const int h = y1 - y0;
        // A space has no outline, so there is nothing to draw; its advance is already in the later
        // pens.
        if (w <= 0 || h <= 0) continue;
        std::vector<std::uint8_t> glyph(static_cast<std::size_t>(w * h));
        stbtt_MakeCodepointBitmapSubpixel(&fonts_->info, glyph.data(), w, h, w, s, s, shift, 0.0f,
                                          points[i]);
        const int left = static_cast<int>(std::floor(pens[i])) + x0;
        // y0 counts from the baseline and is negative above it: a baseline at 19 and y0 of -14
        // start the glyph on row 5.
        const int top = metrics.x + y0;
        for (int y = 0; y < h; ++y) {
            const int row = top + y;
            if (row < 0 || row >= bitmap.height) continue;
            for (int x = 0; x < w; ++x) {
                const int column = left + x;
                // A glyph may overhang its advance, so parts outside the bitmap are cut rather
                // than written into a neighbouring row.
                if (column < 0 || column >= bitmap.width) continue;
                auto& c = coverage[static_cast<std::size_t>(row * bitmap.width + column)];
                // Where neighbouring glyphs overlap the stronger coverage wins; a sum such as 200
                // + 100 would wrap to 44 in a byte.
                c = std::max(c, glyph[static_cast<std::size_t>(y * w + x)]);
            }
        }
    }
    bitmap.rgba.resize(coverage.size() * 4);
    for (std::size_t i = 0; i < coverage.size(); ++i) {
        bitmap.rgba[i * 4 + 0] = 255;
        bitmap.rgba[i * 4 + 1] = 255;
        bitmap.rgba[i * 4 + 2] = 255;
        bitmap.rgba[i * 4 + 3] = coverage[i];
    }
    return bitmap;
}

// Follows render's sizing without drawing or caching, except that a zero advance stays 0 here
// while render makes the bitmap one pixel wide.
glm::ivec2 TextRasterizer::measure(std::string_view utf8, int pixelSize) {
    if (!ok_) return {0, 0};
    const int size = clampedSize(pixelSize);
    const int height = fonts_->verticalMetrics(size).y;
    if (utf8.empty()) return {0, height};
    float advance = 0.0f;
    fonts_->penPositions(codePoints(utf8), size, advance);
    return {static_cast<int>(std::ceil(advance)), height};
}

}  // namespace engine
