// The checked-in models, levels, cars and vehicles are what their generators write, every model
// a level names exists, and redressing the levels left what the car collides with as it was.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/render/gl/ProceduralTextures.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const fs::path kSource = SKYWAY_SOURCE_DIR;
const fs::path kAssets = kSource / "assets";

std::string slurp(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

json readJson(const fs::path& file) {
    return json::parse(slurp(file));
}

// The JSON chunk of a binary glTF file.
json glbDocument(const fs::path& file) {
    const std::string bytes = slurp(file);
    if (bytes.size() < 20 || bytes.compare(0, 4, "glTF") != 0) return nullptr;
    std::uint32_t length = 0;
    for (int i = 3; i >= 0; --i)
        length =
            (length << 8) | static_cast<unsigned char>(bytes[12 + static_cast<std::size_t>(i)]);
    if (bytes.compare(16, 4, "JSON") != 0 || 20 + length > bytes.size()) return nullptr;
    return json::parse(bytes.substr(20, length));
}

std::set<std::string> topLevelNodes(const json& doc) {
    std::set<std::string> names;
    for (const auto& index : doc["scenes"][0]["nodes"])
        names.insert(doc["nodes"][index.get<std::size_t>()]["name"].get<std::string>());
    return names;
}

std::vector<fs::path> filesUnder(const fs::path& root, const std::string& extension) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        if (entry.is_regular_file() && entry.path().extension() == extension)
            files.push_back(entry.path());
    return files;
}

