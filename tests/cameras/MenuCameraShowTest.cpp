// The camera show of the real menu scene: the attract cycle behind the main menu, the flights
// to the garage and the customisation view and back, the finger that turns the garage's orbit,
// and a level start in the middle of the cycle.
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include "cameras/Camera_system.h"
#include "cameras/MyCamera.h"
#include "cameras/My_Drag.h"
#include "menu/MenuManager.h"
#include "platform/core/IndexedName.h"
#include "platform/core/SceneObject.h"
#include "platform/input/PointerState.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/DragArea.h"
#include "platform/ui/Image.h"
#include "platform/ui/Tap.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiEvents.h"
#include "scenes/MainMenuScene.h"
#include "store/Keys.h"
#include "support/RuntimeFixture.h"

namespace cameras_test {
namespace {

engine::SceneRegistry menuScene() {
    engine::SceneRegistry scenes;
    scenes.add("MainMenu", game::buildMainMenuScene);
    return scenes;
}

struct Pose {
    glm::vec3 position;
    glm::vec3 forward;
};

float gap(const Pose& a, const Pose& b) {
    return glm::length(a.position - b.position) + glm::length(a.forward - b.forward);
}

constexpr double kFlight = game::Camera_system::kRotationStartDelay;

class MenuCameraShowTest : public testing_support::RuntimeFixture {
protected:
    MenuCameraShowTest() : RuntimeFixture(menuScene()) {
        game::My_Drag::isdrag = false;
        prefs.setInt(game::keys::ProfileSetUp, 1);
        prefs.setInt(game::keys::SteeringChosen, 1);
        EXPECT_TRUE(runtime->loadSceneNow("MainMenu"));
        frames(1);  // the menu opens: the cycle starts at this frame
        menu = game::MenuManager::instance;
    }

    engine::SceneObject* find(const std::string& name) const {
        return runtime->activeScene().find(name, true);
    }
    // The object whose camera draws the frame.
    std::string onScreen() const {
        const engine::Camera* view = engine::Camera::main(*runtime);
        return view ? view->object().name() : "nothing";
    }
    Pose viewPose() const {
        const engine::Transform& t = engine::Camera::main(*runtime)->object().transform();
        return {t.position(), t.forward()};
    }
    bool blankShown() const { return find("blank_screen")->activeInHierarchy(); }
    float blankOpacity() const { return find("blank_screen")->get<engine::Image>()->color.a; }
    // The camera's heading round the turntable's centre, in degrees.
    float heading() const {
        const glm::vec3 d = menu->Camera->transform().position() -
                            menu->cameraCenterPointObj->transform().position();
        return glm::degrees(std::atan2(d.x, d.z));
    }
    static float turn(float from, float to) { return std::remainder(to - from, 360.0f); }
    // A finger on the canvas point `at`, moving by `step` canvas pixels a frame, as the window
    // reports it: to the UI and to the pointer's axes. True when the rig's drag area took it.
    bool fingerDrag(glm::vec2 at, glm::vec2 step, int count) {
        auto& events = engine::UiEvents::of(*runtime);
        auto& pointer = engine::PointerState::of(*runtime);
        const auto* area = find("My_Drag")->get<engine::DragArea>();
        bool taken = true;
        events.pointerDown(1, at);
        pointer.setButtonHeld(true);
        for (int i = 0; i < count; ++i) {
            at += step;
            events.pointerMove(1, at);
            taken = taken && area->dragging();
            pointer.setAxis("Mouse X", step.x * 0.1f);
            pointer.setAxis("Mouse Y", -step.y * 0.1f);  // the axes count screen y downwards
            frames(1);
        }
        pointer.setAxis("Mouse X", 0.0f);
        pointer.setAxis("Mouse Y", 0.0f);
        events.pointerUp(1, at);
        pointer.setButtonHeld(false);
        frames(1);
        return taken;
    }

