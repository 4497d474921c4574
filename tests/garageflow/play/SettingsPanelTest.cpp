// The settings panel shows what is in force, and the pedals follow the chosen side at once.
#include <gtest/gtest.h>

#include "garageflow/play/FinalSceneFixture.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiQuery.h"
#include "platform/ui/UiRect.h"
#include "platform/vehicle/ControllerSettings.h"

namespace {

using testing_support::FinalSceneFixture;

class SettingsPanelTest : public FinalSceneFixture {
protected:
    float x(const char* name) {
        return scene().find(name, true)->get<engine::UiRect>()->position.x;
    }
    glm::vec4 colour(const char* name) {
        return scene().find(name, true)->get<engine::Image>()->color;
    }
};

TEST_F(SettingsPanelTest, PedalsChangeSidesAtOnce) {
    open(1, 1);
    // A side chosen during the intro is where the pedals show up when the car is handed over.
    tap("settingONoff(\"settingson\")");
    tap("controlsSideChangeInMM(\"rightcontrl\")");
    tap("settingONoff(\"settingsoff\")");
    runFor(21.2);
    ASSERT_TRUE(gm().vehicleControlsCanvas->activeSelf());
    EXPECT_LT(x("gasbtn"), 0.0f);
    EXPECT_GT(x("leftbtn"), 0.0f);
    EXPECT_GT(x("wheel"), 0.0f);
    // In play they move at once.
    tap("settingONoff(\"settingson\")");
    tap("controlsSideChangeInMM(\"leftcontrl\")");
    frames(1);
    EXPECT_GT(x("gasbtn"), 0.0f);
    EXPECT_LT(x("leftbtn"), 0.0f);
}

// DRIVING on the in-level settings, tapped during the intro: the car is handed over with the
// pedals on the left, and with auto-accelerate it drives off with no key held.
TEST_F(SettingsPanelTest, TheDrivingPanelsSwitchesHoldWhenTheCarIsHandedOver) {
    open(1, 1);
    tap("settingONoff(\"settingson\")");
    tap("openDriving()");
    tap("toggleLeftHanded()");
    tap("toggleAutoAccelerate()");
    tap("closeDriving()");
    tap("settingONoff(\"settingsoff\")");
    EXPECT_EQ(prefs.getInt(game::keys::sidecontrol), 1);
    EXPECT_EQ(prefs.getInt(game::keys::AutoAccelerate), 1);
    runFor(21.2);
    ASSERT_TRUE(gm().vehicleControlsCanvas->activeSelf());
    EXPECT_LT(x("gasbtn"), 0.0f);
    EXPECT_GT(x("leftbtn"), 0.0f);
    EXPECT_LT(x("leftbtn"), x("rightbtn"));
    const glm::vec3 from = car().transform().position();
    runFor(3.0);
    EXPECT_GT(glm::length(car().transform().position() - from), 10.0f);
    engine::ControllerSettings::Instance().reset();
}

TEST_F(SettingsPanelTest, TheChosenControlsAndTrackAreMarked) {
    prefs.setInt(game::keys::carcontrols, 2);
    prefs.setInt(game::keys::setaudioindex, 1);
    open(1, 1);
    tap("settingONoff(\"settingson\")");
    frames(1);
    EXPECT_NE(colour("tiltctr"), colour("btnsctr"));
    EXPECT_EQ(colour("btnsctr"), colour("steeringctr"));
    EXPECT_EQ(colour("leftcontrl"), colour("tiltctr"));
    EXPECT_EQ(scene().find("trackname")->get<engine::Text>()->text, "SONG 2");
    tap("controlsChangeInMM(\"btnsctr\")");
    tap("musiclistright()");
    frames(1);
    EXPECT_EQ(colour("btnsctr"), colour("leftcontrl"));
    EXPECT_NE(colour("tiltctr"), colour("btnsctr"));
    EXPECT_EQ(scene().find("trackname")->get<engine::Text>()->text, "SONG 3");
}

}  // namespace
