/*
 * Paints square, opaque RGBA pictures from formulas alone. A name is matched to a painter, a
 * function from a position (u, v) within one repeat to a colour, and a single loop runs that
 * painter over every pixel and converts the result to bytes. Most of the variation comes from
 * layered noise built on an integer hash, with fixed seeds keeping one surface's pattern apart
 * from another's. No state is kept between calls, so the same name and size give the same picture.
 */
#include "platform/render/gl/ProceduralTextures.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <functional>
#include <string>

namespace engine::gl {
namespace {

// Deterministic value noise so every run paints the same pictures.
float hash(int x, int y, int seed) {
    // Unsigned arithmetic wraps on overflow, which the mixing relies on; signed overflow would be
    // undefined.
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u +
                      static_cast<std::uint32_t>(y) * 668265263u +
                      static_cast<std::uint32_t>(seed) * 2147483647u;
    h = (h ^ (h >> 13)) * 1274126177u;
    // The low 16 bits are divided by their largest value, so the result covers 0 to 1 with both
    // ends included.
    return static_cast<float>((h ^ (h >> 16)) & 0xffffu) / 65535.0f;
}

// Smooth noise that repeats every `period` cells, so the texture tiles without seams.
float noise(float x, float y, int period, int seed) {
    const int x0 = static_cast<int>(std::floor(x));
    const int y0 = static_cast<int>(std::floor(y));
    const float fx = x - static_cast<float>(x0);
    const float fy = y - static_cast<float>(y0);
    const auto at = [&](int i, int j) {
        // The remainder of a negative number is negative in C++, so the period is added and the
        // remainder taken again: cell -1 with period 4 becomes 3. Cell 4 becomes 0, which joins
        // the right edge to the left.
        return hash(((i % period) + period) % period, ((j % period) + period) % period, seed);
    };
    // An eased weight with zero slope at both ends hides the grid lines: 0.25 becomes 0.156, while
    // 0.5 stays 0.5.
    const float sx = fx * fx * (3 - 2 * fx);
    const float sy = fy * fy * (3 - 2 * fy);
    const float a = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * sx;
    const float b = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * sx;
    return a + (b - a) * sy;
}

// Adds four layers, each with twice the cells and half the strength of the one before: periods 4,
// 8, 16 and 32. The strengths 0.5, 0.25, 0.125 and 0.0625 add up to 0.9375, so the final division
// brings the result back to 0 to 1. A change to the octave count needs a new divisor.
float fractal(float u, float v, int seed) {
    float sum = 0.0f;
    float amp = 0.5f;
    for (int octave = 0; octave < 4; ++octave) {
        const int period = 4 << octave;
        sum += amp * noise(u * static_cast<float>(period), v * static_cast<float>(period), period,
                           seed + octave);
        amp *= 0.5f;
    }
    return sum / 0.9375f;
}

struct Rgb {
    float r, g, b;
};

Rgb mix(Rgb a, Rgb b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

using Painter = std::function<Rgb(float u, float v)>;

TextureImage paint(int size, float metersPerRepeat, const Painter& painter) {
    TextureImage image;
    image.size = size;
    image.metersPerRepeat = metersPerRepeat;
    image.rgba.resize(static_cast<std::size_t>(size) * static_cast<std::size_t>(size) * 4);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Samples are taken at pixel centres: with size 128 the first u is 0.0039 and the last
            // 0.9961, so painters are not called with exactly 0 or 1.
            const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(size);
            const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(size);
            const Rgb c = painter(u, v);
            auto* p = &image.rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(size) +
                                   static_cast<std::size_t>(x)) *
                                  4];
            // Painters may go outside 0 to 1, so the clamp must come before the cast. Adding 0.5
            // rounds to the nearest byte instead of cutting down.
            p[0] = static_cast<std::uint8_t>(std::clamp(c.r, 0.0f, 1.0f) * 255.0f + 0.5f);
            p[1] = static_cast<std::uint8_t>(std::clamp(c.g, 0.0f, 1.0f) * 255.0f + 0.5f);
            p[2] = static_cast<std::uint8_t>(std::clamp(c.b, 0.0f, 1.0f) * 255.0f + 0.5f);
            p[3] = 255;
        }
    }
    return image;
}

