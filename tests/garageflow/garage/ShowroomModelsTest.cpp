// The garage's stand shows every vehicle as its own model, in the paint it will drive in.
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "garageflow/VehicleCatalog.h"
#include "garageflow/garage/GarageFixture.h"
#include "platform/render/MeshRenderer.h"
#include "support/ShippedVehicles.h"

namespace {

using garage_scene_test::GarageFixture;

// Walks the stand's 15 slots in step with the shipped vehicle table, so slot i is compared with
// the table's entry i for its model path and paint. The vehicle's parts are looked up by name
// under its own transform, which catches a model that was built without its glass, wheels or
// plate.
TEST_F(GarageFixture, EveryVehicleOnTheStandIsItsOwnModelInItsPaint) {
    prefs.setInt(game::keys::gameDemoCheck, 1);
    VehicleSelection& selection = open();
    ASSERT_EQ(selection.vehicleList.size(), 15u);
    std::set<std::string> models;
    for (int i = 0; i < 15; ++i) {
        const auto& entry = testing_support::shippedVehicles()[i];
        SCOPED_TRACE(entry.name);
        const engine::SceneObject* body = selection.vehicleList[i]->transform().find("Body");
        ASSERT_NE(body, nullptr);
        const auto* mesh = body->get<engine::MeshRenderer>();
        EXPECT_EQ(mesh->model, std::string("models/vehicles/") + entry.name + ".glb");
        EXPECT_EQ(mesh->color, entry.paint);
        models.insert(mesh->model);
        for (const char* part : {"Glass", "Wheel0", "Wheel3", "NumberPlate"})
            EXPECT_NE(selection.vehicleList[i]->transform().find(part), nullptr) << part;
    }
    // The set drops duplicates, so two slots sharing one model would leave 14 names here.
    EXPECT_EQ(models.size(), 15u);
}

}  // namespace
