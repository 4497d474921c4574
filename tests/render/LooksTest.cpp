// The renderer's choices of colour and picture: skies per environment, surface textures,
// menu pictures, and where text sits in its box.
#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/render/gl/GlUiPass.h"
#include "platform/render/gl/ProceduralTextures.h"
#include "platform/render/gl/SkyPalette.h"
#include "platform/render/gl/SpritePictures.h"

namespace {

using engine::gl::SkyGradient;

// Sets just the name and the colour and leaves the other fields at their defaults. Tests that
// don't care about tint leave the colour out and get opaque white.
engine::Material sky(const char* name, glm::vec4 color = glm::vec4(1.0f)) {
    engine::Material m;
    m.name = name;
    m.color = color;
    return m;
}

// The Rec. 709 weights sum to 1, so a colour within 0..1 keeps its brightness in 0..1. Green
// counts most and blue least: pure blue comes out at 0.0722, which would pass as dark in the
// checks below.
float luminance(glm::vec3 c) {
    return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
}

TEST(Sky, EachEnvironmentHasItsOwnLook) {
    // The colours the levels give their skies.
    const auto mountain = engine::gl::skyFor(sky("mountain", {0.45f, 0.65f, 0.95f, 1}));
    const auto snow = engine::gl::skyFor(sky("snow", {0.8f, 0.86f, 0.95f, 1}));
    const auto desert = engine::gl::skyFor(sky("desert", {0.95f, 0.75f, 0.5f, 1}));
    const auto city = engine::gl::skyFor(sky("city", {0.55f, 0.6f, 0.7f, 1}));
    // The checks below read through these optionals, so the test has to stop here if one of them
    // is empty.
    ASSERT_TRUE(mountain && snow && desert && city);
    EXPECT_GT(mountain->zenith.b, mountain->zenith.r + 0.3f);                        // clear blue
    EXPECT_GT(luminance(mountain->horizon), luminance(mountain->zenith));            // hazy horizon
    // The smallest channel above 0.8 means all three are, which makes the colour pale and not just
    // strong in one channel.
    EXPECT_GT(std::min({snow->horizon.r, snow->horizon.g, snow->horizon.b}), 0.8f);  // pale
    EXPECT_GE(snow->horizon.b, snow->horizon.r);                                     // cold
    EXPECT_GT(desert->horizon.r, desert->horizon.b + 0.2f);                          // warm
    EXPECT_LT(luminance(city->zenith), 0.25f);                                       // dusk
    EXPECT_GT(city->horizon.r, city->horizon.b + 0.3f);  // the glow where the sun went down
    // Four environments that look alike would not tell the player where they are.
    const std::array<glm::vec3, 4> horizons{mountain->horizon, snow->horizon, desert->horizon,
                                            city->horizon};
    // Starting j at i + 1 compares each pair once, six pairs for four skies, and never a sky with
    // itself.
    for (std::size_t i = 0; i < horizons.size(); ++i) {
        for (std::size_t j = i + 1; j < horizons.size(); ++j)
            EXPECT_GT(glm::distance(horizons[i], horizons[j]), 0.08f) << i << " vs " << j;
    }
}

TEST(Sky, BadWeatherIsGreyAndCloserThanFairWeather) {
    // The spread between the strongest and weakest channel: 0 for a pure grey, 0.2 for (0.5, 0.6,
    // 0.7). It ignores brightness, so a dark and a light grey count the same.
    const auto saturation = [](glm::vec3 c) {
        return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b});
    };
    // The baseline that both loops below compare against.
    const auto clear = engine::gl::skyFor(sky("clear"));
    ASSERT_TRUE(clear);
    for (const char* fair : {"sunset", "morning"}) {
        // The checks in this loop don't print which sky they are on; the trace adds the name to
        // their failure messages.
        SCOPED_TRACE(fair);
        const auto s = engine::gl::skyFor(sky(fair));
        ASSERT_TRUE(s);
        EXPECT_GT(s->horizon.r, s->horizon.b + 0.15f);  // the low sun warms the horizon
        EXPECT_GT(glm::distance(s->horizon, clear->horizon), 0.08f);
    }
    for (const char* bad : {"rain", "snowfall"}) {
        SCOPED_TRACE(bad);
        const auto s = engine::gl::skyFor(sky(bad));
        ASSERT_TRUE(s);
        EXPECT_LT(saturation(s->zenith), 0.15f);
        EXPECT_LT(saturation(s->zenith), saturation(clear->zenith));
        EXPECT_LT(s->fogEnd, clear->fogEnd);  // the distance disappears in it
    }
    // The loop above has already ended the test if either name gave no sky, so both results can be
    // read directly.
    EXPECT_GT(luminance(engine::gl::skyFor(sky("snowfall"))->horizon),
              luminance(engine::gl::skyFor(sky("rain"))->horizon));
}