// The pictures are light and neutral: the object's colour multiplies them.
Rgb asphalt(float u, float v) {
    const float n = fractal(u, v, 11);
    // One random value per cell of a 128 by 128 grid, which is one per pixel at size 128. About 7
    // in 100 exceed the threshold and become bright specks.
    const float grit = hash(static_cast<int>(u * 128), static_cast<int>(v * 128), 3);
    const float g = 0.72f + 0.2f * n + (grit > 0.93f ? 0.12f : 0.0f);
    return {g, g, g};
}

Rgb road(float u, float v) {
    Rgb c = asphalt(u, v);
    // Edge lines along the road, and a dashed centre line.
    const bool edge = (u > 0.04f && u < 0.07f) || (u > 0.93f && u < 0.96f);
    // Four dashes per repeat, each as long as its gap. At the 12 metres makeTexture gives a road,
    // that is 1.5 metres of paint and 1.5 of gap.
    const bool centre = std::abs(u - 0.5f) < 0.015f && std::fmod(v * 4.0f, 1.0f) < 0.5f;
    if (edge || centre) c = {1.3f, 1.3f, 1.25f};
    return c;
}

// Track markings. The tiled uvs start at the middle of a piece, so a picture that is mirrored
// about u = 0 (a triangle wave of u) stays centred on the lane whatever its width.
float fromMiddle(float u) {
    // Gives the distance from u to the nearest whole number: 0 at u = 0, 0.25 at both 0.25 and
    // 0.75, and at most 0.5.
    return 0.5f - std::abs(u - std::floor(u) - 0.5f);
}

Rgb dashes(float u, float v) {
    (void)u;
    // Dashes and gaps along the centre line; a gap shows the dark deck through.
    return std::fmod(v * 2.0f, 1.0f) < 0.5f ? Rgb{1.0f, 1.0f, 1.0f} : Rgb{0.22f, 0.22f, 0.24f};
}

// Adding 4 shifts by whole periods, so the pattern stays put, while fmod keeps a positive argument
// for slightly negative coordinates. A sum u + v of 0.3 is red and 0.7 is white.
Rgb kerb(float u, float v) {
    // Red and white blocks slanted across the kerb, as on a race track.
    return std::fmod(u + v + 4.0f, 1.0f) < 0.5f ? Rgb{0.82f, 0.08f, 0.06f}
                                                : Rgb{0.95f, 0.95f, 0.93f};
}

Rgb hazard(float u, float v) {
    // Same slant as the kerb: one full step in u or v is one full period, so the stripes meet at
    // the tile edges.
    return std::fmod(u + v + 4.0f, 1.0f) < 0.5f ? Rgb{0.98f, 0.76f, 0.05f}
                                                : Rgb{0.08f, 0.08f, 0.09f};
}

// A band's edge lies where v plus the distance from the middle is constant, so it reaches furthest
// along v at u = 0 and falls back to both sides. That makes the tip point towards +v.
Rgb chevrons(float u, float v) {
    // Yellow and black arrows pointing the way up a kicker.
    const float band = std::fmod((v + fromMiddle(u)) * 4.0f + 8.0f, 1.0f);
    return band < 0.5f ? Rgb{0.98f, 0.8f, 0.08f} : Rgb{0.1f, 0.1f, 0.11f};
}

Rgb ramp(float u, float v) {
    // Deck grey with white arrows up the slope.
    Rgb c = asphalt(u, v);
    c = {c.r * 0.45f, c.g * 0.46f, c.b * 0.5f};
    const float band = std::fmod((v + fromMiddle(u)) * 3.0f + 8.0f, 1.0f);
    // Only the first 22 percent of each band is painted, which leaves thin arrows with deck
    // between them.
    if (band < 0.22f) c = {0.92f, 0.92f, 0.9f};
    return c;
}

Rgb concrete(float u, float v) {
    const float n = fractal(u, v, 111);
    const float pores = hash(static_cast<int>(u * 128), static_cast<int>(v * 128), 13);
    float g = 0.78f + 0.14f * n - (pores > 0.95f ? 0.1f : 0.0f);
    // Formwork joints every quarter of a repeat.
    if (std::fmod(v * 4.0f, 1.0f) < 0.03f) g *= 0.75f;
    // Green and blue are scaled down slightly to give a warm grey.
    return {g, g * 0.99f, g * 0.96f};
}

