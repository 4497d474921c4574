// The car a player drives in the real gameplay scene: an owned car, wearing the paint and name
// the garage gave it.
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "content/ContentFixture.h"
#include "gameplay/GameManager.h"
#include "garage/CarPaints.h"
#include "garage/Car_Manager.h"
#include "menu/MenuManager.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/ControllerSettings.h"
#include "store/Keys.h"
#include "store/Progress.h"

namespace {

struct DrivenCase {
    const char* name;
    int gameMode;
    int storedCar;
    bool owned;
    int colour;         // stored paint of the stored car
    int drivenCar;      // the car that must be driven
    const char* asset;  // its car file
};

void PrintTo(const DrivenCase& c, std::ostream* os) {
    *os << c.name;
}

class DrivenCarTest : public testing_support::ContentFixture,
                      public testing::WithParamInterface<DrivenCase> {
protected:
    DrivenCarTest() : ContentFixture(testing_support::gamePlayScenes()) {
        engine::ControllerSettings::Instance().reset();
        game::GameManager::winbool = game::GameManager::failbool = false;
    }

    engine::SceneObject& drive(int gameMode) {
        game::MenuManager::singleModeIntValue = gameMode;
        // The second level: the first ones open with an intro, which brings the car later.
        prefs.setInt(game::currentLevelKey(gameMode), 1);
        EXPECT_TRUE(runtime->loadSceneNow("GamePlay"));
        frames(2);
        EXPECT_NE(game::GameManager::instance, nullptr);
        engine::SceneObject* car = game::GameManager::instance->playerCarfff.get();
        EXPECT_NE(car, nullptr);
        return *car;
    }
};

TEST_P(DrivenCarTest, DrivesAnOwnedCarInItsStoredPaint) {
    const DrivenCase& c = GetParam();
    prefs.setString(game::keys::Name, "Rider");
    prefs.setInt(game::keys::PurchasedCar(0), 1);
    prefs.setInt(game::keys::SelectedCar, c.storedCar);
    prefs.setInt(game::keys::PurchasedCar(c.storedCar), c.owned ? 1 : 0);
    prefs.setInt(game::keys::selectedColorCar(c.storedCar + 1), c.colour);

    engine::SceneObject& car = drive(c.gameMode);
    EXPECT_EQ(car.name(), c.asset);
    EXPECT_EQ(prefs.getInt(game::keys::SelectedCar), c.drivenCar);

    ASSERT_NE(car.get<game::Car_Manager>(), nullptr);
    const engine::SceneObject* body = car.transform().find("Body");
    ASSERT_NE(body, nullptr);
    const int wornColour = prefs.getInt(game::keys::selectedColorCar(c.drivenCar + 1));
    const glm::vec4 paint = game::carPaint(c.drivenCar, wornColour);
    EXPECT_EQ(body->get<engine::MeshRenderer>()->color, glm::vec3(paint));
    EXPECT_FLOAT_EQ(body->get<engine::MeshRenderer>()->alpha, paint.a);
    const engine::SceneObject* plate = car.transform().find("NumberPlate");
    ASSERT_NE(plate, nullptr);
    ASSERT_NE(plate->get<engine::Text>(), nullptr);
    EXPECT_EQ(plate->get<engine::Text>()->text, "Rider");
}

INSTANTIATE_TEST_SUITE_P(
    DrivenCar, DrivenCarTest,
    testing::Values(DrivenCase{"OwnedCareerCarInBoughtPaint", game::mode::Career, 1, true, 5, 1,
                               "Car2final"},
                    DrivenCase{"OwnedParkingCarInBoughtPaint", game::mode::Parking, 6, true, 12, 6,
                               "Car7final"},
                    DrivenCase{"FactoryPaintWhenNothingBought", game::mode::Challenge, 3, true, 0,
                               3, "Car4final"},
                    DrivenCase{"CarNotOwnedFallsBackToTheFirst", game::mode::Career, 4, false, 7, 0,
                               "Car1final"}),
    [](const testing::TestParamInfo<DrivenCase>& info) { return std::string(info.param.name); });

// The bus has no garage paint: it keeps its own look and gets no dressing.
TEST_F(DrivenCarTest, TheBusIsNotDressed) {
    prefs.setInt(game::keys::SelectedCar, 2);
    prefs.setInt(game::keys::PurchasedCar(2), 1);
    prefs.setInt(game::keys::selectedColorCar(3), 4);
    engine::SceneObject& bus = drive(game::mode::BusStunt);
    EXPECT_EQ(bus.get<game::Car_Manager>(), nullptr);
}

// The stored wheel style puts that style of the car's model on all four wheels, which keep
// turning as wheels; a style the model lacks leaves the first.
TEST_F(DrivenCarTest, WearsTheStoredWheelStyleOnEveryWheel) {
    struct Case {
        int stored;
        const char* node;
    };
    for (const Case c : {Case{0, "Wheel0"}, Case{2, "Wheel2"}, Case{7, "Wheel0"}}) {
        SCOPED_TRACE("style " + std::to_string(c.stored));
        runtime->loadSceneNow("Empty");
        prefs.setInt(game::keys::SelectedCar, 3);
        prefs.setInt(game::keys::PurchasedCar(3), 1);
        prefs.setInt(game::keys::selectedWheelCar(4), c.stored);
        engine::SceneObject& car = drive(game::mode::Career);
        for (int w = 0; w < 4; ++w) {
            const engine::SceneObject* wheel = car.transform().find("Wheel" + std::to_string(w));
            ASSERT_NE(wheel, nullptr);
            EXPECT_TRUE(wheel->activeInHierarchy()) << "wheel " << w;
            EXPECT_EQ(wheel->transform().parent(), &car);
            EXPECT_EQ(wheel->get<engine::MeshRenderer>()->model, "models/vehicles/Car4.glb");
            EXPECT_EQ(wheel->get<engine::MeshRenderer>()->node, c.node);
        }
    }
}

}  // namespace
