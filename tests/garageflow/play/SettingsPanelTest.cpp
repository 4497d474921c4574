// The settings panel shows what is in force, and the pedals follow the chosen side at once.
#include <gtest/gtest.h>

#include "garageflow/play/FinalSceneFixture.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiQuery.h"
#include "platform/ui/UiRect.h"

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
    EXPECT_GT(x("gasbtn"), 0.0f);
    EXPECT_LT(x("leftbtn"), 0.0f);
    engine::findButton(*runtime, "settingONoff(\"settingson\")")->click();
    engine::findButton(*runtime, "controlsSideChangeInMM(\"rightcontrl\")")->click();
    frames(1);
    EXPECT_LT(x("gasbtn"), 0.0f);
    EXPECT_GT(x("leftbtn"), 0.0f);
    EXPECT_GT(x("wheel"), 0.0f);
}

TEST_F(SettingsPanelTest, TheChosenControlsAndTrackAreMarked) {
    prefs.setInt(game::keys::carcontrols, 2);
    prefs.setInt(game::keys::setaudioindex, 1);
    open(1, 1);
    engine::findButton(*runtime, "settingONoff(\"settingson\")")->click();
    frames(1);
    EXPECT_NE(colour("tiltctr"), colour("btnsctr"));
    EXPECT_EQ(colour("btnsctr"), colour("steeringctr"));
    EXPECT_EQ(colour("leftcontrl"), colour("tiltctr"));
    EXPECT_EQ(scene().find("trackname")->get<engine::Text>()->text, "SONG 2");
    engine::findButton(*runtime, "controlsChangeInMM(\"btnsctr\")")->click();
    engine::findButton(*runtime, "musiclistright()")->click();
    frames(1);
    EXPECT_EQ(colour("btnsctr"), colour("leftcontrl"));
    EXPECT_NE(colour("tiltctr"), colour("btnsctr"));
    EXPECT_EQ(scene().find("trackname")->get<engine::Text>()->text, "SONG 3");
}

}  // namespace
