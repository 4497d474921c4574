// The windowed game end to end: the real executable under a virtual display draws each screen
// of a first launch, and the pictures it writes show what that screen should.
#include <stb_image.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/render/Material.h"
#include "platform/render/gl/SkyPalette.h"
#include "support/Skyway.h"
#include "support/TempDirectory.h"

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 360;

struct Picture {
    int width = 0;
    int height = 0;
    std::unique_ptr<unsigned char, decltype(&stbi_image_free)> pixels{nullptr, stbi_image_free};

    glm::vec3 at(int x, int y) const {  // y from the top, colours 0..1
        const unsigned char* p = pixels.get() + (static_cast<std::size_t>(y) * width + x) * 3;
        return glm::vec3(p[0], p[1], p[2]) / 255.0f;
    }
    // The mean colour of a region given as fractions of the picture, from the top left.
    glm::vec3 mean(float x0, float y0, float x1, float y1) const {
        glm::vec3 sum(0.0f);
        int n = 0;
        for (int y = static_cast<int>(y0 * height); y < static_cast<int>(y1 * height); ++y) {
            for (int x = static_cast<int>(x0 * width); x < static_cast<int>(x1 * width); ++x) {
                sum += at(x, y);
                ++n;
            }
        }
        return n ? sum / static_cast<float>(n) : sum;
    }
    // Share of the pixels in a region for which `test` holds.
    template <class Test>
    float share(Test test, float x0 = 0, float y0 = 0, float x1 = 1, float y1 = 1) const {
        int hits = 0;
        int n = 0;
        for (int y = static_cast<int>(y0 * height); y < static_cast<int>(y1 * height); ++y) {
            for (int x = static_cast<int>(x0 * width); x < static_cast<int>(x1 * width); ++x) {
                hits += test(at(x, y)) ? 1 : 0;
                ++n;
            }
        }
        return n ? static_cast<float>(hits) / static_cast<float>(n) : 0.0f;
    }
};

bool green(glm::vec3 c) {
    return c.g > 0.5f && c.g > c.r + 0.25f && c.g > c.b + 0.25f;
}
bool red(glm::vec3 c) {
    return c.r > 0.45f && c.r > c.g * 2.0f && c.r > c.b * 2.0f;
}
bool light(glm::vec3 c) {
    return std::min({c.r, c.g, c.b}) > 0.85f;
}

class ScreenshotTest : public ::testing::Test {
protected:
    // Runs skyway in a window on its own virtual display and reads the picture it wrote.
    Picture shoot(const std::string& args) {
        const std::filesystem::path file = dir_.path() / "shot.png";
        std::filesystem::remove(file);
        const std::string command =
            "xvfb-run -a -s '-screen 0 1280x720x24' env ASAN_OPTIONS=detect_leaks=0 " +
            std::string(SKYWAY_BINARY) + " --data-dir " + (dir_.path() / "data").string() +
            " --width " + std::to_string(kWidth) + " --height " + std::to_string(kHeight) +
            " --screenshot " + file.string() + " " + args + " 2>&1";
        Picture picture;
        int status = -1;
        // Virtual displays started side by side by parallel tests can race for one number;
        // such a start-up failure is tried again, anything else counts.
        for (int attempt = 0; attempt < 3; ++attempt) {
            output_.clear();
            FILE* pipe = ::popen(command.c_str(), "r");
            if (!pipe) {
                ADD_FAILURE() << "cannot run " << command;
                return picture;
            }
            std::array<char, 4096> buffer{};
            while (std::fgets(buffer.data(), static_cast<int>(buffer.size()), pipe))
                output_ += buffer.data();
            status = ::pclose(pipe);
            if (output_.find("xvfb-run: error") == std::string::npos) break;
        }
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command << "\n" << output_;
        int channels = 0;
        picture.pixels.reset(
            stbi_load(file.string().c_str(), &picture.width, &picture.height, &channels, 3));
        EXPECT_TRUE(picture.pixels) << "no picture written by " << command << "\n" << output_;
        if (!picture.pixels) picture.width = picture.height = 0;
        return picture;
    }

    static std::string script(const char* name) {
        return std::string(" --script ") + SKYWAY_SOURCE_DIR + "/tests/render/scripts/" + name;
    }

    testing_support::TempDirectory dir_;
    std::string output_;
};