    game::MenuManager* menu = nullptr;
};

// Samples between the steps, so frame rounding cannot move one across a step.
struct Moment {
    double t;  // seconds since the menu opened
    const char* view;
    bool blank;
};

TEST_F(MenuCameraShowTest, TheMainMenuCyclesThroughTheShowcaseCamerasBehindItsButtons) {
    ASSERT_NE(menu, nullptr);
    const std::vector<Moment> moments = {
        {0.5, "Camera", true},       {1.5, "cameras[0]", true},  {3.0, "cameras[0]", false},
        {10.5, "cameras[0]", false}, {11.5, "cameras[0]", true}, {12.5, "cameras[1]", true},
        {14.0, "cameras[1]", false}, {20.5, "cameras[1]", true}, {21.5, "cameras[2]", true},
        {23.0, "cameras[2]", false}, {31.5, "cameras[2]", true}, {32.5, "cameras[3]", true},
        {34.0, "cameras[3]", false}, {42.5, "cameras[3]", true}, {43.5, "cameras[0]", true},
        {45.0, "cameras[0]", false},
    };
    double now = 0.0;
    std::map<std::string, Pose> seen;
    for (const Moment& m : moments) {
        runFor(m.t - now);
        now = m.t;
        EXPECT_EQ(onScreen(), m.view) << "at " << m.t << " s";
        EXPECT_EQ(blankShown(), m.blank) << "at " << m.t << " s";
        // The cover never takes a tap from the menu.
        for (const char* button : {"playGame()", "setting()", "exit()"}) {
            const engine::Button* b = nullptr;
            for (engine::Button* any : engine::tappableButtons(*runtime))
                if (engine::buttonLabel(*any) == button) b = any;
            EXPECT_NE(b, nullptr) << button << " cannot be tapped at " << m.t << " s";
        }
        if (!m.blank) seen[m.view] = viewPose();
    }
    // Four different views, not one camera under four names.
    for (int i = 1; i < 4; ++i) {
        const std::string a = engine::indexedName("cameras", i - 1);
        const std::string b = engine::indexedName("cameras", i);
        EXPECT_GT(gap(seen.at(a), seen.at(b)), 1.0f) << a << " and " << b;
    }
}

TEST_F(MenuCameraShowTest, TheShowCarIsDrawnFromACarModelWithFourWheels) {
    const engine::SceneObject* car = find("showcase_car");
    ASSERT_NE(car, nullptr);
    int parts = 0;
    for (const engine::SceneObject* part : car->transform().children()) {
        const auto* mesh = part->get<engine::MeshRenderer>();
        // The number plate is a flat card that carries its text.
        if (!mesh || part->get<engine::Text>()) continue;
        ++parts;
        // A bare primitive here is the old box car coming back.
        EXPECT_FALSE(mesh->model.empty()) << part->name() << " is a bare " << mesh->shape;
    }
    EXPECT_GT(parts, 0);
    for (int w = 0; w < 4; ++w)
        EXPECT_NE(car->transform().find("Wheel" + std::to_string(w)), nullptr) << "wheel " << w;
}

TEST_F(MenuCameraShowTest, TheCoverDipsToBlackForTheCutAndClearsBeforeItGoes) {
    runFor(0.5);
    EXPECT_NEAR(blankOpacity(), 0.5f, 0.05f);
    runFor(0.48);
    EXPECT_GT(blankOpacity(), 0.95f) << "the cut is not hidden";
    runFor(1.5);
    EXPECT_TRUE(blankShown());
    EXPECT_LT(blankOpacity(), 0.05f) << "the cover would vanish in one frame";
}

TEST_F(MenuCameraShowTest, PlayFliesFromTheShowcaseToTheGarageAndTheOrbitCirclesTheCar) {
    ASSERT_NE(menu, nullptr);
    runFor(5.0);
    ASSERT_EQ(onScreen(), "cameras[0]");
    const Pose showcase = viewPose();
    tap("playGame()");
    frames(1);
    EXPECT_EQ(onScreen(), "Camera");
    EXPECT_FALSE(blankShown());
    EXPECT_LT(gap(viewPose(), showcase), 0.3f) << "the view jumped when the garage opened";
    runFor(kFlight / 2);
    const Pose halfway = viewPose();
    EXPECT_GT(gap(halfway, showcase), 0.5f);
    runFor(kFlight / 2 + 0.1);
    // Landed behind the car, aimed at it, and circling it.
    const engine::Transform& camera = menu->Camera->transform();
    const glm::vec3 centre = menu->cameraCenterPointObj->transform().position();
    EXPECT_GT(glm::dot(camera.forward(), glm::normalize(centre - camera.position())), 0.999f);
    const float landed = heading();
    runFor(2.0);
    EXPECT_NEAR(turn(landed, heading()), 24.0f, 2.0f) << "12 degrees a second";
    EXPECT_GT(glm::dot(camera.forward(), glm::normalize(centre - camera.position())), 0.999f);

    // The garage stays on the main camera: the cycle does not come back over it.
    for (int i = 0; i < 9; ++i) {
        runFor(5.0);
        EXPECT_EQ(onScreen(), "Camera") << "at " << 5 * (i + 1) << " s in the garage";
        EXPECT_FALSE(blankShown());
    }

    // Back to the menu: the camera flies back to where it rests and the cycle begins again.
    const Pose garage = viewPose();
    tap("store_back()");
    frames(1);
    EXPECT_LT(gap(viewPose(), garage), 0.3f) << "the view jumped back to its rest";
    runFor(0.5);
    EXPECT_EQ(onScreen(), "Camera");
    EXPECT_TRUE(blankShown());
    runFor(1.0);
    EXPECT_EQ(onScreen(), "cameras[0]");
}

TEST_F(MenuCameraShowTest, OtherPanelsStopTheCycleAndTheMenuRestartsIt) {
    runFor(12.5);
    ASSERT_EQ(onScreen(), "cameras[1]");
    ASSERT_TRUE(blankShown());
    tap("setting()");
    frames(1);
    EXPECT_EQ(onScreen(), "Camera");
    EXPECT_FALSE(blankShown()) << "a cancel mid-cut left the cover up";
    runFor(45.0);
    EXPECT_EQ(onScreen(), "Camera");
    holdKey(engine::Key::Escape, 0.05);
    EXPECT_TRUE(menu->menu->activeSelf());
    runFor(1.5);
    EXPECT_EQ(onScreen(), "cameras[0]");
}

TEST_F(MenuCameraShowTest, TheCustomisationViewPausesTheOrbitAndTheCycleReturnsLater) {
    ASSERT_NE(menu, nullptr);
    tap("playGame()");
    runFor(1.0);
    auto* orbit = menu->Camera->get<game::MyCamera>();
    ASSERT_NE(orbit, nullptr);
    tap("Car_Customization()");
    EXPECT_FALSE(orbit->enabled());
    runFor(game::MenuManager::kCameraMoveDelay + 0.1);
    EXPECT_TRUE(menu->costomization_panel->activeSelf());
    tap("back_Customization()");
    runFor(game::MenuManager::kCameraMoveDelay + 0.1);
    EXPECT_TRUE(orbit->enabled());
    const float back = heading();
    runFor(1.0);
    EXPECT_NEAR(turn(back, heading()), 12.0f, 1.5f) << "the orbit did not go on after DONE";

    // After the customisation view the cycle takes a while to come back.
    tap("store_back()");
    runFor(5.0);
    EXPECT_EQ(onScreen(), "Camera");
    EXPECT_FALSE(blankShown());
    runFor(6.5);
    EXPECT_EQ(onScreen(), "cameras[0]");
}

TEST_F(MenuCameraShowTest, AFingerOnTheGarageBackgroundTurnsTheOrbitAndRaisesIt) {
    ASSERT_NE(menu, nullptr);
    tap("playGame()");
    runFor(1.0);
    ASSERT_NE(find("My_Drag"), nullptr);
    const float before = heading();
    const float height = menu->Camera->transform().position().y;

    // Leftwards on empty background: the view follows the finger, then circles that way.
    const glm::vec2 background{960, 820};
    EXPECT_TRUE(fingerDrag(background, {-40, 0}, 30)) << "the finger missed the drag area";
    const float dragged = turn(before, heading());
    EXPECT_LT(dragged, -30.0f) << "a leftward drag did not turn the view";
    EXPECT_TRUE(game::MyCamera::inverse);
    runFor(2.0);  // the flick coasts out, then the orbit goes on the same way
    const float coasted = heading();
    runFor(1.0);
    EXPECT_NEAR(turn(coasted, heading()), -12.0f, 1.5f);

    EXPECT_TRUE(fingerDrag(background, {0, 30}, 20));  // up the screen
    EXPECT_GT(menu->Camera->transform().position().y, height + 0.5f);
    const engine::Transform& camera = menu->Camera->transform();
    const glm::vec3 centre = menu->cameraCenterPointObj->transform().position();
    EXPECT_GT(glm::dot(camera.forward(), glm::normalize(centre - camera.position())), 0.999f);

    // The buttons over the background still take their taps.
    tap("store_back()");
}

// The rig ending in the middle of a cut, put away by a level start or destroyed with the scene
// change. A player leaves the main menu, and so stops the cycle, before any START; this is the
// rig's own guard.
class LevelStartMidCycle : public MenuCameraShowTest, public testing::WithParamInterface<bool> {};

TEST_P(LevelStartMidCycle, LeavesTheMainCameraOnAndNoCover) {
    const bool destroy = GetParam();
    runFor(12.5);
    ASSERT_EQ(onScreen(), "cameras[1]");
    ASSERT_TRUE(blankShown());
    menu->Load_level();
    if (destroy) {
        menu->cameraSystemObj->destroy();
        menu->cameraCenterPointObj->destroy();
    }
    frames(1);
    EXPECT_EQ(onScreen(), "Camera");
    EXPECT_FALSE(blankShown());
    runFor(45.0);
    EXPECT_EQ(onScreen(), "Camera");
    EXPECT_FALSE(blankShown());
}

INSTANTIATE_TEST_SUITE_P(MenuCameraShowTest, LevelStartMidCycle, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "Destroyed" : "PutAway");
                         });

}  // namespace
}  // namespace cameras_test
