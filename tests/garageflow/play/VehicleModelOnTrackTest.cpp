// The vehicle a player drives in "FinalScene" is the model the garage showed: the vehicle's own
// model file in its catalogue paint, wheels on the physics' axles.
#include <string>

#include <gtest/gtest.h>

#include "garageflow/VehicleCatalog.h"
#include "garageflow/play/ShippedLevelFixture.h"
#include "platform/render/MeshRenderer.h"
#include "platform/vehicle/CarController.h"
#include "support/ShippedVehicles.h"

namespace {

class VehicleModelOnTrackTest : public testing_support::ShippedLevelFixture,
                                public ::testing::WithParamInterface<int> {};

TEST_P(VehicleModelOnTrackTest, DrivesItsOwnModelWithWheelsOnTheAxles) {
    const int index = GetParam();
    const auto& entry = testing_support::shippedVehicles()[index];
    prefs.setInt(game::keys::SelectedVehicleIndex, index);
    prefs.setInt(game::keys::Vehicle(index), 1);
    open(1, 1);
    engine::SceneObject& vehicle = car();
    const std::string model = std::string("models/vehicles/") + entry.name + ".glb";

    const engine::SceneObject* body = vehicle.transform().find("Body");
    ASSERT_NE(body, nullptr);
    const auto* paint = body->get<engine::MeshRenderer>();
    ASSERT_NE(paint, nullptr);
    EXPECT_EQ(paint->model, model);
    EXPECT_EQ(paint->color, entry.paint);
    ASSERT_NE(vehicle.transform().find("Glass"), nullptr);

    const auto* controller = vehicle.get<engine::CarController>();
    ASSERT_NE(controller, nullptr);
    for (int w = 0; w < 4; ++w) {
        SCOPED_TRACE("wheel " + std::to_string(w));
        const engine::SceneObject* wheel = vehicle.transform().find("Wheel" + std::to_string(w));
        ASSERT_NE(wheel, nullptr);
        // A direct child, as the renderer needs to turn and steer it.
        EXPECT_EQ(wheel->transform().parent(), &vehicle);
        const auto* mesh = wheel->get<engine::MeshRenderer>();
        ASSERT_NE(mesh, nullptr);
        EXPECT_EQ(mesh->model, model);
        EXPECT_EQ(mesh->node, "Wheel" + std::to_string(entry.wheels));
        const glm::vec3 at = wheel->transform().localPosition();
        EXPECT_NEAR(at.x, (w % 2 == 0 ? -0.5f : 0.5f) * controller->trackWidth, 1e-3f);
        EXPECT_NEAR(at.y, controller->wheelRadius, 1e-3f);
        EXPECT_NEAR(at.z, (w < 2 ? 0.5f : -0.5f) * controller->wheelBase, 1e-3f);
    }
}

// The first, a pickup with off-road wheels, and the last of the line-up.
INSTANTIATE_TEST_SUITE_P(Vehicles, VehicleModelOnTrackTest, ::testing::Values(0, 3, 14),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string(
                                 testing_support::shippedVehicles()[info.param].name);
                         });

}  // namespace