TEST_F(ScreenshotTest, FirstLaunchShowsTheConsentFormOverTheSplash) {
    const Picture p = shoot("--frames 30");
    ASSERT_EQ(p.width, kWidth);
    ASSERT_EQ(p.height, kHeight);
    // A light form in the middle of a dark screen.
    EXPECT_GT(p.share(light, 0.3f, 0.25f, 0.7f, 0.35f), 0.6f);
    EXPECT_LT(p.share(light, 0.0f, 0.0f, 0.15f, 1.0f), 0.05f);
    // Its two answers: a green one among them.
    EXPECT_GT(p.share(green, 0.53f, 0.62f, 0.71f, 0.71f), 0.5f);
}

TEST_F(ScreenshotTest, MainMenuShowsTitleAndPlayButtonOverTheSkyway) {
    const Picture p = shoot(script("main_menu.skw"));
    ASSERT_TRUE(p.pixels);
    EXPECT_GT(p.share(green, 0.35f, 0.3f, 0.65f, 0.55f), 0.15f);  // PLAY
    EXPECT_GT(p.share(light, 0.2f, 0.15f, 0.8f, 0.3f), 0.05f);    // the title's letters
    // Beside the title the dusk sky shows through the menu, not a black void.
    const glm::vec3 sky = p.mean(0.0f, 0.3f, 0.12f, 0.4f);
    EXPECT_GT(sky.r + sky.g + sky.b, 0.45f);
    EXPECT_GT(sky.r, sky.b);
}

TEST_F(ScreenshotTest, GarageShowsTheLitCarInTheMiddle) {
    const Picture p = shoot(script("garage.skw"));
    ASSERT_TRUE(p.pixels);
    // The first car is red; the 3D view draws it between the side panels.
    EXPECT_GT(p.share(red, 0.35f, 0.35f, 0.65f, 0.7f), 0.1f);
    // Lit, not flat: its faces differ in brightness.
    float lo = 1.0f, hi = 0.0f;
    for (int y = static_cast<int>(0.35f * p.height); y < static_cast<int>(0.7f * p.height); ++y) {
        for (int x = static_cast<int>(0.35f * p.width); x < static_cast<int>(0.65f * p.width);
             ++x) {
            if (!red(p.at(x, y))) continue;
            lo = std::min(lo, p.at(x, y).r);
            hi = std::max(hi, p.at(x, y).r);
        }
    }
    EXPECT_GT(hi - lo, 0.1f);
}

// Tiles along one row of pixels: spans of tile grey wide enough to be a tile, bridging the
// strokes of the numbers on them.
int tilesAlong(const Picture& p, int y) {
    const auto tile = [](glm::vec3 c) {
        return std::abs(c.r - c.b) < 0.1f && c.r > 0.3f && c.r < 0.45f;
    };
    int tiles = 0;
    int span = 0;
    int gap = 0;
    for (int x = 0; x <= p.width; ++x) {
        if (x < p.width && tile(p.at(x, y))) {
            span += gap + 1;
            gap = 0;
            continue;
        }
        if (++gap < p.width / 50 && x < p.width) continue;
        if (span > p.width / 20) ++tiles;
        span = 0;
        gap = 0;
    }
    return tiles;
}

TEST_F(ScreenshotTest, LevelGridShowsTwentyTiles) {
    const Picture p = shoot(script("level_grid.skw"));
    ASSERT_TRUE(p.pixels);
    // Bands of pixel rows crossing grey tiles, top to bottom, by the most tiles one crosses:
    // four rows of five, but the selected first tile is lit blue, so its row has four grey.
    std::vector<int> bands;
    int most = 0;
    int height = 0;
    for (int y = 0; y <= p.height; ++y) {
        const int tiles = y < p.height ? tilesAlong(p, y) : 0;
        if (tiles >= 3) {
            most = std::max(most, tiles);
            ++height;
            continue;
        }
        // Thin bands are the edges of other things.
        if (height > p.height / 30) bands.push_back(most);
        most = 0;
        height = 0;
    }
    EXPECT_EQ(bands, (std::vector<int>{4, 5, 5, 5}));
    const auto blue = [](glm::vec3 c) { return c.b > 0.8f && c.r < 0.3f; };
    EXPECT_GT(p.share(blue, 0.0f, 0.0f, 0.35f, 0.5f), 0.01f);
}

struct Environment {
    int env;
    const char* name;
    glm::vec4 color;  // as the gameplay scene sets it
};

void PrintTo(const Environment& e, std::ostream* os) {
    *os << e.name;
}

class EnvironmentShot : public ScreenshotTest, public ::testing::WithParamInterface<Environment> {};

