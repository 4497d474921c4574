// The garage as a player sees it, drawn by the real executable on a virtual display: the car on
// the turntable stands out from the floor, with its dark glass and tyres and its bright lamps.
#include <stb_image.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include "support/TempDirectory.h"

namespace {

struct Picture {
    int width = 0;
    int height = 0;
    std::unique_ptr<unsigned char, decltype(&stbi_image_free)> pixels{nullptr, stbi_image_free};

    glm::vec3 at(int x, int y) const {
        const unsigned char* p = pixels.get() + (static_cast<std::size_t>(y) * width + x) * 3;
        return glm::vec3(p[0], p[1], p[2]) / 255.0f;
    }
    // Share of a region (fractions of the picture from the top left) where `test` holds.
    template <class Test>
    float share(float x0, float y0, float x1, float y1, Test test) const {
        int hits = 0, n = 0;
        for (int y = static_cast<int>(y0 * height); y < static_cast<int>(y1 * height); ++y)
            for (int x = static_cast<int>(x0 * width); x < static_cast<int>(x1 * width); ++x, ++n)
                hits += test(at(x, y)) ? 1 : 0;
        return n ? static_cast<float>(hits) / static_cast<float>(n) : 0.0f;
    }
    glm::vec3 mean(float x0, float y0, float x1, float y1) const {
        glm::vec3 sum(0.0f);
        int n = 0;
        for (int y = static_cast<int>(y0 * height); y < static_cast<int>(y1 * height); ++y)
            for (int x = static_cast<int>(x0 * width); x < static_cast<int>(x1 * width); ++x, ++n)
                sum += at(x, y);
        return n ? sum / static_cast<float>(n) : sum;
    }
};

Picture shootGarage(const std::filesystem::path& dir) {
    const std::filesystem::path file = dir / "garage.png";
    const std::string command =
        "xvfb-run -a -s '-screen 0 1280x720x24' env ASAN_OPTIONS=detect_leaks=0 " +
        std::string(SKYWAY_BINARY) + " --data-dir " + (dir / "data").string() +
        " --width 640 --height 360 --screenshot " + file.string() + " --script " +
        SKYWAY_SOURCE_DIR + "/tests/render/scripts/garage.skw > " + (dir / "log").string() +
        " 2>&1";
    Picture picture;
    // Virtual displays started side by side can race for a number; try such a start again.
    for (int attempt = 0; attempt < 3 && !std::filesystem::exists(file); ++attempt)
        std::system(command.c_str());
    int channels = 0;
    picture.pixels.reset(
        stbi_load(file.string().c_str(), &picture.width, &picture.height, &channels, 3));
    if (!picture.pixels) picture.width = picture.height = 0;
    return picture;
}

TEST(GarageCarPictureTest, TheCarStandsOutFromTheFloorWithGlassTyresAndLamps) {
    testing_support::TempDirectory dir;
    const Picture p = shootGarage(dir.path());
    ASSERT_TRUE(p.pixels) << "no picture";
    // The turntable's floor just in front of the car, and the car above it.
    const glm::vec3 floor = p.mean(0.36f, 0.68f, 0.44f, 0.74f);
    constexpr float x0 = 0.38f, y0 = 0.4f, x1 = 0.6f, y1 = 0.64f;
    const float unlikeFloor = p.share(x0, y0, x1, y1, [&](glm::vec3 c) {
        const glm::vec3 d = glm::abs(c - floor);
        return d.r + d.g + d.b > 0.3f;
    });
    EXPECT_GT(unlikeFloor, 0.5f) << "floor " << floor.r << " " << floor.g << " " << floor.b;
    // Glass, tyres and trims read dark; the head lamps bright.
    const float dark = p.share(x0, y0, x1, y1, [](glm::vec3 c) { return glm::length(c) < 0.15f; });
    const float lamps = p.share(
        x0, y0, x1, y1, [](glm::vec3 c) { return glm::min(c.r, glm::min(c.g, c.b)) > 0.85f; });
    EXPECT_GT(dark, 0.05f);
    EXPECT_GT(lamps, 0.002f);
}

}  // namespace
