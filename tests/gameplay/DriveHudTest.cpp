// The driving read-outs on the shipped gameplay scene: the running time (game time: it stands
// still while paused and stops with the level), the route to the finish and the speed.
#include <gtest/gtest.h>

#include <string>

#include <glm/glm.hpp>

#include "content/ContentFixture.h"
#include "content/DriveSupport.h"
#include "gameplay/DriveHud.h"
#include "gameplay/GameManager.h"
#include "menu/MenuManager.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/physics/RigidBody.h"
#include "store/Progress.h"
#include "support/Skyway.h"

namespace {

using game::DriveHud;
using game::GameManager;
using testing_support::placeCar;

// Tenths are cut, not rounded: 59.99 s stays 0:59.9, and 725.05 s is 12 minutes and 5.05 s, so
// 12:05.0. Seconds are padded to two digits, minutes are not, and a negative time reads as zero.
TEST(DriveHudLines, TimeAndSpeedReadAsAPlayerExpects) {
    const struct {
        float seconds;
        const char* line;
    } times[] = {
        {0.0f, "0:00.0"},  {-3.0f, "0:00.0"},
        {8.34f, "0:08.3"}, {59.99f, "0:59.9"},  // never shows a second not yet driven
        {61.0f, "1:01.0"}, {725.05f, "12:05.0"},
    };
    for (const auto& t : times)
        EXPECT_EQ(DriveHud::timeLine(t.seconds), t.line) << t.seconds;
    EXPECT_EQ(DriveHud::speedLine(0.0f), "0");
    EXPECT_EQ(DriveHud::speedLine(87.12f), "87");
    EXPECT_EQ(DriveHud::speedLine(-1.0f), "0");
}

class DriveHudSceneTest : public testing_support::ContentFixture {
protected:
    // The two end-of-level flags are static and outlive a test, so they are cleared on both sides;
    // a finish raised by one test would otherwise end the next one's level.
    DriveHudSceneTest() : ContentFixture(testing_support::gamePlayScenes()) {
        GameManager::winbool = GameManager::failbool = false;
    }
    ~DriveHudSceneTest() override { GameManager::winbool = GameManager::failbool = false; }

    // Mode and level go in before the load because the scene picks them up as it starts. The
    // stored level counts from zero: startLevel(Career, 3) stores 2 and plays Level3. The return
    // type is void because the ASSERT macros need it.
    void startLevel(int gameMode, int level) {
        game::MenuManager::singleModeIntValue = gameMode;
        prefs.setInt(game::currentLevelKey(gameMode), level - 1);
        ASSERT_TRUE(runtime->loadSceneNow("GamePlay"));
        frames(2);
        ASSERT_NE(GameManager::instance, nullptr);
        ASSERT_TRUE(gm().driveHud);
    }
    GameManager& gm() { return *GameManager::instance; }
    DriveHud& hud() { return *gm().driveHud; }
    std::string shown(const char* name) {
        return scene().find(name, true)->get<engine::Text>()->text;
    }
    void press(const std::string& name) {
        tap("allGamePlayButtonsClicks(\"" + name + "\")");
        frames(1);
    }
};

TEST_F(DriveHudSceneTest, TheClockRunsWhileDrivingOnlyAndStopsAtTheEnd) {
    startLevel(game::mode::Career, 2);
    ASSERT_TRUE(hud().clockRunning());
    EXPECT_TRUE(gm().drivetimepill->activeInHierarchy());
    // The set-up frames have already moved the clock, so the run is measured as a difference.
    const float started = hud().elapsed();
    runFor(2.0);
    EXPECT_NEAR(hud().elapsed() - started, 2.0f, 0.05f);
    EXPECT_EQ(shown("drivetimetxt"), DriveHud::timeLine(hud().elapsed()));

    press("pausebtn");
    const float paused = hud().elapsed();
    runFor(3.0);
    // Pausing slows the clock to a scale of 0.000001 rather than to zero, so 3 s may still add
    // about 0.000003 s.
    EXPECT_NEAR(hud().elapsed(), paused, 1e-3f) << "paused time is not the run's";
    press("resumebtn");
    runFor(1.0);
    EXPECT_NEAR(hud().elapsed() - paused, 1.0f, 0.05f);

    // The finish raises the flag and the manager takes it; the time of the run stays.
    GameManager::winbool = true;
    frames(1);
    EXPECT_FALSE(hud().clockRunning());
    const float finished = hud().elapsed();
    runFor(1.0);
    EXPECT_FLOAT_EQ(hud().elapsed(), finished);
}

TEST_F(DriveHudSceneTest, TheBarFollowsTheCarAlongTheRouteAndTheMeterItsSpeed) {
    startLevel(game::mode::Career, 3);
    const auto level = load("All Levels/New/Level3");
    ASSERT_TRUE(level);
    const auto& route = level->route();
    // From four points up, size / 2 and size - 2 are both valid and lie past the start.
    ASSERT_GE(route.size(), 4u);
    EXPECT_LT(hud().progress(), 0.1f);

    placeCar(*gm().playerCarfff, route[route.size() / 2] + glm::vec3(0.0f, 0.8f, 0.0f));
    frames(2);
    // The middle point by index need not lie at half the route's length, hence the wide margin.
    EXPECT_NEAR(hud().progress(), 0.5f, 0.15f);
    placeCar(*gm().playerCarfff, route[route.size() - 2] + glm::vec3(0.0f, 0.8f, 0.0f));
    frames(2);
    EXPECT_GT(hud().progress(), 0.85f);
    EXPECT_FLOAT_EQ(gm().driveHud->progressFill->fillAmount(), hud().progress());

    // 25 m/s times 3.6 is 90 km/h; the margin of 6 covers what the car loses or gains in the frame
    // before the text is read.
    gm().playerCarfff->get<engine::RigidBody>()->setVelocity({0.0f, 0.0f, 25.0f});
    frames(1);
    const int kmh = std::stoi(shown("speedtxt"));
    EXPECT_NEAR(kmh, 90, 6) << "25 m/s";
}

TEST_F(DriveHudSceneTest, FreeRoamKeepsItsOwnCountDownAndHasNoFinish) {
    startLevel(game::mode::Free, 1);
    // The clock and the bar need a finish to count towards; the speedometer does not, so it stays.
    EXPECT_FALSE(gm().drivetimepill->activeInHierarchy());
    EXPECT_FALSE(gm().driveprogressbar->activeInHierarchy());
    EXPECT_TRUE(scene().find("speedometer", true)->activeInHierarchy());
}

}  // namespace