TEST(Sky, AnEmptyNameDrawsThePlainBackground) {
    EXPECT_FALSE(engine::gl::skyFor(sky("")).has_value());
}

TEST(Sky, ScenesWithoutOneGetADarkStudioWithoutFog) {
    // The backdrop comes back as a plain value, not an optional, so there is nothing to assert
    // first.
    const SkyGradient studio = engine::gl::studioBackdrop();
    EXPECT_LT(luminance(studio.zenith), 0.15f);
    EXPECT_GT(luminance(studio.horizon), luminance(studio.zenith));
    EXPECT_GT(studio.fogStart, 10000.0f);  // the garage car never fades
}

TEST(Sky, FollowsTheMaterialsColour) {
    const auto plain = engine::gl::skyFor(sky("mountain", {0.45f, 0.65f, 0.95f, 1}));
    const auto red = engine::gl::skyFor(sky("mountain", {1.0f, 0.0f, 0.0f, 1}));
    ASSERT_TRUE(plain && red);
    // Between the two materials red rises from 0.45 to 1 and blue falls from 0.95 to 0, and the
    // zenith must move the same way. Only the direction is checked, so the strength of the tint
    // can be tuned freely.
    EXPECT_GT(red->zenith.r, plain->zenith.r);
    EXPECT_LT(red->zenith.b, plain->zenith.b);
}

TEST(Sky, GradientRunsFromGroundThroughHorizonToZenith) {
    const auto s = engine::gl::skyFor(sky("desert", {0.95f, 0.75f, 0.5f, 1}));
    ASSERT_TRUE(s);
    // Compares with a small tolerance, because blending in floats need not land exactly on the end
    // colours.
    const auto near = [](glm::vec3 a, glm::vec3 b) { return glm::distance(a, b) < 1e-5f; };
    EXPECT_TRUE(near(engine::gl::skyColorAt(*s, 1.0f), s->zenith));
    EXPECT_TRUE(near(engine::gl::skyColorAt(*s, 0.0f), s->horizon));
    EXPECT_TRUE(near(engine::gl::skyColorAt(*s, -1.0f), s->ground));
    EXPECT_TRUE(near(engine::gl::skyColorAt(*s, 7.0f), s->zenith));  // clamped
    // Half way up is already more sky than horizon.
    const glm::vec3 half = engine::gl::skyColorAt(*s, 0.5f);
    // A straight blend would be equally far from both colours at 0.5 and fail this strict
    // comparison, so the curve has to rise faster than linearly near the horizon.
    EXPECT_LT(glm::distance(half, s->zenith), glm::distance(half, s->horizon));
}

// Pixels are stored row by row with four bytes each, and c picks the byte, 3 being alpha. At size
// 64, x = 5, y = 1, c = 3 reads byte (64 + 5) * 4 + 3 = 279. Nothing is range-checked, so callers
// must keep x and y below the size.
std::uint8_t channel(const engine::gl::TextureImage& t, int x, int y, int c) {
    return t.rgba[static_cast<std::size_t>((y * t.size + x) * 4 + c)];
}

