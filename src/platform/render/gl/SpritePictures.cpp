/*
 * Draws the interface's small pictures in memory from shapes and text instead of loading image
 * files. makeSprite matches a name to a builder, passing on the number inside the name where there
 * is one. The builder starts a transparent Canvas, fills shapes given as signed distances and
 * hands back the RGBA pixels. Fills blend over what is already there, so their order is the
 * stacking order, back to front. Coordinates are pixels from the top left, with y growing
 * downwards.
 */
#include "platform/render/gl/SpritePictures.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <string>

#include "platform/ui/TextRasterizer.h"
#include "platform/vehicle/CarStats.h"

namespace engine::gl {
namespace {

// A picture being painted. The drawing methods read the size from `picture` on each call, so the
// pixel buffer must always hold width * height * 4 bytes.
struct Canvas {
    SpritePicture picture;
    Canvas(int w, int h) {
        picture.width = w;
        picture.height = h;
        picture.rgba.assign(static_cast<std::size_t>(w * h * 4), 0);
    }
    // Straight-alpha "over" of one colour with coverage `a`.
    void blend(int x, int y, std::array<float, 3> c, float a) {
        // Text may hang over the edge, so pixels outside are dropped here. Zero coverage returns
        // early, which spares the work for the many pixels fill() offers outside its shape.
        if (x < 0 || y < 0 || x >= picture.width || y >= picture.height || a <= 0.0f) return;
        auto* p = &picture.rgba[static_cast<std::size_t>((y * picture.width + x) * 4)];
        const float da = static_cast<float>(p[3]) / 255.0f;
        // Half cover over half cover gives 0.5 + 0.5 * 0.5 = 0.75.
        const float oa = a + da * (1.0f - a);
        for (int i = 0; i < 3; ++i) {
            const float dc = static_cast<float>(p[i]) / 255.0f;
            // Dividing by the new alpha keeps the colour unmultiplied. On an empty pixel the
            // result is exactly `c`, so soft edges do not darken towards the buffer's initial
            // black.
            const float oc =
                oa > 0.0f ? (c[static_cast<std::size_t>(i)] * a + dc * da * (1.0f - a)) / oa : 0.0f;
            p[i] = static_cast<std::uint8_t>(std::clamp(oc, 0.0f, 1.0f) * 255.0f + 0.5f);
        }
        p[3] = static_cast<std::uint8_t>(std::clamp(oa, 0.0f, 1.0f) * 255.0f + 0.5f);
    }
    // Shape given as a signed distance (pixels, negative inside), anti-aliased at the edge.
    template <class Distance>
    void fill(std::array<float, 3> c, float alpha, Distance distance) {
        // Visits the whole canvas for each shape, so the cost follows the canvas size and not the
        // shape's.
        for (int y = 0; y < picture.height; ++y) {
            for (int x = 0; x < picture.width; ++x) {
                const float d =
                    distance(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
                // The distance is taken at the pixel's centre: -0.5 or less covers it fully, 0
                // covers half, 0.5 or more nothing. This gives an edge one pixel wide only if the
                // distance is in canvas pixels.
                blend(x, y, c, alpha * std::clamp(0.5f - d, 0.0f, 1.0f));
            }
        }
    }
    // (x, y) is the top left of the rendered line. Only the bitmap's alpha is used, as the colour
    // comes from `c`. Without a working rasterizer nothing is drawn and the rest of the picture
    // still comes out.
    void text(TextRasterizer* raster, std::string_view line, int size, int x, int y,
              std::array<float, 3> c) {
        if (!raster || !raster->ok()) return;
        const TextRasterizer::Bitmap& b = raster->render(line, size);
        for (int j = 0; j < b.height; ++j) {
            for (int i = 0; i < b.width; ++i) {
                const float a = static_cast<float>(
                                    b.rgba[static_cast<std::size_t>((j * b.width + i) * 4 + 3)]) /
                                255.0f;
                blend(x + i, y + j, c, a);
            }
        }
    }
};

// Signed distance to a box with half sizes hw and hh. It measures to a box shrunk by r, then takes
// r off again, which rounds the corners. With half sizes 10 and r 4, a point 13 to the right of
// the centre gives 13 - 6 = 7, then 7 - 4 = 3 pixels outside; the centre gives -10.
float roundedBox(float x, float y, float cx, float cy, float hw, float hh, float r) {
    const float qx = std::abs(x - cx) - (hw - r);
    const float qy = std::abs(y - cy) - (hh - r);
    const float ox = std::max(qx, 0.0f);
    const float oy = std::max(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
}

float circle(float x, float y, float cx, float cy, float r) {
    return std::hypot(x - cx, y - cy) - r;
}

// The number after a prefix ("avatar3" -> 3), or nothing.
std::optional<int> numberAfter(std::string_view name, std::string_view prefix,
                               std::string_view suffix = "") {
    // The length test comes first: it demands at least one character between prefix and suffix,
    // and keeps the subtraction below from wrapping on short names.
    if (name.size() <= prefix.size() + suffix.size() || name.substr(0, prefix.size()) != prefix ||
        name.substr(name.size() - suffix.size()) != suffix)
        return std::nullopt;
    const std::string_view digits =
        name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
    int value = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // The digits must run to the end, so "avatar3x" gives nothing, and neither does a number too
    // big for an int. A minus sign does parse, which is why the callers that index a table take
    // the absolute value.
    if (ec != std::errc{} || end != digits.data() + digits.size()) return std::nullopt;
    return value;
}

constexpr std::array<float, 3> kWhite{1.0f, 1.0f, 1.0f};

SpritePicture avatar(int index) {
    constexpr std::array<std::array<float, 3>, 6> kBackdrops{{{0.95f, 0.45f, 0.2f},
                                                              {0.2f, 0.6f, 0.95f},
                                                              {0.3f, 0.8f, 0.4f},
                                                              {0.85f, 0.3f, 0.7f},
                                                              {0.95f, 0.8f, 0.2f},
                                                              {0.5f, 0.4f, 0.9f}}};
    // Any number finds a backdrop by wrapping round: 7 gives entry 1, and so does -1.
    const auto bg = kBackdrops[static_cast<std::size_t>(std::abs(index)) % kBackdrops.size()];
    Canvas c(128, 128);
    c.fill(bg, 1.0f, [](float x, float y) { return roundedBox(x, y, 64, 64, 64, 64, 20); });
    // A helmeted rider: head, visor and shoulders.
    const std::array<float, 3> suit{0.12f, 0.13f, 0.18f};
    // The shoulders reach from y 88 to 148, so the canvas cuts them off at 128.
    c.fill(suit, 1.0f, [](float x, float y) { return roundedBox(x, y, 64, 118, 44, 30, 24); });
    c.fill(kWhite, 1.0f, [](float x, float y) { return circle(x, y, 64, 54, 30); });
    // Drawn after the head, or the white would hide it. Its centre is 6 pixels right of the
    // head's, so the rider looks to the right.
    c.fill(suit, 1.0f, [](float x, float y) { return roundedBox(x, y, 70, 52, 22, 9, 8); });
    return c.picture;
}

// The empty place of a face not yet picked: a grey rider without a visor.
SpritePicture noAvatar() {
    Canvas c(128, 128);
    c.fill({0.3f, 0.32f, 0.37f}, 1.0f,
           [](float x, float y) { return roundedBox(x, y, 64, 64, 64, 64, 20); });
    const std::array<float, 3> shade{0.45f, 0.47f, 0.52f};
    // Same shoulders and head as avatar(), so the outline stays put when a face is picked.
    c.fill(shade, 1.0f, [](float x, float y) { return roundedBox(x, y, 64, 118, 44, 30, 24); });
    c.fill(shade, 1.0f, [](float x, float y) { return circle(x, y, 64, 54, 30); });
    return c.picture;
}

SpritePicture statsCard(int car, TextRasterizer* text) {
    Canvas c(280, 240);
    c.fill({0.1f, 0.12f, 0.17f}, 1.0f,
           [](float x, float y) { return roundedBox(x, y, 140, 120, 140, 120, 14); });
    constexpr std::array<const char*, 4> kLabels{"SPEED", "ACCELERATION", "HANDLING", "NITRO"};
    // The bars are the car's own tuning (CarStats), so what the card shows is what it drives.
    const CarStats stats = mainCarStats(car);
    // In the order of kLabels; the two lists are paired by index.
    const std::array<float, 4> values{stats.speed, stats.acceleration, stats.handling, stats.nitro};
    for (int i = 0; i < 4; ++i) {
        const float value = values[static_cast<std::size_t>(i)];
        // Rows start at 22, 76, 130 and 184. The last bar is centred on 216 and ends at 222,
        // inside the card's 240.
        const float top = 22.0f + static_cast<float>(i) * 54.0f;
        c.text(text, kLabels[static_cast<std::size_t>(i)], 16, 18, static_cast<int>(top),
               {0.75f, 0.78f, 0.85f});
        const float y = top + 32.0f;
        c.fill({0.25f, 0.27f, 0.33f}, 1.0f,
               [y](float px, float py) { return roundedBox(px, py, 140, y, 122, 6, 6); });
        // The track runs from x 18 to 262, 244 pixels, so a value of 1 fills it and 0.5 stops at
        // 140. Values are expected within 0 to 1, as nothing clamps them here.
        const float w = 244.0f * value;
        c.fill({0.98f, 0.78f, 0.15f}, 1.0f, [y, w](float px, float py) {
            return roundedBox(px, py, 18 + w * 0.5f, y, w * 0.5f, 6, 6);
        });
    }
    return c.picture;
}

SpritePicture frame(bool on) {
    Canvas c(240, 160);
    const float width = on ? 8.0f : 4.0f;
    c.fill(kWhite, 1.0f, [width](float x, float y) {
        // With a width of 8, a point 3 pixels inside the edge gives max(-3, -5) = -3 and is
        // painted; one 10 pixels inside gives max(-10, 2) = 2 and is not.
        const float d = roundedBox(x, y, 120, 80, 120, 80, 16);
        return std::max(d, -d - width);  // a ring of `width` inside the edge
    });
    // A faint wash over the middle, inset by the ring's width so that it starts where the ring
    // ends.
    c.fill(kWhite, on ? 0.18f : 0.08f, [width](float x, float y) {
        return roundedBox(x, y, 120, 80, 120 - width, 80 - width, 12);
    });
    return c.picture;
}

// A padlock centred on (cx, cy); scale 1 fills 64 × 64 pixels.
void drawLock(Canvas& c, float cx, float cy, float scale) {
    // Maps a canvas pixel back into the 64-pixel design. At cx 208 and scale 0.6, x 220 becomes 12
    // / 0.6 + 32 = 52. Distances measured there must be multiplied by the scale to be canvas
    // pixels again.
    const auto local = [=](float& x, float& y) {
        x = (x - cx) / scale + 32.0f;
        y = (y - cy) / scale + 32.0f;
    };
    c.fill(kWhite, 1.0f, [=](float x, float y) {
        local(x, y);
        // The absolute value turns the circle into a ring, from radius 9 to 17.
        const float shackle = std::abs(circle(x, y, 32, 26, 13)) - 4.0f;
        // Below y 34 a huge distance removes the ring's lower part. The body starts at y 29, so it
        // hides the cut.
        return (y < 34 ? shackle : 1e3f) * scale;
    });
    c.fill(kWhite, 1.0f, [=](float x, float y) {
        local(x, y);
        return roundedBox(x, y, 32, 44, 20, 15, 4) * scale;
    });
    c.fill({0.1f, 0.1f, 0.1f}, 1.0f, [=](float x, float y) {
        local(x, y);
        return roundedBox(x, y, 32, 44, 3, 7, 3) * scale;
    });
}

SpritePicture lock() {
    Canvas c(64, 64);
    drawLock(c, 32, 32, 1.0f);
    return c.picture;
}

// A car the player does not own yet: the plain frame with a padlock in its corner.
SpritePicture lockedFrame() {
    SpritePicture picture = frame(false);
    // The empty canvas is only a holder: the finished frame replaces its picture, size included,
    // and the lock is painted on top.
    Canvas c(0, 0);
    c.picture = std::move(picture);
    drawLock(c, 208, 30, 0.6f);
    return c.picture;
}

SpritePicture priceTag() {
    Canvas c(64, 64);
    c.fill(kWhite, 1.0f, [](float x, float y) {
        // A tag turned 45 degrees, with a hole near its point.
        const float u = (x - 32) * 0.7071f + (y - 32) * 0.7071f;
        const float v = -(x - 32) * 0.7071f + (y - 32) * 0.7071f;
        const float body = roundedBox(u, v, 4, 0, 22, 13, 4);
        // The larger distance keeps what is inside the tag and outside the circle. At (20, 20) the
        // negated circle gives 4, so the hole stays clear.
        return std::max(body, -circle(x, y, 20, 20, 4));
    });
    return c.picture;
}

// Flags for the garage flow's profile: stripes (or a disc) on a slightly rounded sheet.
SpritePicture flag(int index) {
    using Colour = std::array<float, 3>;
    // Bands run top to bottom, or left to right when vertical. Only the first `count` are painted
    // as bands, and a plain sheet takes its disc colour from the second entry.
    struct Design {
        bool vertical;
        std::array<Colour, 3> bands;
        int count;  // 2 or 3 bands; 1 means a plain sheet with a disc
    };
    constexpr Colour red{0.85f, 0.12f, 0.15f}, white{0.97f, 0.97f, 0.97f}, blue{0.1f, 0.25f, 0.65f},
        green{0.0f, 0.55f, 0.3f}, black{0.08f, 0.08f, 0.08f}, gold{1.0f, 0.8f, 0.0f},
        orange{1.0f, 0.55f, 0.15f}, sky{0.0f, 0.35f, 0.75f};
    constexpr std::array<Design, 8> kDesigns{{{false, {black, red, gold}, 3},
                                              {true, {blue, white, red}, 3},
                                              {true, {green, white, red}, 3},
                                              {false, {red, white, blue}, 3},
                                              {true, {green, white, orange}, 3},
                                              {false, {sky, gold, gold}, 2},
                                              {false, {white, red, red}, 1},
                                              {false, {white, red, red}, 2}}};
    const Design& d = kDesigns[static_cast<std::size_t>(std::abs(index)) % kDesigns.size()];
    constexpr int kW = 150, kH = 100;
    Canvas c(kW, kH);
    const auto sheet = [](float x, float y) { return roundedBox(x, y, 75, 50, 75, 50, 8); };
    const int bands = std::max(d.count, 1);
    for (int b = 0; b < bands; ++b) {
        const float from = static_cast<float>(b) / static_cast<float>(bands);
        const float to = static_cast<float>(b + 1) / static_cast<float>(bands);
        c.fill(d.bands[static_cast<std::size_t>(b)], 1.0f, [&](float x, float y) {
            const float t = d.vertical ? x / kW : y / kH;
            // Distance to the band along its axis, scaled from a fraction of the sheet to pixels.
            // For the middle of three rows at y 50.5, max(0.333 - 0.505, 0.505 - 0.667) * 100 is
            // about -16, well inside.
            const float inBand = std::max(from - t, t - to) * (d.vertical ? kW : kH);
            // Cuts the band to the sheet, which keeps the rounded corners.
            return std::max(sheet(x, y), inBand);
        });
    }
    if (d.count == 1)
        c.fill(d.bands[1], 1.0f, [](float x, float y) { return circle(x, y, 75, 50, 28); });
    return c.picture;
}

}  // namespace

// Draws the picture anew on each call and gives nothing for a name it does not know. Only the
// stats cards use `text`, which may be null.
std::optional<SpritePicture> makeSprite(std::string_view name, TextRasterizer* text) {
    if (name == "lock") return lock();
    if (name == "price_tag") return priceTag();
    if (name == "thumb_frame_on") return frame(true);
    if (name == "thumb_frame_off") return frame(false);
    if (name == "thumb_frame_locked") return lockedFrame();
    if (name == "avatar_none") return noAvatar();
    if (const auto n = numberAfter(name, "avatar")) return avatar(*n);
    if (const auto n = numberAfter(name, "flag")) return flag(*n);
    if (const auto n = numberAfter(name, "car", "_stats")) return statsCard(*n, text);
    return std::nullopt;
}

}  // namespace engine::gl
