// The garage flow's vehicle files: the shipped fifteen read whole, with the tuning their bars
// promise; a bad file names what is wrong, and a missing one leaves no slot empty.
#include <filesystem>
#include <set>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "garageflow/VehicleCatalog.h"
#include "platform/core/Log.h"
#include "platform/vehicle/CarStats.h"
#include "support/PlantedVehicles.h"
#include "support/ShippedVehicles.h"

namespace {

using game::garageflow::kVehicleCount;
using game::garageflow::VehicleCatalog;
using nlohmann::json;
using testing_support::PlantedVehicles;
using testing_support::shippedVehicles;

TEST(VehicleCatalog, TheShippedFilesGiveFifteenVehiclesCheapestFirstEachWithItsModel) {
    const VehicleCatalog& vehicles = shippedVehicles();
    // A set drops duplicates, so its size reaches fifteen at the end only if no two vehicles share
    // a name.
    std::set<std::string> names;
    for (int i = 0; i < kVehicleCount; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(vehicles.loaded(i));
        names.insert(vehicles[i].name);
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(SKYWAY_SOURCE_DIR) /
                                            "assets/models/vehicles" /
                                            (vehicles[i].model + ".glb")));
        if (i > 0) {
            // Strictly greater, so two vehicles at the same price fail as well. The first has no
            // predecessor and is checked on its own after the loop.
            EXPECT_GT(vehicles[i].price, vehicles[i - 1].price);
        }
    }
    EXPECT_EQ(vehicles[0].price, 0) << "the first vehicle is the free one";
    EXPECT_EQ(names.size(), static_cast<std::size_t>(kVehicleCount));
    // Slots run from 0 to 14, so index `kVehicleCount` is the first file name past the end.
    EXPECT_FALSE(std::filesystem::exists(
        VehicleCatalog::fileOf(std::filesystem::path(SKYWAY_SOURCE_DIR) / "assets", kVehicleCount)))
        << "a sixteenth file is one the game never reads";
}

// The garage's bars are the car's tuning, as for the main flow's cars: the scales a file gives
// are the engine's reading of its bars.
TEST(VehicleCatalog, EachFilesScalesAreWhatItsBarsMakeOfACar) {
    for (int i = 0; i < kVehicleCount; ++i) {
        const auto& v = shippedVehicles()[i];
        SCOPED_TRACE(v.name);
        // The expected scales are computed afresh from the file's four bars, so editing a bar
        // without its matching scale, or the reverse, fails here. The small tolerance absorbs
        // rounding in the stored decimals.
        const engine::CarFeel feel = engine::feelOf({.speed = v.speed,
                                                     .acceleration = v.acceleration,
                                                     .handling = v.handling,
                                                     .grip = v.grip});
        EXPECT_NEAR(v.tuning.powerScale, feel.powerScale, 1e-4f);
        EXPECT_NEAR(v.tuning.topSpeedScale, feel.topSpeedScale, 1e-4f);
        EXPECT_NEAR(v.tuning.handlingScale, feel.handlingScale, 1e-4f);
        EXPECT_NEAR(v.tuning.gripScale, feel.gripScale, 1e-4f);
        // The wheels sit inside the body the collider and the model share.
        EXPECT_LT(v.tuning.wheelBase, v.tuning.colliderSize.z);
        EXPECT_LT(v.tuning.trackWidth, v.tuning.colliderSize.x);
    }
}

struct BadFile {
    const char* name;
    const char* pointer;  // the field to change, as a JSON pointer ("" for the whole file)
    json value;           // what it becomes; null removes the field
    const char* says;     // a piece of the reason given
};

class VehicleCatalogBadFiles : public ::testing::TestWithParam<BadFile> {};

TEST_P(VehicleCatalogBadFiles, AreRefusedWithTheFieldNamed) {
    const BadFile& c = GetParam();
    PlantedVehicles planted;
    // Vehicle 3 serves as a good starting file. Only this copy in memory is changed, so the one
    // altered field is the sole reason for a refusal.
    json file = planted.read(3);
    const json::json_pointer at(c.pointer);
    // A null value stands for removal, which is done through the parent object: for `/look/model`,
    // `model` is erased from `look`. A case with the pointer "" has no parent and so cannot use
    // null.
    if (c.value.is_null())
        file[at.parent_pointer()].erase(at.back());
    else
        file[at] = c.value;
    std::string error;
    EXPECT_FALSE(VehicleCatalog::parse(file.dump(), error).has_value());
    // Only a piece of the message is compared, so the wording around it may change as long as the
    // field is still named.
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
}