TEST(SurfaceTextures, KnownNamesGiveOpaqueRepeatingPictures) {
    for (const char* name : {"asphalt", "road", "checker", "grass", "sand", "snow", "wood"}) {
        const auto t = engine::gl::makeTexture(name, 64);
        ASSERT_TRUE(t) << name;
        ASSERT_EQ(t->size, 64);
        ASSERT_EQ(t->rgba.size(), 64u * 64u * 4u);
        EXPECT_GT(t->metersPerRepeat, 0.0f);
        int lo = 255, hi = 0;
        long seam = 0, inner = 0;
        for (int y = 0; y < 64; ++y) {
            EXPECT_EQ(channel(*t, 5, y, 3), 255) << name;
            for (int x = 0; x < 64; ++x) {
                // The explicit int is needed because the byte and the running value have different
                // types, which std::min can't deduce from.
                lo = std::min<int>(lo, channel(*t, x, y, 1));
                hi = std::max<int>(hi, channel(*t, x, y, 1));
            }
            // Across the wrap the picture changes no more than between neighbours inside it.
            seam += std::abs(channel(*t, 63, y, 1) - channel(*t, 0, y, 1));
            // The middle pair of columns is the yardstick for how much neighbours normally differ
            // in this picture.
            inner += std::abs(channel(*t, 31, y, 1) - channel(*t, 32, y, 1));
        }
        EXPECT_GT(hi - lo, 10) << name << " is flat";
        // Both sums run over 64 rows, so 64 * 8 allows eight levels per row on top of three times
        // the inner change. Without that allowance a picture whose two middle columns happen to
        // match would fail on the slightest grain.
        EXPECT_LE(seam, inner * 3 + 64 * 8) << name << " shows a seam";
    }
}

TEST(SurfaceTextures, GarageLooksEachHaveTheirOwnPicture) {
    const std::array<const char*, 7> names{"camo_forest",  "camo_desert",  "camo_urban",
                                           "mirror_glass", "vinyl_flames", "vinyl_stripes",
                                           "vinyl_tribal"};
    std::vector<std::vector<std::uint8_t>> seen;
    for (const char* name : names) {
        const auto t = engine::gl::makeTexture(name, 32);
        ASSERT_TRUE(t) << name;
        for (const auto& other : seen)
            EXPECT_NE(t->rgba, other) << name;
        // Added only after the comparison, or the picture would be compared with itself and fail.
        seen.push_back(t->rgba);
    }
    // Forest camouflage is green-brown, desert camouflage sandy.
    const auto forest = engine::gl::makeTexture("camo_forest", 32);
    // Both names passed the assert in the loop above at this same size, and equal sizes let one
    // index walk both pictures.
    const auto desert = engine::gl::makeTexture("camo_desert", 32);
    // Sums of the green channel stand in for brightness. At 32 by 32 a sum is at most 1024 * 255 =
    // 261120, well within a long.
    long forestLight = 0, desertLight = 0;
    for (std::size_t i = 0; i < forest->rgba.size(); i += 4) {
        forestLight += forest->rgba[i + 1];
        desertLight += desert->rgba[i + 1];
    }
    EXPECT_GT(desertLight, forestLight);
}

TEST(SurfaceTextures, NamesMatchByLeadingWordAndUnknownOnesDrawColourOnly) {
    // Capitals and a suffix after an underscore must not stop a name from matching.
    EXPECT_TRUE(engine::gl::makeTexture("Asphalt_2", 16));
    EXPECT_TRUE(engine::gl::makeTexture("WOOD", 16));
    EXPECT_FALSE(engine::gl::makeTexture("", 16));
    EXPECT_FALSE(engine::gl::makeTexture("marble", 16));
    const auto checker = engine::gl::makeTexture("checker", 16);
    ASSERT_TRUE(checker);
    // Black and white squares: the finish line reads from far away.
    EXPECT_LT(channel(*checker, 0, 0, 0), 40);
    // Two pixels along is already the next square at size 16. The sample positions depend on that
    // size, so change them together.
    EXPECT_GT(channel(*checker, 2, 0, 0), 220);
}