Rgb checker(float u, float v) {
    // Eight cells each way; the even count makes the colours alternate across the tile edge too.
    const bool dark = (static_cast<int>(u * 8) + static_cast<int>(v * 8)) % 2 == 0;
    const float g = dark ? 0.08f : 1.0f;
    return {g, g, g};
}

Rgb grass(float u, float v) {
    const float n = fractal(u, v, 21);
    const float blade = hash(static_cast<int>(u * 128), static_cast<int>(v * 128), 5);
    // The two weights add up to 1, so the blend stays between the two greens.
    return mix({0.55f, 0.85f, 0.4f}, {0.85f, 1.0f, 0.6f}, n * 0.7f + blade * 0.3f);
}

Rgb sand(float u, float v) {
    const float n = fractal(u, v, 31);
    // Eight whole ripples fit in a repeat, so the wave closes at the edge. The noise moves the
    // phase by up to 0.15 of a repeat, or 1.2 ripples, which bends the lines.
    const float ripple = 0.5f + 0.5f * std::sin((v + n * 0.15f) * 6.2831853f * 8.0f);
    return mix({0.85f, 0.75f, 0.58f}, {1.0f, 0.93f, 0.78f}, n * 0.6f + ripple * 0.4f);
}

Rgb snow(float u, float v) {
    const float n = fractal(u, v, 41);
    const float sparkle = hash(static_cast<int>(u * 128), static_cast<int>(v * 128), 7);
    // Sparkles can push the value past 1, to 1.08 before the blue tint; paint cuts that off.
    const float g = 0.88f + 0.1f * n + (sparkle > 0.97f ? 0.1f : 0.0f);
    return {g, g + 0.02f, g + 0.06f};
}

Rgb wood(float u, float v) {
    // Planks across the surface with grain running along them.
    const float plank = std::floor(v * 6.0f);
    // Each of the six planks has its own seed, so the grain does not run on from one board to the
    // next.
    const float grain = fractal(u * 0.25f, v, 51 + static_cast<int>(plank));
    const float rings = 0.5f + 0.5f * std::sin((u * 3.0f + grain * 2.0f) * 6.2831853f * 3.0f);
    const bool gap = std::fmod(v * 6.0f, 1.0f) < 0.05f;
    Rgb c = mix({0.62f, 0.42f, 0.24f}, {0.85f, 0.62f, 0.38f}, rings * 0.6f + grain * 0.4f);
    if (gap) c = {0.3f, 0.2f, 0.12f};
    return c;
}

// Camouflage: blotches of four colours from two layers of noise.
Painter camo(std::array<Rgb, 4> colours, int seed) {
    return [colours, seed](float u, float v) {
        const float a = fractal(u, v, seed);
        const float b = fractal(u, v, seed + 17);
        // The two noise layers act as two bits: a over its limit adds 1 and b adds 2, so the index
        // stays within 0 to 3. With a = 0.6 and b = 0.5 the second colour is used.
        const int index = (a > 0.5f ? 1 : 0) + (b > 0.55f ? 2 : 0);
        return colours[static_cast<std::size_t>(index)];
    };
}

Rgb mirrorGlass(float u, float v) {
    // Bright diagonal streaks over a cool tint, like sky caught in tinted glass.
    const float streak = 0.5f + 0.5f * std::sin((u + v) * 6.2831853f * 3.0f);
    // Cubing narrows the bright part of the wave: a streak of 0.5 counts as 0.125, while 1 stays
    // 1.
    const float g = 0.55f + 0.45f * streak * streak * streak;
    return {g * 0.9f, g * 0.95f, g};
}

Rgb flames(float u, float v) {
    // Flames licking back from the front of the body over a dark base.
    const float tongue =
        0.35f + 0.25f * fractal(u * 0.5f, v, 61) + 0.12f * std::sin(v * 6.2831853f * 4.0f);
    // Heat is 0 beyond the tip of the tongue and reaches 1 a quarter of a repeat inside it. With a
    // tongue of 0.5, u = 0.4 gives 0.4 and u = 0.6 gives the dark base.
    const float heat = std::clamp((tongue - u) * 4.0f, 0.0f, 1.0f);
    return mix({0.08f, 0.08f, 0.1f}, mix({0.95f, 0.25f, 0.05f}, {1.0f, 0.85f, 0.2f}, heat),
               heat > 0.0f ? 1.0f : 0.0f);
}

