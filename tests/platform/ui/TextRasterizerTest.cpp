// Rasterising UI text without a window: white glyphs in alpha, sizes that match measure().
#include <algorithm>

#include <gtest/gtest.h>

#include "platform/ui/TextRasterizer.h"

namespace {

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
    ASSERT_EQ(bitmap.rgba.size(), static_cast<std::size_t>(bitmap.width * bitmap.height * 4));
    EXPECT_GT(coveredPixels(bitmap), 100);
    for (std::size_t i = 0; i < bitmap.rgba.size(); i += 4) {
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
    const glm::ivec2 small = text.measure("Level 12", 20);
    const glm::ivec2 big = text.measure("Level 12", 40);
    const glm::ivec2 longer = text.measure("Level 12 locked", 20);
    const auto& bitmap = text.render("Level 12", 20);
    EXPECT_EQ(small, glm::ivec2(bitmap.width, bitmap.height));
    EXPECT_GT(big.x, small.x * 3 / 2);
    EXPECT_GT(big.y, small.y * 3 / 2);
    EXPECT_GT(longer.x, small.x);
    EXPECT_EQ(longer.y, small.y);
    // Empty text takes a line's height and no width.
    EXPECT_EQ(text.measure("", 20), glm::ivec2(0, small.y));
    EXPECT_EQ(text.render("", 20).width, 0);
}

TEST(TextRasterizer, NonAsciiTextHasInk) {
    engine::TextRasterizer text;
    ASSERT_TRUE(text.ok());
    const glm::ivec2 accented = text.measure("Zoë €", 30);
    EXPECT_GT(accented.x, text.measure("Zo", 30).x);
    EXPECT_GT(coveredPixels(text.render("€", 30)), 20);
}

TEST(TextRasterizer, CachesByTextAndSize) {
    engine::TextRasterizer text;
    ASSERT_TRUE(text.ok());
    const auto* first = &text.render("Cash", 30);
    EXPECT_EQ(&text.render("Cash", 30), first);
    EXPECT_EQ(text.cachedCount(), 1u);
    EXPECT_NE(text.render("Cash", 31).height, 0);
    EXPECT_EQ(text.cachedCount(), 2u);
    text.clear();
    EXPECT_EQ(text.cachedCount(), 0u);
}

TEST(TextRasterizer, AMissingFontIsReportedAndDrawsNothing) {
    engine::TextRasterizer text("/nonexistent/font.ttf");
    EXPECT_FALSE(text.ok());
    const auto& bitmap = text.render("PLAY", 40);
    EXPECT_EQ(bitmap.width, 0);
    EXPECT_TRUE(bitmap.rgba.empty());
    EXPECT_EQ(text.measure("PLAY", 40), glm::ivec2(0, 0));
    // Another rasterizer with a good font still works alongside.
    engine::TextRasterizer good;
    EXPECT_TRUE(good.ok());
}

}  // namespace