TEST(SurfaceTextures, TheGrainOfPlainSurfacesBarelyShiftsTheirColour) {
    const auto grain = engine::gl::makeDetailTexture(64);
    int lo = 255, hi = 0;
    for (std::size_t i = 0; i < grain.rgba.size(); i += 4) {
        lo = std::min<int>(lo, grain.rgba[i]);
        hi = std::max<int>(hi, grain.rgba[i]);
        EXPECT_EQ(grain.rgba[i], grain.rgba[i + 2]);  // grey: the colour stays the object's
    }
    // A floor of 200 out of 255 keeps the darkest grain at about 78 percent of full, while the
    // last check keeps the grain from vanishing altogether.
    EXPECT_GE(lo, 200);
    EXPECT_LE(hi, 255);
    EXPECT_GT(hi - lo, 8);
}

// Starts at byte 3 and steps by four, so it reads alpha alone. A pixel counts from 129 up, which
// leaves out the fainter part of soft edges.
int opaquePixels(const engine::gl::SpritePicture& p) {
    int count = 0;
    for (std::size_t i = 3; i < p.rgba.size(); i += 4)
        count += p.rgba[i] > 128 ? 1 : 0;
    return count;
}

TEST(SpritePictures, MenuPicturesHaveShapesAndUnknownNamesNone) {
    for (const char* name : {"lock", "price_tag", "thumb_frame_on", "thumb_frame_off", "avatar0",
                             "avatar_none", "car3_stats"}) {
        const auto p = engine::gl::makeSprite(name, nullptr);
        ASSERT_TRUE(p) << name;
        ASSERT_EQ(p->rgba.size(), static_cast<std::size_t>(p->width * p->height * 4)) << name;
        const int opaque = opaquePixels(*p);
        // At least a twentieth must be covered: for a 64 by 64 picture, more than 204 of 4096
        // pixels.
        EXPECT_GT(opaque, p->width * p->height / 20) << name;
        // Avatars and cards fill their square; the icons are shapes with air around them.
        if (std::string(name).rfind("avatar", 0) != 0 && std::string(name) != "car3_stats") {
            EXPECT_LT(opaque, p->width * p->height * 9 / 10) << name << " is a plain square";
        }
    }
    // Near misses matter here: a missing or non-numeric number must give no picture, not fall back
    // to the first one.
    for (const char* name : {"", "avatar", "avatarX", "car_stats", "banner"})
        EXPECT_FALSE(engine::gl::makeSprite(name, nullptr)) << name;
}

// A locked car's frame is the plain frame with a padlock drawn in its corner, nowhere else.
TEST(SpritePictures, TheLockedFrameIsThePlainFrameWithAPadlockInItsCorner) {
    const auto plain = engine::gl::makeSprite("thumb_frame_off", nullptr);
    const auto locked = engine::gl::makeSprite("thumb_frame_locked", nullptr);
    ASSERT_TRUE(plain && locked);
    // One index reads both pictures below, so their sizes have to match first.
    ASSERT_EQ(locked->width, plain->width);
    ASSERT_EQ(locked->height, plain->height);
    int changedInCorner = 0;
    int changedElsewhere = 0;
    for (int y = 0; y < plain->height; ++y) {
        for (int x = 0; x < plain->width; ++x) {
            const auto i = static_cast<std::size_t>((y * plain->width + x) * 4 + 3);
            if (plain->rgba[i] == locked->rgba[i]) continue;
            // The last quarter of the columns and the first half of the rows: in a 128 by 64
            // picture, x from 97 and y up to 31. The comparison above looks at alpha only, so what
            // is counted is a change of shape, not of colour.
            const bool corner = x > plain->width * 3 / 4 && y < plain->height / 2;
            (corner ? changedInCorner : changedElsewhere) += 1;
        }
    }
    EXPECT_GT(changedInCorner, 200);
    EXPECT_EQ(changedElsewhere, 0);
}

