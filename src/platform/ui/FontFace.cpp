/*
 * Reads a font file whole, checks its table directory and hands the bytes to stb_truetype, which
 * answers the later metric and glyph questions from that same buffer. A failed read or check sets
 * the error text that loaded() tests. Pixel sizes enter through scale(), and box() and rasterize()
 * must be given the same scale for a glyph's ink to fit its buffer.
 */
#include "platform/ui/FontFace.h"

#include <cmath>
#include <fstream>
#include <system_error>

namespace engine {

namespace {

// Font files store numbers high byte first: the bytes 01 02 give 1 * 256 + 2 = 258. The caller
// must keep at + count within `bytes`, since nothing is checked here.
std::uint32_t bigEndian(const std::vector<unsigned char>& bytes, std::size_t at, int count) {
    std::uint32_t value = 0;
    for (int i = 0; i < count; ++i)
        value = (value << 8) | bytes[at + static_cast<std::size_t>(i)];
    return value;
}

// stb_truetype trusts the file's offsets, so every table has to lie inside the file, and the
// ones it reads without asking must be there.
bool tablesInside(const std::vector<unsigned char>& bytes) {
    constexpr std::size_t kHeader = 12;
    constexpr std::size_t kRecord = 16;
    if (bytes.size() < kHeader) return false;
    const std::size_t tables = bigEndian(bytes, 4, 2);
    // The directory must fit before its records are read: 10 tables need 12 + 10 * 16 = 172 bytes.
    if (kHeader + tables * kRecord > bytes.size()) return false;
    int required = 0;
    for (std::size_t i = 0; i < tables; ++i) {
        const std::size_t record = kHeader + i * kRecord;
        const std::size_t offset = bigEndian(bytes, record + 8, 4);
        const std::size_t length = bigEndian(bytes, record + 12, 4);
        // Testing the offset first keeps the subtraction from wrapping, while offset + length
        // could wrap where size_t has 32 bits.
        if (offset > bytes.size() || length > bytes.size() - offset) return false;
        const std::string tag(bytes.begin() + static_cast<std::ptrdiff_t>(record),
                              bytes.begin() + static_cast<std::ptrdiff_t>(record + 4));
        if (tag == "cmap" || tag == "head" || tag == "hhea" || tag == "hmtx" || tag == "loca" ||
            tag == "glyf")
            ++required;
    }
    return required == 6;
}

// The whole file, or nothing when it is missing, not a plain file, empty or cannot be read.
std::vector<unsigned char> readFile(const std::filesystem::path& file) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) return {};
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    // On failure file_size() returns the largest uintmax_t, so the error has to be tested before
    // the buffer is allocated.
    if (error || size == 0) return {};
    std::vector<unsigned char> bytes(static_cast<std::size_t>(size));
    std::ifstream in(file, std::ios::binary);
    if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size)))
        return {};
    return bytes;
}

}  // namespace

FontFace::FontFace(const std::filesystem::path& file) : bytes_(readFile(file)) {
    if (bytes_.empty()) {
        error_ = "cannot read the font " + file.string();
        return;
    }
    if (!tablesInside(bytes_) || !stbtt_InitFont(&info_, bytes_.data(), 0)) {
        error_ = "not a usable TrueType font: " + file.string();
        bytes_.clear();
    }
}

float FontFace::scale(int pixelSize) const {
    return stbtt_ScaleForMappingEmToPixels(&info_, static_cast<float>(pixelSize));
}

FontFace::LineMetrics FontFace::lineMetrics(int pixelSize) const {
    int ascent = 0;
    int descent = 0;
    int lineGap = 0;
    stbtt_GetFontVMetrics(&info_, &ascent, &descent, &lineGap);
    const float s = scale(pixelSize);
    // The descent is negative below the baseline, so subtracting it adds its depth. Ascent 1900
    // and descent -500 at scale 1/128 give 14.84 and 18.75, rounded up to 15 and 19 so that no
    // part row is lost.
    return {static_cast<int>(std::ceil(static_cast<float>(ascent) * s)),
            static_cast<int>(std::ceil(static_cast<float>(ascent - descent) * s))};
}

int FontFace::glyph(char32_t codePoint) const {
    return stbtt_FindGlyphIndex(&info_, static_cast<int>(codePoint));
}

int FontFace::advance(int glyph) const {
    int advance = 0;
    int bearing = 0;
    stbtt_GetGlyphHMetrics(&info_, glyph, &advance, &bearing);
    return advance;
}

int FontFace::kerning(int left, int right) const {
    return stbtt_GetGlyphKernAdvance(&info_, left, right);
}

FontFace::Box FontFace::box(int glyph, float scale) const {
    Box box;
    stbtt_GetGlyphBitmapBox(&info_, glyph, scale, scale, &box.x0, &box.y0, &box.x1, &box.y1);
    return box;
}

void FontFace::rasterize(int glyph, float scale, std::span<std::uint8_t> out, int stride) const {
    const Box ink = box(glyph, scale);
    if (ink.width() <= 0 || ink.height() <= 0) return;
    // stb gets only a pointer and a stride, so a buffer too short for all the rows is refused
    // here.
    if (out.size() < static_cast<std::size_t>(stride) * static_cast<std::size_t>(ink.height()))
        return;
    stbtt_MakeGlyphBitmap(&info_, out.data(), ink.width(), ink.height(), stride, scale, scale,
                          glyph);
}

}  // namespace engine