class ScratchFolder {
public:
    // Named by the test and a random number: runs of the suite side by side (two builds, two
    // checkouts on one machine) must not clear each other's folder.
    ScratchFolder() {
        path_ = fs::temp_directory_path() /
                ("skyway-art-" +
                 std::to_string(std::hash<std::string>{}(
                     testing::UnitTest::GetInstance()->current_test_info()->name())) +
                 "-" + std::to_string(std::random_device{}()));
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~ScratchFolder() { fs::remove_all(path_); }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// Checks that every file `script` wrote under `written` equals the checked-in one under
// `shipped` and that it wrote every checked-in file of that kind.
void expectSameFiles(const std::string& script, const fs::path& written, const fs::path& shipped,
                     const std::string& extension) {
    const auto made = filesUnder(written, extension);
    ASSERT_FALSE(made.empty()) << script << " wrote nothing under " << written;
    for (const auto& file : made) {
        const fs::path twin = shipped / fs::relative(file, written);
        ASSERT_TRUE(fs::exists(twin)) << twin << " is written but not checked in";
        EXPECT_TRUE(slurp(file) == slurp(twin))
            << twin << " differs from what " << script << " writes now: run it again and commit";
    }
    EXPECT_EQ(made.size(), filesUnder(shipped, extension).size())
        << "a checked-in file under " << shipped << " is no longer written by " << script;
}

// Runs a generator into a scratch folder and compares each of `folders` (under the assets
// folder, or "" for the output's top) with the checked-in files of that kind.
void expectReproduces(const std::string& script, const fs::path& shipped,
                      const std::vector<std::string>& folders, const std::string& extension) {
#ifndef SKYWAY_PYTHON
    (void)script, (void)shipped, (void)folders, (void)extension;
    GTEST_SKIP() << "no python3 found when the build was configured";
#else
    ScratchFolder scratch;
    const std::string command = std::string("\"") + SKYWAY_PYTHON + "\" \"" +
                                (kSource / script).string() + "\" --out \"" +
                                scratch.path().string() + "\"";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    for (const auto& folder : folders) {
        SCOPED_TRACE(folder);
        expectSameFiles(script, scratch.path() / folder, shipped / folder, extension);
    }
#endif
}

TEST(ArtPipeline, VehicleModelsAreWhatTheirGeneratorWrites) {
    expectReproduces("tools/models/vehicles.py", kAssets / "models/vehicles", {""}, ".glb");
}

TEST(ArtPipeline, HurdleModelsAreWhatTheirGeneratorWrites) {
    expectReproduces("tools/models/props.py", kAssets / "models/hurdles", {""}, ".glb");
}

TEST(ArtPipeline, SceneryModelsAreWhatTheirGeneratorWrites) {
    expectReproduces("tools/models/scenery.py", kAssets / "models/scenery", {""}, ".glb");
}

TEST(ArtPipeline, CareerLevelsAndCarsAreWhatTheirGeneratorWrites) {
    expectReproduces("tools/make_assets.py", kAssets,
                     {"All Levels", "All Player Cars", "All Parking Cars"}, ".json");
}

TEST(ArtPipeline, GarageLevelsAreWhatTheirGeneratorWrites) {
    expectReproduces("tools/make_garage_levels.py", kAssets, {"Garage Levels"}, ".json");
}

// The garage flow's vehicles have one owner, their generator: a price or a tuning typed into a
// file by hand fails here.
TEST(ArtPipeline, GarageVehiclesAreWhatTheirGeneratorWrites) {
    expectReproduces("tools/make_garage_vehicles.py", kAssets, {"Garage Vehicles"}, ".json");
}

void collectMeshes(const json& objects, std::vector<json>& meshes) {
    for (const auto& o : objects) {
        for (const auto& c : o.value("components", json::array()))
            if (c.value("type", "") == "Mesh") meshes.push_back(c);
        collectMeshes(o.value("children", json::array()), meshes);
    }
}

struct ShippedMesh {
    fs::path file;
    json mesh;
};

// Every Mesh of every shipped level, read once for the tests that look at them all.
const std::vector<ShippedMesh>& shippedMeshes() {
    static const std::vector<ShippedMesh> all = [] {
        std::vector<ShippedMesh> out;
        for (const char* folder : {"All Levels", "Garage Levels"}) {
            for (const auto& file : filesUnder(kAssets / folder, ".json")) {
                std::vector<json> meshes;
                collectMeshes(readJson(file).value("objects", json::array()), meshes);
                for (auto& mesh : meshes)
                    out.push_back({file, std::move(mesh)});
            }
        }
        return out;
    }();
    return all;
}

TEST(ArtPipeline, EveryModelALevelNamesExistsWithItsNode) {
    std::map<std::string, std::set<std::string>> nodesOf;
    int named = 0;
    for (const auto& [file, mesh] : shippedMeshes()) {
        const std::string model = mesh.value("model", "");
        if (model.empty()) continue;
        ++named;
        if (!nodesOf.contains(model)) {
            const json doc = glbDocument(kAssets / model);
            ASSERT_FALSE(doc.is_null()) << file << " names " << model << ", no model file";
            nodesOf[model] = topLevelNodes(doc);
        }
        const std::string node = mesh.value("node", "");
        EXPECT_TRUE(node.empty() || nodesOf[model].contains(node))
            << file << " names node \"" << node << "\" of " << model << ", which has none";
    }
    // The levels really are drawn from models, hurdles and fittings alike.
    EXPECT_GT(named, 1000);
    EXPECT_GE(nodesOf.size(), 8u);
}

// A name without a picture draws the flat colour only, so a misspelt one would go unseen.
TEST(ArtPipeline, EveryPictureALevelNamesIsPainted) {
    std::set<std::string> names;
    for (const auto& shipped : shippedMeshes())
        if (const std::string t = shipped.mesh.value("texture", ""); !t.empty()) names.insert(t);
    for (const char* surface :
         {"asphalt", "dashes", "kerb", "ramp", "chevrons", "hazard", "concrete"})
        EXPECT_TRUE(names.contains(surface)) << "no level wears " << surface;
    for (const std::string& name : names)
        EXPECT_TRUE(engine::gl::makeTexture(name, 16).has_value()) << name << " has no picture";
}

// Track markings read as two colours each; the kicker's arrows are centred on the lane.
TEST(ArtPipeline, TrackMarkingsShowTheirTwoColours) {
    struct Marking {
        const char* name;
        std::array<std::uint8_t, 3> first, second;
    };
    const Marking markings[] = {{"kerb", {209, 20, 15}, {242, 242, 237}},
                                {"hazard", {250, 194, 13}, {20, 20, 23}},
                                {"chevrons", {250, 204, 20}, {26, 26, 28}},
                                {"dashes", {255, 255, 255}, {56, 56, 61}}};
    for (const Marking& m : markings) {
        const auto picture = engine::gl::makeTexture(m.name, 64);
        ASSERT_TRUE(picture) << m.name;
        int first = 0, second = 0;
        for (std::size_t i = 0; i < picture->rgba.size(); i += 4) {
            const auto near = [&](const std::array<std::uint8_t, 3>& c) {
                for (std::size_t k = 0; k < 3; ++k)
                    if (std::abs(int(picture->rgba[i + k]) - int(c[k])) > 3) return false;
                return true;
            };
            first += near(m.first);
            second += near(m.second);
        }
        const int pixels = 64 * 64;
        EXPECT_GT(first, pixels / 4) << m.name;
        EXPECT_GT(second, pixels / 4) << m.name;
    }
    // Mirrored about the middle of the piece (u = 0 and u = 1 are the same line).
    const auto chevrons = engine::gl::makeTexture("chevrons", 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            ASSERT_EQ(chevrons->rgba[static_cast<std::size_t>((y * 64 + x) * 4)],
                      chevrons->rgba[static_cast<std::size_t>((y * 64 + 63 - x) * 4)])
                << x << "," << y;
}

// The elevated decks stand on pillars down to the ground; a pillar is scenery only, so the car
// can never hit one.
TEST(ArtPipeline, PillarsHoldTheDecksUpWithoutColliders) {
    for (const char* level : {"All Levels/New/Level19", "All Levels/Bus/Level7",
                              "Garage Levels/Mode1/Level50", "Garage Levels/Mode2/Level4"}) {
        SCOPED_TRACE(level);
        const json objects = readJson(kAssets / (std::string(level) + ".json"))["objects"];
        std::vector<json> roads, pillars;
        for (const auto& o : objects) {
            const std::string name = o["name"];
            if (name.starts_with("Road")) roads.push_back(o);
            if (name.starts_with("Pillar")) pillars.push_back(o);
        }
        ASSERT_GE(pillars.size(), roads.size() / 2 - 1);
        for (const auto& pillar : pillars) {
            ASSERT_EQ(pillar["components"].size(), 1u) << pillar["name"];
            EXPECT_EQ(pillar["components"][0]["type"], "Mesh") << pillar["name"];
            const double x = pillar["position"][0], y = pillar["position"][1],
                         z = pillar["position"][2], height = pillar["scale"][1];
            EXPECT_NEAR(y - height / 2, 0.0, 1e-3)
                << pillar["name"] << " does not reach the ground";
            // Under the middle of a deck piece, just below its underside.
            const bool holdsOne = std::any_of(roads.begin(), roads.end(), [&](const json& road) {
                const double rx = road["position"][0], ry = road["position"][1],
                             rz = road["position"][2];
                return std::hypot(rx - x, rz - z) < 0.01 &&
                       std::abs(ry - 0.5 - (y + height / 2)) < 0.2;
            });
            EXPECT_TRUE(holdsOne) << pillar["name"] << " holds up no deck";
        }
    }
}

// A level's gameplay objects as a table: path, tag, collider, its size, the object's scale and
// whether it is a trigger; recorded when the hurdles were last laid out, so a change to what a
// level plays like never slips in with a change to its looks.
void colliderRows(const json& objects, const std::string& prefix, std::vector<std::string>& rows) {
    for (const auto& o : objects) {
        const std::string path = prefix + o["name"].get<std::string>();
        for (const auto& c : o.value("components", json::array())) {
            const std::string type = c.value("type", "");
            if (type != "BoxCollider" && type != "SphereCollider" && type != "CylinderCollider")
                continue;
            const auto list = [](const json& values) {
                std::ostringstream out;
                for (std::size_t i = 0; i < values.size(); ++i)
                    out << (i ? "," : "") << values[i].get<double>();
                return out.str();
            };
            const json dims = c.contains("size")
                                  ? c["size"]
                                  : json::array({c.value("radius", 0.0), c.value("height", 0.0)});
            rows.push_back(path + " " + o.value("tag", "-") + " " + type + " " + list(dims) + " " +
                           list(o.value("scale", json::array({1, 1, 1}))) + " " +
                           (c.value("isTrigger", false) ? "trigger" : "solid"));
        }
        colliderRows(o.value("children", json::array()), path + "/", rows);
    }
}

struct Recorded {
    const char* level;
    const char* table;
};

class LevelColliders : public testing::TestWithParam<Recorded> {};

TEST_P(LevelColliders, StayAsRecorded) {
    std::vector<std::string> rows;
    colliderRows(readJson(kAssets / (std::string(GetParam().level) + ".json"))["objects"], "",
                 rows);
    std::vector<std::string> recorded;
    std::istringstream in(slurp(kSource / "tests/content/data" / GetParam().table));
    for (std::string line; std::getline(in, line);)
        recorded.push_back(line);
    ASSERT_GT(recorded.size(), 100u);
    EXPECT_EQ(rows, recorded);
}

INSTANTIATE_TEST_SUITE_P(
    SampleLevels, LevelColliders,
    testing::Values(Recorded{"All Levels/New/Level19", "colliders-career-19.txt"},
                    Recorded{"All Levels/Parking/Level20", "colliders-parking-20.txt"},
                    Recorded{"Garage Levels/Mode1/Level50", "colliders-garage-mode1-50.txt"}));

}  // namespace