TEST(SpritePictures, AvatarsAndStatsCardsDifferByNumber) {
    EXPECT_NE(engine::gl::makeSprite("avatar0", nullptr)->rgba,
              engine::gl::makeSprite("avatar1", nullptr)->rgba);
    EXPECT_NE(engine::gl::makeSprite("avatar_none", nullptr)->rgba,
              engine::gl::makeSprite("avatar0", nullptr)->rgba);
    // 1 against 10 shows that the whole number is read and not just its first digit.
    EXPECT_NE(engine::gl::makeSprite("car1_stats", nullptr)->rgba,
              engine::gl::makeSprite("car10_stats", nullptr)->rgba);
}

// The profile's flags are full sheets, each its own design, and the list wraps round.
TEST(SpritePictures, FlagsAreDistinctSheets) {
    std::vector<std::vector<std::uint8_t>> seen;
    for (int i = 0; i < 8; ++i) {
        const auto p = engine::gl::makeSprite("flag" + std::to_string(i), nullptr);
        ASSERT_TRUE(p) << i;
        EXPECT_GT(opaquePixels(*p), p->width * p->height * 9 / 10) << i;
        for (const auto& other : seen)
            EXPECT_NE(p->rgba, other) << "flag" << i << " repeats an earlier one";
        seen.push_back(p->rgba);
    }
    // Together with the loop this fixes the number of designs at eight. Adding a flag means
    // raising the loop's bound and this name along with it.
    EXPECT_EQ(engine::gl::makeSprite("flag8", nullptr)->rgba, seen[0]);
    EXPECT_FALSE(engine::gl::makeSprite("flagX", nullptr));
}

TEST(TextPlacement, AlignsTheBlockInsideItsBox) {
    using A = engine::TextAlignment;
    const engine::Rect box{100, 200, 300, 100};
    const glm::vec2 size{60, 20};
    struct Case {
        A alignment;
        float x, y;
    };
    // The origin is the lower left corner, so upper rows have the larger y: 200 + 100 - 20 = 280.
    // Centred x is 100 + (300 - 60) / 2 = 220, right-aligned x is 100 + 300 - 60 = 340, and middle
    // y is 200 + (100 - 20) / 2 = 240.
    const std::array<Case, 9> cases{{{A::UpperLeft, 100, 280},
                                     {A::UpperCenter, 220, 280},
                                     {A::UpperRight, 340, 280},
                                     {A::MiddleLeft, 100, 240},
                                     {A::MiddleCenter, 220, 240},
                                     {A::MiddleRight, 340, 240},
                                     {A::LowerLeft, 100, 200},
                                     {A::LowerCenter, 220, 200},
                                     {A::LowerRight, 340, 200}}};
    for (const Case& c : cases) {
        const engine::Rect r = engine::gl::alignText(box, size, c.alignment);
        // Comparing the whole rectangle also checks that alignment moves the block without
        // resizing it.
        EXPECT_EQ(r, (engine::Rect{c.x, c.y, 60, 20})) << static_cast<int>(c.alignment);
    }
    // Text wider than its box overflows evenly when centred.
    const engine::Rect wide = engine::gl::alignText(box, {400, 20}, A::MiddleCenter);
    // 100 + (300 - 400) / 2 = 50: the text spans 50 to 450 over a box from 100 to 400, so 50 hangs
    // out on each side. Clamping x to the box would break this.
    EXPECT_FLOAT_EQ(wide.x, 50.0f);
}

}  // namespace