// How far a colour is from a sky's gradient.
float distanceToSky(const engine::gl::SkyGradient& sky, glm::vec3 c) {
    float best = std::numeric_limits<float>::max();
    for (int i = 0; i <= 50; ++i)
        best = std::min(
            best, glm::distance(engine::gl::skyColorAt(sky, static_cast<float>(i) / 50.0f), c));
    return best;
}

const std::array<Environment, 4> kEnvironments{{
    {0, "mountain", {0.45f, 0.65f, 0.95f, 1}},
    {1, "snow", {0.8f, 0.86f, 0.95f, 1}},
    {2, "desert", {0.95f, 0.75f, 0.5f, 1}},
    {3, "city", {0.55f, 0.6f, 0.7f, 1}},
}};

engine::gl::SkyGradient skyOf(const Environment& e) {
    engine::Material m;
    m.name = e.name;
    m.color = e.color;
    return *engine::gl::skyFor(m);
}

TEST_P(EnvironmentShot, TopRowsShowThatEnvironmentsSky) {
    const Environment& e = GetParam();
    const Picture p =
        shoot("--mode 2 --level 1" + script(("env" + std::to_string(e.env) + ".skw").c_str()));
    ASSERT_TRUE(p.pixels);
    // Between the level pill and the pause button nothing but sky is up there.
    const glm::vec3 top = p.mean(0.46f, 0.01f, 0.54f, 0.06f);
    const float own = distanceToSky(skyOf(e), top);
    EXPECT_LT(own, 0.08f) << e.name;
    for (const Environment& other : kEnvironments) {
        if (other.env != e.env) {
            EXPECT_LT(own, distanceToSky(skyOf(other), top))
                << e.name << " looks like " << other.name;
        }
    }
    // A gradient, not a flat fill: lighter and hazier towards the horizon.
    const glm::vec3 low = p.mean(0.46f, 0.22f, 0.54f, 0.26f);
    EXPECT_GT(glm::distance(top, low), 0.05f) << e.name;
    EXPECT_LT(distanceToSky(skyOf(e), low), 0.08f) << e.name;
    // The asphalt beside the car is darker than the sky above it.
    const glm::vec3 road = p.mean(0.3f, 0.85f, 0.4f, 0.95f);
    EXPECT_LT(road.r + road.g + road.b + 0.3f, top.r + top.g + top.b) << e.name;
}

INSTANTIATE_TEST_SUITE_P(Skies, EnvironmentShot, ::testing::ValuesIn(kEnvironments),
                         [](const auto& info) { return std::string(info.param.name); });

bool yellow(glm::vec3 c) {
    return c.r > 0.6f && c.g > 0.5f && c.b < 0.35f && c.r - c.b > 0.4f;
}

TEST_F(ScreenshotTest, GarageFlowGarageShowsTheLockedVehicleWithItsPrice) {
    const Picture p = shoot("--flow garage --scene Garage" + script("garage_flow_garage.skw"));
    ASSERT_TRUE(p.pixels);
    // The third vehicle, yellow, stands in the middle under its lock; 5000 cash buys it.
    EXPECT_GT(p.share(yellow, 0.35f, 0.4f, 0.65f, 0.62f), 0.15f);
    EXPECT_GT(p.share(yellow, 0.47f, 0.17f, 0.53f, 0.27f), 0.1f);  // the padlock
    EXPECT_GT(p.share(green, 0.79f, 0.68f, 0.94f, 0.76f), 0.5f);   // BUY
}

TEST_F(ScreenshotTest, GarageFlowLevelDrawsItsSkyOverADarkTrack) {
    const Picture p = shoot("--flow garage --mode 1 --level 12" + script("garage_flow_level.skw"));
    ASSERT_TRUE(p.pixels);
    // Whatever weather it rolled, the sky between the top pills is daylight and the road dark.
    const glm::vec3 sky = p.mean(0.3f, 0.0f, 0.6f, 0.15f);
    const glm::vec3 road = p.mean(0.3f, 0.78f, 0.4f, 0.9f);
    EXPECT_GT(sky.r + sky.g + sky.b, 0.9f);
    EXPECT_LT(road.r + road.g + road.b, 0.7f);
}

TEST_F(ScreenshotTest, WinningALevelShowsTheResultPanel) {
    const Picture p = shoot("--mode 2 --level 1" + script("win.skw"));
    ASSERT_TRUE(p.pixels);
    EXPECT_NE(output_.find("ok until 180 shown gamePlayPanels[4]"), std::string::npos) << output_;
    // The panel's buttons along its foot: blue home and restart, green next.
    const auto blue = [](glm::vec3 c) { return c.b > 0.8f && c.r < 0.3f; };
    EXPECT_GT(p.share(blue, 0.25f, 0.68f, 0.55f, 0.78f), 0.3f);
    EXPECT_GT(p.share(green, 0.6f, 0.68f, 0.73f, 0.78f), 0.5f);
    EXPECT_GT(p.share(light, 0.2f, 0.08f, 0.8f, 0.18f), 0.05f);  // its title
}

