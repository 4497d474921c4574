// What the garage shows of a vehicle comes from its file: a price and bars planted in one file
// are what the price card and the stats card show on that vehicle, and the paint on the stand;
// a missing file leaves no hole.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "garageflow/garage/GarageFixture.h"
#include "platform/render/MeshRenderer.h"
#include "support/PlantedVehicles.h"
#include "support/ShippedVehicles.h"

namespace garage_scene_test {
namespace {

struct Planted {
    int index;
    int price;
    float speed, acceleration, handling, grip;
    glm::vec3 paint;
};

class VehicleFileInGarage : public GarageFixture, public ::testing::WithParamInterface<Planted> {};

TEST_P(VehicleFileInGarage, ThePriceBarsAndPaintShownAreTheFilesOwn) {
    const Planted& p = GetParam();
    testing_support::PlantedVehicles planted;
    nlohmann::json file = planted.read(p.index);
    file["price"] = p.price;
    file["bars"] = {{"speed", p.speed},
                    {"acceleration", p.acceleration},
                    {"handling", p.handling},
                    {"grip", p.grip}};
    file["look"]["paint"] = {p.paint.x, p.paint.y, p.paint.z};
    planted.write(p.index, file);
    runtime->assets().setDirectory(planted.root());
    pastFirstRun();

    open();
    while (vs->activeObjectIdx < p.index)
        ASSERT_TRUE(press("RightFun()")) << "at " << vs->activeObjectIdx;
    frames(1);

    EXPECT_EQ(vs->priceText->text, std::to_string(p.price));
    EXPECT_EQ(vs->prices[static_cast<std::size_t>(p.index)], p.price);
    EXPECT_FLOAT_EQ(vs->speed->fillAmount(), p.speed);
    EXPECT_FLOAT_EQ(vs->acceleration->fillAmount(), p.acceleration);
    EXPECT_FLOAT_EQ(vs->handling->fillAmount(), p.handling);
    EXPECT_FLOAT_EQ(vs->grip->fillAmount(), p.grip);
    const engine::SceneObject* body =
        vs->vehicleList[static_cast<std::size_t>(p.index)]->transform().find("Body");
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->get<engine::MeshRenderer>()->color, p.paint);
}

// The free first vehicle (its price shows from the start), one in the middle, the last.
INSTANTIATE_TEST_SUITE_P(
    Vehicles, VehicleFileInGarage,
    ::testing::Values(Planted{0, 7, 0.11f, 0.22f, 0.33f, 0.44f, {0.1f, 0.2f, 0.3f}},
                      Planted{7, 4321, 0.9f, 0.05f, 0.6f, 0.25f, {0.7f, 0.1f, 0.9f}},
                      Planted{14, 99999, 1.0f, 0.0f, 0.5f, 0.75f, {1, 1, 0}}),
    [](const auto& info) { return "Vehicle" + std::to_string(info.param.index + 1); });

// A missing file leaves no hole in the line-up: its slot shows and sells the vehicle before it.
TEST_F(GarageFixture, AMissingVehicleFileShowsTheVehicleBeforeItInItsPlace) {
    testing_support::PlantedVehicles planted;
    std::filesystem::remove(planted.file(3));
    runtime->assets().setDirectory(planted.root());
    pastFirstRun();

    open();
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(press("RightFun()"));
    frames(1);

    EXPECT_TRUE(captured->contains(planted.file(3).string() + ": not found"));
    const auto& before = testing_support::shippedVehicles()[2];
    EXPECT_EQ(vs->activeObjectIdx, 3);
    EXPECT_EQ(vs->priceText->text, std::to_string(before.price));
    EXPECT_FLOAT_EQ(vs->speed->fillAmount(), before.speed);
    const engine::SceneObject* body = vs->vehicleList[3]->transform().find("Body");
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->get<engine::MeshRenderer>()->model, "models/vehicles/" + before.model + ".glb");
}

}  // namespace
}  // namespace garage_scene_test