// Beyond missing fields, the cases cover a wrong type, a value out of range and a list of the
// wrong length. `TuningAsList` is reported as a missing "mass", because a list has no named fields
// to find.
INSTANTIATE_TEST_SUITE_P(
    Cases, VehicleCatalogBadFiles,
    ::testing::Values(BadFile{"NoPrice", "/price", nullptr, "no \"price\""},
                      BadFile{"PriceAsText", "/price", "4500",
                              "\"price\": expected a whole number"},
                      BadFile{"NegativePrice", "/price", -1, "\"price\""},
                      BadFile{"BarPastFull", "/bars/speed", 1.5, "\"speed\": expected a bar"},
                      BadFile{"NoBars", "/bars", nullptr, "no \"bars\""},
                      BadFile{"EmptyName", "/name", "", "\"name\""},
                      BadFile{"PaintOfTwo", "/look/paint", json::array({0.1, 0.2}), "\"paint\""},
                      BadFile{"NoModel", "/look/model", nullptr, "no \"model\""},
                      BadFile{"WeightlessCar", "/tuning/mass", 0, "\"mass\": expected above 0"},
                      BadFile{"NoGrip", "/tuning/gripScale", nullptr, "no \"gripScale\""},
                      BadFile{"TuningAsList", "/tuning", json::array(), "no \"mass\""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(VehicleCatalog, TextThatIsNotAVehicleObjectIsRefused) {
    // In order: no text, a cut-off object, a list, a bare string, and a proper object that has a
    // name but lacks the other fields. Each must also give a reason, not just fail.
    for (const char* text : {"", "{", "[1, 2]", "\"Sparrow\"", "{\"name\": \"Sparrow\"}"}) {
        std::string error;
        EXPECT_FALSE(VehicleCatalog::parse(text, error).has_value()) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

TEST(VehicleCatalog, AMissingOrBadFileIsLoggedAndItsSlotTakesTheVehicleBeforeIt) {
    PlantedVehicles planted;
    // Three slots are broken in three ways: file 4 is gone, file 7 does not parse and file 0 is an
    // object without fields. None of them are neighbours, so each has a good vehicle beside it to
    // borrow.
    std::filesystem::remove(planted.file(4));
    planted.writeText(7, "{ not json");
    planted.writeText(0, "{}");
    engine::Log log;
    auto captured = std::make_shared<engine::CaptureSink>();
    // The sink is shared with the log, so the test can still search the captured lines after the
    // catalogue has been read.
    log.addSink(captured);

    const VehicleCatalog vehicles = VehicleCatalog::read(planted.root(), log);

    EXPECT_TRUE(captured->contains(planted.file(4).string() + ": not found"));
    EXPECT_TRUE(captured->contains(planted.file(7).string() + ": not a JSON object"));
    EXPECT_TRUE(captured->contains(planted.file(0).string() + ": no \"name\""));
    // A borrowed vehicle does not count as loaded, so `loaded()` still tells a filled-in slot from
    // one read from its own file.
    for (int broken : {0, 4, 7})
        EXPECT_FALSE(vehicles.loaded(broken)) << broken;
    // Nothing cheaper stands before the first, so it takes the second.
    EXPECT_EQ(vehicles[0].name, shippedVehicles()[1].name);
    EXPECT_EQ(vehicles[4].name, shippedVehicles()[3].name);
    EXPECT_EQ(vehicles[4].price, shippedVehicles()[3].price);
    EXPECT_EQ(vehicles[7].name, shippedVehicles()[6].name);
    // The slots on either side of the broken ones keep their own vehicles: a bad file neither
    // stops the reading nor shifts the later ones down.
    for (int i : {1, 2, 3, 5, 6, 8, 14}) {
        EXPECT_TRUE(vehicles.loaded(i)) << i;
        EXPECT_EQ(vehicles[i].name, shippedVehicles()[i].name);
    }
}

TEST(VehicleCatalog, WithNoFilesEverySlotIsAPlainDrivableCar) {
    testing_support::TempDirectory empty;
    engine::Log log;
    auto captured = std::make_shared<engine::CaptureSink>();
    log.addSink(captured);
    const VehicleCatalog vehicles = VehicleCatalog::read(empty.path(), log);
    // One line for each slot, fifteen in all, so no missing file goes unreported.
    EXPECT_EQ(captured->count("garage vehicles:"), kVehicleCount);
    for (int i = 0; i < kVehicleCount; ++i) {
        EXPECT_FALSE(vehicles.loaded(i));
        // With no vehicle to borrow, a slot gets a numbered name counted from 1, so slot 0 is
        // "Vehicle 1". Mass and wheel base must still be above zero for the car to be drivable.
        EXPECT_EQ(vehicles[i].name, "Vehicle " + std::to_string(i + 1));
        EXPECT_GT(vehicles[i].tuning.mass, 0.0f);
        EXPECT_GT(vehicles[i].tuning.wheelBase, 0.0f);
    }
    // Index -1 reads slot 0 and index 15 reads slot 14. The names differ from slot to slot here,
    // so a clamp to the wrong end would show.
    EXPECT_EQ(vehicles[-1].name, vehicles[0].name) << "an index out of range is clamped";
    EXPECT_EQ(vehicles[kVehicleCount].name, vehicles[kVehicleCount - 1].name);
}

}  // namespace