TEST_F(ScreenshotTest, WonLevelsCarryTheirMedalsOnTheLevelGrid) {
    const Picture p = shoot(script("level_grid_medals.skw"));
    ASSERT_TRUE(p.pixels);
    // The discs in the top left corners of levels 1 (gold), 2 (silver) and 4 (bronze); level 3
    // was won slower than bronze and has none.
    const auto gold = [](glm::vec3 c) { return c.r > 0.85f && c.g > 0.65f && c.b < 0.35f; };
    const auto silver = [](glm::vec3 c) { return c.r > 0.7f && c.g > 0.7f && c.b > 0.75f; };
    const auto bronze = [](glm::vec3 c) {
        return c.r > 0.65f && c.g > 0.38f && c.g < 0.6f && c.b < 0.35f;
    };
    const auto disc = [](int column) {
        return glm::vec2{0.150f + 0.156f * static_cast<float>(column), 0.23f};
    };
    const auto around = [&](auto test, glm::vec2 at) {
        return p.share(test, at.x - 0.008f, at.y - 0.012f, at.x + 0.008f, at.y + 0.012f);
    };
    EXPECT_GT(around(gold, disc(0)), 0.5f);
    EXPECT_GT(around(silver, disc(1)), 0.5f);
    EXPECT_LT(around(bronze, disc(2)) + around(gold, disc(2)) + around(silver, disc(2)), 0.1f);
    EXPECT_GT(around(bronze, disc(3)), 0.5f);
}

// The shipped assets with the first player car's body and glass drawn from the loader tests'
// model: its Body part (with a green Spoiler) and a node the file lacks.
std::filesystem::path assetsWithModelCar(const std::filesystem::path& dir) {
    namespace fs = std::filesystem;
    const fs::path shipped = fs::path(SKYWAY_SOURCE_DIR) / "assets";
    const fs::path assets = dir / "assets";
    fs::create_directories(assets / "models");
    for (const fs::directory_entry& entry : fs::directory_iterator(shipped)) {
        const fs::path name = entry.path().filename();
        if (name != "All Player Cars" && name != "models")
            fs::create_directory_symlink(entry.path(), assets / name);
    }
    for (const fs::directory_entry& entry : fs::directory_iterator(shipped / "models"))
        fs::create_directory_symlink(entry.path(), assets / "models" / entry.path().filename());
    fs::copy(shipped / "All Player Cars", assets / "All Player Cars");
    fs::copy_file(fs::path(SKYWAY_SOURCE_DIR) / "tests/render/fixtures/tiny.glb",
                  assets / "models/tiny.glb");
    const fs::path car = assets / "All Player Cars/Car1final.json";
    nlohmann::json json = nlohmann::json::parse(std::ifstream(car));
    for (nlohmann::json& object : json["objects"]) {
        if (object["name"] != "Body" && object["name"] != "Glass") continue;
        nlohmann::json& mesh = object["components"][0];
        if (object["name"] == "Body") {
            // The car's own model is drawn in the car's frame; the small one stands on a
            // body's height, as the old box body did.
            object["position"] = {0, 0.767, 0};
            object["scale"] = {1, 1, 1};
            mesh["model"] = "models/tiny.glb";
            mesh["node"] = "Body";
        } else {
            mesh["model"] = "models/tiny.glb";
            mesh["node"] = "NoSuchNode";
        }
    }
    std::ofstream(car) << json.dump();
    return assets;
}