Rgb racingStripes(float u, float v) {
    (void)v;
    const float d = std::abs(u - 0.5f);
    // Two stripes, from u = 0.38 to 0.46 and from 0.54 to 0.62, with a base-coloured gap between
    // them.
    const bool stripe = (d > 0.04f && d < 0.12f);
    return stripe ? Rgb{1.0f, 1.0f, 1.0f} : Rgb{0.12f, 0.14f, 0.6f};
}

Rgb tribal(float u, float v) {
    // Sweeping curves: bands of a warped sine.
    const float w =
        std::sin((u * 2.0f + 0.4f * std::sin(v * 6.2831853f * 2.0f)) * 6.2831853f * 2.0f);
    // The sine is above 0.55 for roughly a third of its cycle, so the dark bands are thinner than
    // the light ones.
    return w > 0.55f ? Rgb{0.05f, 0.05f, 0.05f} : Rgb{0.85f, 0.85f, 0.88f};
}

// Stops at the first character that is not a letter, so a name starting with a digit gives an
// empty word and matches no picture. The casts matter because isalpha and tolower are undefined
// for negative char values.
std::string leadingWord(std::string_view name) {
    std::string word;
    for (const char ch : name) {
        if (!std::isalpha(static_cast<unsigned char>(ch))) break;
        word.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(ch))));
    }
    return word;
}

}  // namespace

TextureImage makeDetailTexture(int size) {
    return paint(size, 9.0f, [](float u, float v) {
        const float n = fractal(u, v, 101);
        const float fleck = hash(static_cast<int>(u * 128), static_cast<int>(v * 128), 9);
        // The result stays between 0.86 and 1, so multiplying by it only darkens a little.
        const float g = 0.9f + 0.1f * n - (fleck > 0.96f ? 0.04f : 0.0f);
        return Rgb{g, g, g};
    });
}

std::optional<TextureImage> makeTexture(std::string_view name, int size) {
    // The garage's paint shop names its looks in full.
    if (name == "camo_forest")
        return paint(size, 2.0f,
                     camo({{{0.25f, 0.32f, 0.18f},
                            {0.4f, 0.45f, 0.25f},
                            {0.18f, 0.2f, 0.12f},
                            {0.5f, 0.42f, 0.3f}}},
                          71));
    if (name == "camo_desert")
        return paint(size, 2.0f,
                     camo({{{0.78f, 0.68f, 0.5f},
                            {0.66f, 0.55f, 0.38f},
                            {0.88f, 0.8f, 0.62f},
                            {0.5f, 0.4f, 0.28f}}},
                          81));
    if (name == "camo_urban")
        return paint(size, 2.0f,
                     camo({{{0.55f, 0.56f, 0.58f},
                            {0.35f, 0.36f, 0.38f},
                            {0.75f, 0.76f, 0.78f},
                            {0.15f, 0.15f, 0.17f}}},
                          91));
    if (name == "mirror_glass") return paint(size, 2.0f, mirrorGlass);
    if (name == "vinyl_flames") return paint(size, 4.0f, flames);
    if (name == "vinyl_stripes") return paint(size, 4.0f, racingStripes);
    if (name == "vinyl_tribal") return paint(size, 3.0f, tribal);
    // Reached only after the full names, which are compared exactly and with case, because cutting
    // at the underscore would leave just "camo" or "vinyl".
    const std::string word = leadingWord(name);
    if (word == "asphalt" || word == "tarmac") return paint(size, 6.0f, asphalt);
    if (word == "road" || word == "stripes") return paint(size, 12.0f, road);
    if (word == "checker" || word == "finish" || word == "start") return paint(size, 4.0f, checker);
    if (word == "dashes") return paint(size, 6.0f, dashes);
    if (word == "kerb") return paint(size, 2.0f, kerb);
    if (word == "hazard") return paint(size, 1.0f, hazard);
    if (word == "chevrons") return paint(size, 12.0f, chevrons);
    if (word == "ramp") return paint(size, 12.0f, ramp);
    if (word == "concrete") return paint(size, 4.0f, concrete);
    if (word == "grass") return paint(size, 5.0f, grass);
    if (word == "sand") return paint(size, 6.0f, sand);
    if (word == "snow" || word == "ice") return paint(size, 6.0f, snow);
    if (word == "wood" || word == "planks") return paint(size, 3.0f, wood);
    return std::nullopt;
}

}  // namespace engine::gl
