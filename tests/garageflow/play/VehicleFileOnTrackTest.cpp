// The car a level gives the player is built from the chosen vehicle's file: the physics and
// the tuning planted in one file are what the driven car has.
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "garageflow/play/ShippedLevelFixture.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/vehicle/CarController.h"
#include "support/PlantedVehicles.h"
#include "support/ShippedVehicles.h"

namespace {

using nlohmann::json;

// Each planted index runs as its own test, and the parameter is the zero-based vehicle index that
// the preferences use too.
class VehicleFileOnTrack : public testing_support::ShippedLevelFixture,
                           public ::testing::WithParamInterface<int> {};

// One file is planted, its vehicle chosen and a level opened, then the car's components are
// compared with the JSON that was written. Planting has to come before open, since the car is
// built from the chosen vehicle's file.
TEST_P(VehicleFileOnTrack, TheDrivenCarHasTheFilesTuning) {
    const int index = GetParam();
    testing_support::PlantedVehicles planted;
    json file = planted.read(index);
    // Values no vehicle ships with, a little different for each one planted.
    const float k = 1.0f + 0.01f * static_cast<float>(index);
    // The factor k ties the numbers to the index: mass is 1777 for index 0, about 1919.2 for index
    // 8 (k = 1.08) and about 2025.8 for index 14 (k = 1.14). A car built from another vehicle's
    // file would therefore not match.
    file["tuning"] = {{"mass", 1777.0f * k},
                      {"drag", 0.07f * k},
                      {"angularDrag", 0.41f * k},
                      {"colliderSize", {2.2f * k, 1.3f, 5.1f}},
                      {"colliderCenter", {0.0f, 1.11f * k, 0.05f}},
                      {"wheelBase", 3.3f * k},
                      {"trackWidth", 1.77f * k},
                      {"wheelRadius", 0.37f * k},
                      {"powerScale", 1.61f * k},
                      {"topSpeedScale", 1.07f * k},
                      {"handlingScale", 0.91f * k},
                      {"gripScale", 1.13f * k}};
    planted.write(index, file);
    runtime->assets().setDirectory(planted.root());
    prefs.setInt(game::keys::SelectedVehicleIndex, index);
    prefs.setInt(game::keys::Vehicle(index), 1);

    open(1, 1);

    engine::SceneObject& vehicle = car();
    const auto* body = vehicle.get<engine::RigidBody>();
    const auto* box = vehicle.get<engine::BoxCollider>();
    const auto* controller = vehicle.get<engine::CarController>();
    ASSERT_TRUE(body && box && controller);
    // Expected numbers are read back from the same JSON, so changing a planted value above changes
    // the expectation with it. The unscaled box components are the exception: 1.3, 5.1 and 0.05
    // are repeated by hand below.
    const json& t = file["tuning"];
    EXPECT_FLOAT_EQ(body->mass(), t["mass"].get<float>());
    EXPECT_FLOAT_EQ(body->drag(), t["drag"].get<float>());
    EXPECT_FLOAT_EQ(body->angularDrag(), t["angularDrag"].get<float>());
    // Vectors are compared exactly, without the small tolerance EXPECT_FLOAT_EQ gives, so the
    // values must come through writing and reading the file unchanged.
    EXPECT_EQ(box->size, glm::vec3(t["colliderSize"][0].get<float>(), 1.3f, 5.1f));
    EXPECT_EQ(box->center, glm::vec3(0.0f, t["colliderCenter"][1].get<float>(), 0.05f));
    EXPECT_FLOAT_EQ(controller->wheelBase, t["wheelBase"].get<float>());
    EXPECT_FLOAT_EQ(controller->trackWidth, t["trackWidth"].get<float>());
    EXPECT_FLOAT_EQ(controller->wheelRadius, t["wheelRadius"].get<float>());
    EXPECT_FLOAT_EQ(controller->powerScale, t["powerScale"].get<float>());
    EXPECT_FLOAT_EQ(controller->topSpeedScale, t["topSpeedScale"].get<float>());
    EXPECT_FLOAT_EQ(controller->handlingScale, t["handlingScale"].get<float>());
    EXPECT_FLOAT_EQ(controller->gripScale, t["gripScale"].get<float>());
}

INSTANTIATE_TEST_SUITE_P(Vehicles, VehicleFileOnTrack, ::testing::Values(0, 8, 14),
                         [](const auto& info) {
                             // Test names count from one: indices 0, 8 and 14 become Vehicle1,
                             // Vehicle9 and Vehicle15.
                             return "Vehicle" + std::to_string(info.param + 1);
                         });

// A chosen vehicle whose file is broken still gives a car that drives: the one its slot stands
// in with, with a log line naming the file.
class BrokenVehicleFile : public testing_support::ShippedLevelFixture {};

TEST_F(BrokenVehicleFile, TheChosenSlotDrivesAsTheVehicleBeforeIt) {
    testing_support::PlantedVehicles planted;
    // Still valid JSON, but with a number where the name's text belongs, so it is the field check
    // that rejects it and not the JSON parser.
    planted.writeText(5, R"({"name": 5})");
    runtime->assets().setDirectory(planted.root());
    prefs.setInt(game::keys::SelectedVehicleIndex, 5);
    prefs.setInt(game::keys::Vehicle(5), 1);

    open(1, 1);

    EXPECT_TRUE(captured->contains(planted.file(5).string() + ": \"name\": expected a text"));
    const auto& before = testing_support::shippedVehicles()[4];
    const auto* controller = car().get<engine::CarController>();
    ASSERT_NE(controller, nullptr);
    EXPECT_FLOAT_EQ(controller->powerScale, before.tuning.powerScale);
    const engine::SceneObject* paint = car().transform().find("Body");
    ASSERT_NE(paint, nullptr);
    EXPECT_EQ(paint->get<engine::MeshRenderer>()->model,
              "models/vehicles/" + before.model + ".glb");
    // The start position is taken only after the handover, so the distance measured is what the
    // held key achieves: more than 10 units in a straight line within 3 seconds.
    runFor(kUntilHandover);
    const glm::vec3 start = car().transform().position();
    holdKey(engine::Key::Up, 3.0);
    EXPECT_GT(glm::length(car().transform().position() - start), 10.0f);
}

}  // namespace
