// The look as a player sees it: the real windowed game under a virtual display shows each
// environment's own scenery, hurdles that move, and garage-flow weathers that read apart.
#include <stb_image.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include "support/TempDirectory.h"

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 360;

// A region of a picture as fractions of its size, from the top left.
struct Region {
    float x0, y0, x1, y1;
};

struct Picture {
    int width = 0;
    int height = 0;
    std::shared_ptr<unsigned char> pixels;

    glm::vec3 at(int x, int y) const {  // y from the top, colours 0..1
        const unsigned char* p = pixels.get() + (static_cast<std::size_t>(y) * width + x) * 3;
        return glm::vec3(p[0], p[1], p[2]) / 255.0f;
    }
    template <class Visit>
    void each(Region r, Visit visit) const {
        for (int y = static_cast<int>(r.y0 * height); y < static_cast<int>(r.y1 * height); ++y)
            for (int x = static_cast<int>(r.x0 * width); x < static_cast<int>(r.x1 * width); ++x)
                visit(x, y);
    }
    // Share of the pixels of the scenery on both sides of the track, above the car's roof and
    // below the HUD's top bar, for which `test` holds.
    float sceneryShare(const std::function<bool(glm::vec3)>& test) const {
        int hits = 0;
        int n = 0;
        for (const Region r : {Region{0.0f, 0.15f, 0.3f, 0.6f}, Region{0.7f, 0.15f, 1.0f, 0.6f}})
            each(r, [&](int x, int y) {
                hits += test(at(x, y)) ? 1 : 0;
                ++n;
            });
        return n ? static_cast<float>(hits) / static_cast<float>(n) : 0.0f;
    }
    float brightness() const {
        float sum = 0.0f;
        each({0, 0, 1, 1}, [&](int x, int y) {
            const glm::vec3 c = at(x, y);
            sum += (c.r + c.g + c.b) / 3.0f;
        });
        return sum / static_cast<float>(width * height);
    }
};

// Share of a region's pixels that differ clearly between two pictures.
float changed(const Picture& a, const Picture& b, Region r) {
    int hits = 0;
    int n = 0;
    a.each(r, [&](int x, int y) {
        const glm::vec3 d = glm::abs(a.at(x, y) - b.at(x, y));
        hits += d.r + d.g + d.b > 0.12f ? 1 : 0;
        ++n;
    });
    return n ? static_cast<float>(hits) / static_cast<float>(n) : 0.0f;
}

// Scenery colours, tuned on the pictures of a career level's start in each environment (level 4:
// its city blocks stand close beside the start, so their lit windows fill the corners looked at).
bool grass(glm::vec3 c) {
    return c.g > 0.35f && c.g > c.r + 0.1f && c.g > c.b + 0.1f;
}
bool pine(glm::vec3 c) {  // dark needles, in shade
    return c.g > 0.08f && c.g < 0.35f && c.g > c.r + 0.03f && c.g >= c.b;
}
bool snowWhite(glm::vec3 c) {  // white to pale blue, never warm
    return std::min({c.r, c.g, c.b}) > 0.8f && c.b >= c.r - 0.03f;
}
bool sand(glm::vec3 c) {
    return c.r > 0.55f && c.r > c.g + 0.08f && c.g > c.b + 0.12f;
}
bool litWindow(glm::vec3 c) {  // warm yellow-white, unlike the orange of sand
    return c.r > 0.85f && c.g > 0.85f && std::abs(c.r - c.g) < 0.06f && c.b < c.r - 0.1f;
}
bool dark(glm::vec3 c) {
    return std::max({c.r, c.g, c.b}) < 0.3f;
}
bool grey(glm::vec3 c) {
    return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}) < 0.06f;
}

// Runs skyway in a window on its own virtual display and reads the picture it wrote.
Picture shoot(const std::filesystem::path& dir, const std::string& args) {
    const std::filesystem::path file = dir / "shot.png";
    std::filesystem::remove(file);
    std::filesystem::remove_all(dir / "data");
    std::filesystem::create_directories(dir);
    const std::string command =
        "xvfb-run -a -s '-screen 0 1280x720x24' env ASAN_OPTIONS=detect_leaks=0 " +
        std::string(SKYWAY_BINARY) + " --data-dir " + (dir / "data").string() + " --width " +
        std::to_string(kWidth) + " --height " + std::to_string(kHeight) + " --screenshot " +
        file.string() + " " + args + " 2>&1";
    std::string output;
    int status = -1;
    // Virtual displays started side by side by parallel tests can race for one number; such a
    // start-up failure is tried again, anything else counts.
    for (int attempt = 0; attempt < 3; ++attempt) {
        output.clear();
        FILE* pipe = ::popen(command.c_str(), "r");
        if (!pipe) {
            ADD_FAILURE() << "cannot run " << command;
            return {};
        }
        std::array<char, 4096> buffer{};
        while (std::fgets(buffer.data(), static_cast<int>(buffer.size()), pipe))
            output += buffer.data();
        status = ::pclose(pipe);
        if (output.find("xvfb-run: error") == std::string::npos) break;
    }
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command << "\n" << output;
    Picture picture;
    int channels = 0;
    picture.pixels.reset(
        stbi_load(file.string().c_str(), &picture.width, &picture.height, &channels, 3),
        stbi_image_free);
    EXPECT_TRUE(picture.pixels) << "no picture written by " << command << "\n" << output;
    EXPECT_EQ(picture.width, kWidth);
    if (!picture.pixels) picture.width = picture.height = 0;
    return picture;
}

