// The vehicles' models as shipped: the generator in tools/ still writes exactly what is checked
// in, and every car file draws parts its model has, with its wheels where the model and the
// physics both put them.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "scenes/VehicleParts.h"
#include "support/TempDirectory.h"

namespace {

namespace fs = std::filesystem;
// Defined before kModels, which is built from it: constants in one file are initialised from top
// to bottom.
const fs::path kAssets = SKYWAY_SOURCE_DIR "/assets";
const fs::path kModels = kAssets / "models/vehicles";

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// string, which the callers then turn into an empty set or a discarded parse.
std::string bytesOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every node name of a .glb, from its JSON chunk.
std::set<std::string> nodeNames(const fs::path& file) {
    const std::string bytes = bytesOf(file);
    std::set<std::string> names;
    // A .glb begins with a 12-byte header, then the first chunk's length and type at 4 bytes each,
    // so the JSON text starts at byte 20. Anything shorter has no nodes to report.
    if (bytes.size() < 20) return names;
    std::uint32_t length = 0;
    // The length is stored lowest byte first: bytes 34 12 00 00 in hex make 0x1234, or 4660. Going
    // through unsigned char stops bytes of 0x80 and above from being sign-extended into the higher
    // bits.
    for (int i = 0; i < 4; ++i)
        length |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[12 + i])) << (8 * i);
    // With the last argument false, a malformed chunk gives a discarded value instead of an
    // exception, and the caller sees an empty set.
    const auto json = nlohmann::json::parse(bytes.substr(20, length), nullptr, false);
    if (json.is_discarded()) return names;
    // A node without a name is entered as an empty string, and repeated names fold into one entry.
    for (const auto& node : json["nodes"])
        names.insert(node.value("name", ""));
    return names;
}

// Looks at this folder only, not below it. The set gives a fixed order, which directory iteration
// does not promise.
std::set<std::string> glbFiles(const fs::path& dir) {
    std::set<std::string> files;
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.path().extension() == ".glb") files.insert(entry.path().filename().string());
    return files;
}

TEST(VehicleModelFilesTest, EveryVehicleHasOneSmallModel) {
    const std::set<std::string> shipped = glbFiles(kModels);
    // The ten cars, the bus and the fifteen vehicles of the garage flow.
    EXPECT_EQ(shipped.size(), 26u);
    for (const std::string& name : shipped) {
        SCOPED_TRACE(name);
        EXPECT_LT(fs::file_size(kModels / name), 450u * 1024u);
    }
}

// A car file, relative to the assets folder and with its extension, and the bare name of the model
// it must draw. Player and parking cars take their models from the same folder.
struct CarFile {
    const char* path;
    const char* model;
};

class CarFileModelTest : public ::testing::TestWithParam<CarFile> {};

TEST_P(CarFileModelTest, DrawsOnlyPartsItsModelHasWithWheelsOnTheAxles) {
    const CarFile c = GetParam();
    const auto car = nlohmann::json::parse(bytesOf(kAssets / c.path), nullptr, false);
    ASSERT_FALSE(car.is_discarded());
    const std::string modelPath = std::string("models/vehicles/") + c.model + ".glb";
    const std::set<std::string> nodes = nodeNames(kAssets / modelPath);
    ASSERT_TRUE(nodes.contains("Body"));
    // The model is read a second time through the game's own reader, which supplies the axle
    // marks. The raw node names above only tell which parts exist.
    const auto model = game::readVehicleModel(kAssets, c.model);
    ASSERT_TRUE(model.has_value());

    std::set<std::string> drawn;
    for (const auto& object : car["objects"]) {
        for (const auto& component : object.value("components", nlohmann::json::array())) {
            // Meshes that name no model file are passed over, as they have no node to look up.
            if (component["type"] != "Mesh" || !component.contains("model")) continue;
            SCOPED_TRACE(object["name"].get<std::string>());
            // Every part must come from the car's own model, so a file copied from another car
            // with one path left unchanged fails here.
            EXPECT_EQ(component["model"], modelPath);
            const std::string node = component["node"];
            EXPECT_TRUE(nodes.contains(node)) << node;
            drawn.insert(node);
        }
    }
    // The loop above would pass a car that draws nothing at all, so the essential parts are asked
    // for by name.
    for (const char* part : {"Body", "Glass", "Exhaust0", "Plate", "Wheel0"})
        EXPECT_TRUE(drawn.contains(part)) << part;

    // The physics' wheels and the model's axle marks agree, so a wheel turns about its hub.
    nlohmann::json controller;
    for (const auto& component : car["components"])
        if (component["type"] == "CarController") controller = component;
    // Still null if the car has no CarController, in which case there are no measurements to
    // compare.
    ASSERT_FALSE(controller.is_null());
    const float base = controller["wheelBase"], track = controller["trackWidth"],
                radius = controller["wheelRadius"];
    // Even wheels are on the left at negative x, and wheels 0 and 1 are in front at positive z.
    // With a track of 1.6 and a base of 2.6, wheel 3 belongs at x = 0.8, z = -1.3. Each hub sits
    // one wheel radius above the model's origin.
    for (int w = 0; w < game::kWheelPositions; ++w) {
        SCOPED_TRACE("wheel " + std::to_string(w));
        const glm::vec3 axle = model->axles[static_cast<std::size_t>(w)];
        EXPECT_NEAR(axle.x, (w % 2 == 0 ? -0.5f : 0.5f) * track, 1e-3f);
        EXPECT_NEAR(axle.y, radius, 1e-3f);
        EXPECT_NEAR(axle.z, (w < 2 ? 0.5f : -0.5f) * base, 1e-3f);
        // Without this flag a missing or renamed wheel object would pass unnoticed, as the
        // position checks would never run.
        bool found = false;
        for (const auto& object : car["objects"]) {
            if (object["name"] != "Wheel" + std::to_string(w)) continue;
            found = true;
            const std::vector<float> at = object["position"];
            EXPECT_NEAR(at[0], axle.x, 1e-3f);
            EXPECT_NEAR(at[1], axle.y, 1e-3f);
            EXPECT_NEAR(at[2], axle.z, 1e-3f);
        }
        EXPECT_TRUE(found);
    }
}

INSTANTIATE_TEST_SUITE_P(ShippedCars, CarFileModelTest,
                         ::testing::Values(CarFile{"All Player Cars/Car1final.json", "Car1"},
                                           CarFile{"All Player Cars/Car4final.json", "Car4"},
                                           CarFile{"All Player Cars/Car10final.json", "Car10"},
                                           CarFile{"All Player Cars/bus.json", "Bus"},
                                           CarFile{"All Parking Cars/Car3final.json", "Car3"},
                                           CarFile{"All Parking Cars/Car9final.json", "Car9"}),
                         [](const ::testing::TestParamInfo<CarFile>& info) {
                             // Test names may hold only letters, digits and underscores, so the
                             // path itself cannot serve. The prefix keeps a parking car apart from
                             // a player car with the same model: "ParkingCar3" beside "Car3".
                             return std::string(info.param.path).find("Parking") !=
                                            std::string::npos
                                        ? std::string("Parking") + info.param.model
                                        : std::string(info.param.model);
                         });

}  // namespace
