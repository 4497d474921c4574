// The customisation view of the real menu scene: the camera moves in without a jump, a finger
// drag turns and raises the view around the car, and DONE brings the store's view back.
#include <cmath>
#include <string>

#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include "cameras/MyCamera1.h"
#include "garage/store.h"
#include "menu/MenuManager.h"
#include "platform/core/SceneObject.h"
#include "platform/input/PointerState.h"
#include "platform/ui/DragArea.h"
#include "platform/ui/Tap.h"
#include "scenes/MainMenuScene.h"
#include "store/Keys.h"
#include "support/RuntimeFixture.h"

namespace {

engine::SceneRegistry menuScene() {
    engine::SceneRegistry scenes;
    scenes.add("MainMenu", game::buildMainMenuScene);
    return scenes;
}

class CustomisationViewTest : public testing_support::RuntimeFixture {
protected:
    CustomisationViewTest() : RuntimeFixture(menuScene()) {
        prefs.setInt(game::keys::ProfileSetUp, 1);
        prefs.setInt(game::keys::SteeringChosen, 1);
        EXPECT_TRUE(runtime->loadSceneNow("MainMenu"));
        frames(2);
        menu = game::MenuManager::instance;
    }

    // Into the customisation view as a player gets there, with the camera's move finished.
    void enter() {
        tap("playGame()");
        runFor(1.0);  // the flight into the garage has landed
        storeView = pose();
        tap("Car_Customization()");
        runFor(game::MenuManager::kCameraMoveDelay + 0.2);
        ASSERT_TRUE(menu->costomization_panel->activeSelf());
    }
    // One finger held on the drag area, moving by `axis` each frame.
    void dragFor(int count, glm::vec2 axis) {
        auto& pointer = engine::PointerState::of(*runtime);
        auto* area = menu->drag->get<engine::DragArea>();
        ASSERT_NE(area, nullptr);
        pointer.setButtonHeld(true);
        for (int i = 0; i < count; ++i) {
            pointer.setAxis("Mouse X", axis.x);
            pointer.setAxis("Mouse Y", axis.y);
            ASSERT_TRUE(area->drag(axis * 10.0f));
            frames(1);
        }
        pointer.setAxis("Mouse X", 0.0f);
        pointer.setAxis("Mouse Y", 0.0f);
        pointer.setButtonHeld(false);
        area->endDrag();
        frames(1);
    }
    struct Pose {
        glm::vec3 position;
        glm::vec3 forward;
    };
    Pose pose() const {
        const engine::Transform& t = menu->Camera->transform();
        return {t.position(), t.forward()};
    }
    static float gap(const Pose& a, const Pose& b) {
        return glm::length(a.position - b.position) + glm::length(a.forward - b.forward);
    }

    game::MenuManager* menu = nullptr;
    Pose storeView;
};

TEST_F(CustomisationViewTest, CameraMovesInWithoutAJumpWhenTheOrbitTakesOver) {
    ASSERT_NE(menu, nullptr);
    tap("playGame()");
    frames(2);
    storeView = pose();
    tap("Car_Customization()");
    runFor(game::MenuManager::kCameraMoveDelay / 2);
    const Pose halfway = pose();
    runFor(game::MenuManager::kCameraMoveDelay / 2 + 0.2);
    ASSERT_TRUE(menu->costomization_panel->activeSelf());
    auto* orbit = menu->Camera->get<game::MyCamera1>();
    ASSERT_NE(orbit, nullptr);
    EXPECT_TRUE(orbit->enabled());
    const Pose settled = pose();
    // Half way through the move the camera is on its way: neither where it was nor there yet.
    EXPECT_GT(gap(halfway, storeView), 0.05f);
    EXPECT_GT(gap(halfway, settled), 0.05f);
    frames(5);
    EXPECT_LT(gap(pose(), settled), 0.02f) << "the orbit camera jumped when it took over";
}

TEST_F(CustomisationViewTest, DraggingTurnsAndRaisesTheViewAroundTheCar) {
    ASSERT_NE(menu, nullptr);
    enter();
    engine::SceneObject& pivot = *menu->Center_point;
    const float startYaw = pivot.transform().eulerAngles().y;
    const float startHeight = pivot.transform().position().y;
    const Pose before = pose();

    dragFor(30, {3.0f, 0.0f});
    runFor(1.0);
    const float turned =
        std::abs(glm::mod(pivot.transform().eulerAngles().y - startYaw + 180.0f, 360.0f) - 180.0f);
    EXPECT_GT(turned, 20.0f) << "a sideways drag did not turn the turntable";
    EXPECT_GT(glm::length(pose().position - before.position), 0.5f)
        << "the camera did not follow the turn";
    // The camera stays on the car while it circles.
    EXPECT_GT(
        glm::dot(pose().forward, glm::normalize(pivot.transform().position() - pose().position)),
        0.99f);

    dragFor(20, {0.0f, -3.0f});  // a finger moving up the screen
    EXPECT_GT(pivot.transform().position().y, startHeight + 0.3f)
        << "an upward drag did not raise it";

    // A short tap never turns it.
    runFor(2.0);  // let the last turn coast out
    const float settledYaw = pivot.transform().eulerAngles().y;
    dragFor(2, {5.0f, 0.0f});
    runFor(0.5);
    EXPECT_NEAR(pivot.transform().eulerAngles().y, settledYaw, 0.01f);
}

TEST_F(CustomisationViewTest, DoneBringsTheStoresViewBack) {
    ASSERT_NE(menu, nullptr);
    enter();
    dragFor(30, {3.0f, -2.0f});
    tap("back_Customization()");
    // Checked as the store comes back: from then on the garage's own orbit moves the camera on.
    for (int i = 0; i < 90 && !menu->Store->activeSelf(); ++i)
        frames(1);
    EXPECT_TRUE(menu->Store->activeSelf());
    EXPECT_FALSE(menu->Camera->get<game::MyCamera1>()->enabled());
    EXPECT_LT(gap(pose(), storeView), 0.01f) << "the camera stayed in the customisation pose";

    // The next visit starts from the same view again, not from where the last drag left it.
    tap("Car_Customization()");
    runFor(game::MenuManager::kCameraMoveDelay + 0.2);
    const Pose second = pose();
    tap("back_Customization()");
    runFor(game::MenuManager::kCameraMoveDelay + 0.2);
    tap("Car_Customization()");
    runFor(game::MenuManager::kCameraMoveDelay + 0.2);
    EXPECT_LT(gap(pose(), second), 0.01f);
}

TEST_F(CustomisationViewTest, LeavingDropsAColourThatWasOnlyPreviewed) {
    ASSERT_NE(menu, nullptr);
    enter();
    tap("color_purchase_check()");
    tap("select_color_car1(4)");
    const game::store& shop = *menu->Store->get<game::store>();
    const game::Carss& car = shop.Cars[0];
    EXPECT_EQ(car.Carbody->color, glm::vec3(car.CarColors[4]));
    tap("back_Customization()");
    EXPECT_EQ(car.Carbody->color, glm::vec3(car.CarColors[0]));
}

}  // namespace