TEST_F(ScreenshotTest, ACarPartDrawnFromAModelTakesItsPaintAndKeepsItsOwnMaterials) {
    const std::filesystem::path assets = assetsWithModelCar(dir_.path());
    const Picture p =
        shoot("--verbose --assets " + assets.string() + " --mode 2 --level 2" + script("env0.skw"));
    ASSERT_TRUE(p.pixels);
    // The chase camera looks at the car's back. The model's paint shows the colour the game
    // gives the body (the first paint, red), not the material's own white.
    const auto paint = [](glm::vec3 c) {
        return c.r > 0.2f && c.r > c.g * 3.0f && c.r > c.b * 3.0f;
    };
    EXPECT_GT(p.share(paint, 0.42f, 0.55f, 0.58f, 0.68f), 0.8f);
    // Its spoiler child keeps its own green picture.
    const auto spoiler = [](glm::vec3 c) {
        return c.g > 0.35f && c.g > c.r * 2.0f && c.g > c.b * 2.0f;
    };
    EXPECT_GT(p.share(spoiler, 0.4f, 0.35f, 0.6f, 0.6f), 0.03f);
    // The node the file lacks is named once, and the glass falls back to its box.
    std::size_t named = 0;
    for (std::size_t at = output_.find("has no node \"NoSuchNode\""); at != std::string::npos;
         at = output_.find("has no node \"NoSuchNode\"", at + 1))
        ++named;
    EXPECT_EQ(named, 1u) << output_;
}

float brightness(glm::vec3 c) {
    return c.r + c.g + c.b;
}

// Pixels of the sky band between the top pills, above the progress bar, that stray from the
// mountain sky's gradient.
float cloudShare(const Picture& p) {
    const engine::gl::SkyGradient sky = skyOf(kEnvironments[0]);
    return p.share([&sky](glm::vec3 c) { return distanceToSky(sky, c) > 0.05f; }, 0.3f, 0.0f, 0.72f,
                   0.12f);
}

TEST_F(ScreenshotTest, MediumQualityShowsSunShadowsAndCloudsLowQualityNeither) {
    // A moment after the start of career level 2 the sun stands high behind the car: its shadow
    // lies on the road just below its bumper, either side of the yellow centre line.
    const auto road = [](const Picture& p) {
        return std::array<float, 2>{
            (brightness(p.mean(0.43f, 0.70f, 0.47f, 0.74f)) +
             brightness(p.mean(0.53f, 0.70f, 0.57f, 0.74f))) /
                2.0f,                                         // under the car
            brightness(p.mean(0.25f, 0.70f, 0.32f, 0.74f))};  // open road beside it
    };
    const Picture shadowed = shoot("--quality medium --mode 2 --level 2" + script("env0.skw"));
    ASSERT_TRUE(shadowed.pixels);
    const auto [under, open] = road(shadowed);
    EXPECT_LT(under, open - 0.2f) << "under the car " << under << ", open road " << open;
    EXPECT_GT(cloudShare(shadowed), 0.02f);
    // Without the shadow map only the soft patch shades the road under the car, more faintly,
    // and the sky is its plain gradient.
    const Picture plain = shoot("--quality low --mode 2 --level 2" + script("env0.skw"));
    ASSERT_TRUE(plain.pixels);
    const auto [plainUnder, plainOpen] = road(plain);
    EXPECT_GT(plainUnder, under + 0.1f) << "patch " << plainUnder << ", shadow map " << under;
    EXPECT_LT(cloudShare(plain), 0.002f);
}

// The ghost of a won run sets off from the car's own place: over the car it is see-through
// (the red paint shows) and tinted (pale blue lifts it), not a second solid car.
TEST_F(ScreenshotTest, TheGhostOverTheCarIsSeeThroughAndTinted) {
    const auto throughGhost = [](glm::vec3 c) { return c.r > c.b && c.b > 0.25f && c.r > 0.35f; };
    const auto car = [](glm::vec3 c) { return c.r > 0.2f && c.r > c.g * 3.0f && c.r > c.b * 3.0f; };
    const Picture alone = shoot("--mode 2 --level 2" + script("ghost_start.skw"));
    ASSERT_TRUE(alone.pixels);
    const testing_support::ProcessRun won = testing_support::skyway(
        "--headless --mode 2 --level 2 --autopilot --data-dir " + (dir_.path() / "data").string());
    ASSERT_NE(won.out.find("result: win"), std::string::npos) << won.out;
    const Picture raced = shoot("--mode 2 --level 2" + script("ghost_start.skw"));
    ASSERT_TRUE(raced.pixels);
    // The car's back, where the chase camera looks.
    const auto inBack = [](const Picture& p, auto test) {
        return p.share(test, 0.42f, 0.55f, 0.58f, 0.68f);
    };
    const auto redShows = [](glm::vec3 c) { return c.r > c.b + 0.05f; };
    EXPECT_GT(inBack(alone, car), 0.6f);
    EXPECT_LT(inBack(alone, throughGhost), 0.05f);
    EXPECT_GT(inBack(raced, throughGhost), 0.25f) << "the ghost's tint over the car";
    EXPECT_GT(inBack(raced, redShows), 0.8f) << "the car shows through the ghost";
}

}  // namespace