std::string script(const std::string& name) {
    return " --script " + std::string(SKYWAY_SOURCE_DIR) + "/tests/render/scripts/" + name;
}

class LookPicturesTest : public ::testing::Test {
protected:
    Picture shoot(const std::string& args) { return ::shoot(dir_.path(), args); }

    testing_support::TempDirectory dir_;
};

TEST_F(LookPicturesTest, EachEnvironmentShowsItsOwnScenery) {
    const std::array<const char*, 4> names{"mountain", "snow", "desert", "city"};
    std::map<std::string, Picture> pictures;
    for (std::size_t env = 0; env < names.size(); ++env) {
        pictures[names[env]] =
            shoot("--mode 2 --level 4" + script("env" + std::to_string(env) + ".skw"));
        ASSERT_TRUE(pictures[names[env]].pixels) << names[env];
    }
    // Each colour covers a share of one environment's scenery and stays scarce in the others.
    struct Case {
        const char* environment;
        const char* colour;
        bool (*test)(glm::vec3);
        float least;       // in its own environment
        float mostOthers;  // in every other one; below zero where others share it
    };
    const Case cases[] = {
        {"mountain", "grass green", grass, 0.06f, 0.02f},  // behind the track's barriers
        {"mountain", "pine green", pine, 0.02f, -1.0f},    // snowy pines are green in shade too
        {"snow", "snow white", snowWhite, 0.25f, 0.06f},
        {"desert", "sand", sand, 0.25f, 0.05f},
        {"city", "lit windows", litWindow, 0.02f, 0.01f},  // past the barriers
        {"city", "dark building fronts", dark, 0.23f, -1.0f},
    };
    for (const Case& c : cases) {
        for (const auto& [name, picture] : pictures) {
            const float share = picture.sceneryShare(c.test);
            if (name == c.environment) {
                EXPECT_GT(share, c.least) << c.colour << " in " << name;
            } else if (c.mostOthers >= 0.0f) {
                EXPECT_LT(share, c.mostOthers) << c.colour << " in " << name;
            }
        }
    }
}

TEST_F(LookPicturesTest, HurdlesMoveWhereTheyStand) {
    // The car waits at the start while the hurdle ahead of it turns; two frames a little apart
    // differ where the hurdle stands and not on the road below the car.
    struct Case {
        const char* hurdle;
        int level;
        Region where;
    };
    const Case cases[] = {
        {"rotating box", 4, {0.45f, 0.25f, 0.62f, 0.47f}},
        {"rolling tyre", 13, {0.42f, 0.2f, 0.6f, 0.47f}},
    };
    const Region road{0.35f, 0.75f, 0.65f, 0.98f};
    for (const Case& c : cases) {
        const std::string level = "--seed 1 --mode 2 --level " + std::to_string(c.level);
        const Picture before = shoot(level + " --frames 90");
        const Picture after = shoot(level + " --frames 100");
        ASSERT_TRUE(before.pixels && after.pixels) << c.hurdle;
        EXPECT_GT(changed(before, after, c.where), 0.015f) << c.hurdle;
        EXPECT_LT(changed(before, after, road), 0.003f) << c.hurdle;
    }
}

TEST_F(LookPicturesTest, GarageFlowWeathersLookApart) {
    // The seeds roll a clear day, rain and snow on the same level.
    // Each waits out the 20 s intro, so the three run side by side in folders of their own.
    const auto level = [&](int seed) {
        return std::async(std::launch::async, [this, seed] {
            return ::shoot(dir_.path() / std::to_string(seed),
                           "--flow garage --mode 1 --level 12 --seed " + std::to_string(seed) +
                               script("garage_flow_level.skw"));
        });
    };
    auto dayShot = level(7);
    auto rainShot = level(2);
    auto snowShot = level(13);
    const Picture day = dayShot.get();
    const Picture rain = rainShot.get();
    const Picture snow = snowShot.get();
    ASSERT_TRUE(day.pixels && rain.pixels && snow.pixels);
    // Rain: darker and greyer than the day.
    EXPECT_LT(rain.brightness(), day.brightness() - 0.05f);
    EXPECT_GT(rain.sceneryShare(grey), day.sceneryShare(grey) + 0.15f);
    // Snow: white ground and snowfall where the day has green.
    EXPECT_GT(snow.sceneryShare(snowWhite), day.sceneryShare(snowWhite) + 0.07f);
    EXPECT_GT(day.sceneryShare(grass), 0.04f);  // behind the track's barriers
    EXPECT_LT(snow.sceneryShare(grass), 0.02f);
    EXPECT_LT(rain.sceneryShare(grass), 0.02f);
}

}  // namespace
