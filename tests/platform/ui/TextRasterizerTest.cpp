// Rasterising UI text without a window: white glyphs in alpha, sizes that match measure().
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include <gtest/gtest.h>

#include "platform/ui/TextRasterizer.h"

namespace {

// Renders and measures text with engine::TextRasterizer and inspects the resulting pixels, sizes
// and cache. Most checks compare two results of the same rasterizer, such as measure() against
// render(), or broken text against its expected replacement, so they need no stored reference
// images. The later tests cover size clamping, caching and fonts that cannot be loaded. This
// helper counts clearly inked pixels by reading every fourth byte, the alpha, and leaving out
// faint edges at 128 or below.
int coveredPixels(const engine::TextRasterizer::Bitmap& bitmap) {
    int covered = 0;
    for (std::size_t i = 3; i < bitmap.rgba.size(); i += 4)
        covered += bitmap.rgba[i] > 128 ? 1 : 0;
    return covered;
}

TEST(TextRasterizer, RendersWhiteGlyphsWithCoverageInAlpha) {
    engine::TextRasterizer text;
    ASSERT_TRUE(text.ok());
    const auto& bitmap = text.render("PLAY", 40);
    ASSERT_GT(bitmap.width, 0);
    ASSERT_GT(bitmap.height, 0);
    // Four bytes per pixel with no padding between rows; the loops over the bytes depend on it.
    ASSERT_EQ(bitmap.rgba.size(), static_cast<std::size_t>(bitmap.width * bitmap.height * 4));
    EXPECT_GT(coveredPixels(bitmap), 100);
    for (std::size_t i = 0; i < bitmap.rgba.size(); i += 4) {
        // Fully transparent pixels are skipped because their colour is not part of the contract.
        // Partly covered ones must still be pure white, with the coverage in alpha alone.
        if (bitmap.rgba[i + 3] == 0) continue;
        ASSERT_EQ(bitmap.rgba[i], 255);
        ASSERT_EQ(bitmap.rgba[i + 1], 255);
        ASSERT_EQ(bitmap.rgba[i + 2], 255);
    }
    // A space has no ink at all.
    EXPECT_EQ(coveredPixels(text.render(" ", 40)), 0);
}

TEST(TextRasterizer, MeasureMatchesTheBitmapAndGrowsWithTextAndSize) {
    engine::TextRasterizer text;
    ASSERT_TRUE(text.ok());
    // The rasterizer is new and nothing has been rendered yet, so this size is worked out before
    // the matching bitmap exists.
    const glm::ivec2 small = text.measure("Level 12", 20);
    const glm::ivec2 big = text.measure("Level 12", 40);
    const glm::ivec2 longer = text.measure("Level 12 locked", 20);
    const auto& bitmap = text.render("Level 12", 20);
    EXPECT_EQ(small, glm::ivec2(bitmap.width, bitmap.height));
    // Doubling the size should roughly double the extent; half as much again is demanded, which
    // leaves room for rounding to whole pixels.
    EXPECT_GT(big.x, small.x * 3 / 2);
    EXPECT_GT(big.y, small.y * 3 / 2);
    EXPECT_GT(longer.x, small.x);
    // The height belongs to the line, not to the letters in it, so a longer text at the same size
    // is no taller.
    EXPECT_EQ(longer.y, small.y);
    // Empty text takes a line's height and no width.
    EXPECT_EQ(text.measure("", 20), glm::ivec2(0, small.y));
    EXPECT_EQ(text.render("", 20).width, 0);
}

TEST(TextRasterizer, MeasureMatchesTheBitmapForEveryKindOfText) {
    engine::TextRasterizer text;
    ASSERT_TRUE(text.ok());
    // Kerned pairs, overhanging first and last glyphs, descenders, symbols the game shows.
    const char* const texts[] = {"To",
                                 "AVA WAVE",
                                 "jump",
                                 "Wavy f",
                                 "Typography",
                                 "BEFORE: 0:31.2 \u00b7 FAILED",
                                 "\u201cImpossible\u201d",
                                 "Avatar\u2026",
                                 "\u21BA",
                                 "\u00d73 25\u00b0",
                                 " "};
    for (const int size : {9, 14, 24, 58, 120}) {
        for (const char* sample : texts) {
            SCOPED_TRACE(std::string(sample) + " at " + std::to_string(size));
            const auto& bitmap = text.render(sample, size);
            EXPECT_EQ(text.measure(sample, size), glm::ivec2(bitmap.width, bitmap.height));
            EXPECT_EQ(bitmap.rgba.size(),
                      static_cast<std::size_t>(bitmap.width * bitmap.height * 4));
            // Glyphs may make a bitmap taller than an empty line but never shorter.
            EXPECT_GE(bitmap.height, text.measure("", size).y);
        }
    }
}

TEST(TextRasterizer, KernedPairsSitCloserThanTheirLettersApart) {
    engine::TextRasterizer text;
    ASSERT_TRUE(text.ok());
    const int size = 40;
    // Measures at the one size used throughout this test, so widths can be added and compared
    // directly.
    const auto width = [&](const char* sample) { return text.measure(sample, size).x; };
    for (const char* pair : {"AV", "To", "LT", "Yo", "WA"}) {
        SCOPED_TRACE(pair);
        const std::string first(1, pair[0]);
        const std::string second(1, pair[1]);
        // The pair must be at least 2 px narrower than its letters measured apart, so a rounding
        // difference of a single pixel cannot pass for kerning.
        EXPECT_LE(width(pair), width(first.c_str()) + width(second.c_str()) - 2);
    }
    // A pair the font does not kern keeps its letters' full widths.
    EXPECT_NEAR(width("HH"), 2 * width("H"), 1);
}

TEST(TextRasterizer, EachMultiByteCharacterIsOneGlyphOfItsOwn) {
    engine::TextRasterizer text;
    ASSERT_TRUE(text.ok());
    // The reference is held while the loop renders more texts, so adding bitmaps to the cache must
    // not move or drop earlier ones.
    const int size = 40;
    // A code point the font has no glyph for draws the missing-glyph box.
    const auto& missing = text.render("\U0010FFFD", size);
    for (const char* character : {"\u20ac", "\u2026", "\u00d7", "\u00b0", "\u00b7", "\u2019",
                                  "\u201c", "\u21BA", "\u00eb", "\u00e9"}) {
        SCOPED_TRACE(character);
        const auto& bitmap = text.render(character, size);
        EXPECT_GT(coveredPixels(bitmap), 10);
        // At size 40 one character may be at most 42 px wide; bytes drawn as separate glyphs would
        // tend to exceed that.
        EXPECT_LE(bitmap.width, size + 2);
        // Ink alone is not enough, since the missing-glyph box has ink too; the pixels must differ
        // from it.
        EXPECT_NE(bitmap.rgba, missing.rgba);
        // Two of them take about twice the room of one: each is a single advance.
        const std::string twice = std::string(character) + character;
        // The tolerance is half the size, 20 px here, because side overhangs count once in the
        // pair but twice in the doubled single width.
        EXPECT_NEAR(text.measure(twice, size).x, 2 * text.measure(character, size).x, size / 2);
        EXPECT_LT(text.measure(twice, size).x, 2 * size + 4);
    }
}

TEST(TextRasterizer, BrokenUtf8DrawsReplacementsAndSkipsControls) {
    engine::TextRasterizer text;
    ASSERT_TRUE(text.ok());
    // Pairs malformed input with well-formed text that must give the same picture. One replacement
    // may stand for several bytes, as in the overlong and surrogate rows, while a sequence cut
    // short gives one for each byte.
    struct Case {
        const char* broken;
        const char* drawnAs;
    };
    const Case cases[] = {
        {"\x80", "\uFFFD"},
        {"\xFF", "\uFFFD"},
        {"A\xE2\x82"
         "B",
         "A\uFFFD\uFFFD"
         "B"},                           // cut short, then a stray continuation
        {"\xC0\xAF", "\uFFFD"},          // overlong '/'
        {"\xED\xA0\x80", "\uFFFD"},      // a surrogate
        {"\xF4\x90\x80\x80", "\uFFFD"},  // past U+10FFFF
        {"\xE2\x82", "\uFFFD\uFFFD"},    // the text ends mid-character
        {"A\tB\nC", "ABC"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.drawnAs);
        EXPECT_EQ(text.measure(c.broken, 30), text.measure(c.drawnAs, 30));
        // Equal sizes could hide different glyphs, so the pixels are compared as well.
        EXPECT_EQ(text.render(c.broken, 30).rgba, text.render(c.drawnAs, 30).rgba);
    }
}

TEST(TextRasterizer, SizesAreClampedToTheLargestAndSmallest) {
    engine::TextRasterizer text;
    ASSERT_TRUE(text.ok());
    const int largest = engine::TextRasterizer::kMaxPixelSize;
    EXPECT_EQ(text.measure("PLAY", 100000), text.measure("PLAY", largest));
    const auto* huge = &text.render("PLAY", 100000);
    // The same address means both requests share one cache entry, so the size is clamped before
    // the cache is searched.
    EXPECT_EQ(&text.render("PLAY", largest), huge);
    EXPECT_LT(huge->height, largest * 2);
    // Zero and negative sizes both end up at 1 px and share its entry.
    for (const int tiny : {0, -5}) {
        EXPECT_EQ(text.measure("PLAY", tiny), text.measure("PLAY", 1));
        EXPECT_EQ(&text.render("PLAY", tiny), &text.render("PLAY", 1));
    }
}

TEST(TextRasterizer, NonAsciiTextHasInk) {
    engine::TextRasterizer text;
    ASSERT_TRUE(text.ok());
    const glm::ivec2 accented = text.measure("Zoë €", 30);
    // Measured against the text's plain-letter start, so the accented letter and the euro sign
    // must add width.
    EXPECT_GT(accented.x, text.measure("Zo", 30).x);
    EXPECT_GT(coveredPixels(text.render("€", 30)), 20);
}

TEST(TextRasterizer, CachesByTextAndSize) {
    engine::TextRasterizer text;
    ASSERT_TRUE(text.ok());
    const auto* first = &text.render("Cash", 30);
    // Comparing addresses shows that the bitmap is reused, not drawn again with equal content.
    EXPECT_EQ(&text.render("Cash", 30), first);
    EXPECT_EQ(text.cachedCount(), 1u);
    // Same text, one pixel larger: the size is part of the key, so this adds a second entry.
    EXPECT_NE(text.render("Cash", 31).height, 0);
    EXPECT_EQ(text.cachedCount(), 2u);
    text.clear();
    EXPECT_EQ(text.cachedCount(), 0u);
}

TEST(TextRasterizer, AMissingFontIsReportedAndDrawsNothing) {
    engine::TextRasterizer text("/nonexistent/font.ttf");
    EXPECT_FALSE(text.ok());
    // Without a font render() still returns a usable reference, to an empty bitmap, so callers
    // need no check of ok() first.
    const auto& bitmap = text.render("PLAY", 40);
    EXPECT_EQ(bitmap.width, 0);
    EXPECT_TRUE(bitmap.rgba.empty());
    EXPECT_EQ(text.measure("PLAY", 40), glm::ivec2(0, 0));
    EXPECT_NE(text.error().find("/nonexistent/font.ttf"), std::string::npos);
    // Another rasterizer with a good font still works alongside.
    engine::TextRasterizer good;
    EXPECT_TRUE(good.ok());
    EXPECT_TRUE(good.error().empty());
}

TEST(TextRasterizer, ABrokenFontFileIsRefusedNotReadPast) {
    // The process id in the name keeps test processes running at the same time out of each other's
    // files.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("skyway-fonts-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::ifstream real(engine::kDefaultFont, std::ios::binary);
    const std::vector<char> font{std::istreambuf_iterator<char>(real), {}};
    // Confirms that the real font was read and is large enough for the cuts below to be true
    // truncations.
    ASSERT_GT(font.size(), 100000u);
    const auto write = [&](const char* name, std::size_t bytes) {
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before its path is returned to be opened.
        std::ofstream(dir / name, std::ios::binary).write(font.data(), static_cast<long>(bytes));
        return dir / name;
    };
    std::ofstream(dir / "notes.ttf") << "these are not the glyphs you are looking for";
    // The first four files are prefixes of the real font with 0, 12, 200 and half of its bytes.
    // The last entry is the directory itself, a path that exists but is not a file.
    const std::filesystem::path broken[] = {
        write("empty.ttf", 0),    write("header.ttf", 12),
        write("tables.ttf", 200), write("half.ttf", font.size() / 2),
        dir / "notes.ttf",        dir};
    for (const auto& file : broken) {
        SCOPED_TRACE(file.string());
        engine::TextRasterizer text(file);
        EXPECT_FALSE(text.ok());
        EXPECT_FALSE(text.error().empty());
        EXPECT_EQ(text.measure("PLAY", 40), glm::ivec2(0, 0));
        EXPECT_TRUE(text.render("PLAY", 40).rgba.empty());
    }
    // The control case: a full copy written by the same helper loads, so the failures above come
    // from the missing bytes and not from the way the files are written.
    EXPECT_TRUE(engine::TextRasterizer(write("whole.ttf", font.size())).ok());
    std::filesystem::remove_all(dir);
}

}  // namespace
