/*
 * Checks the loading bar by moving game time in 1 ms frames and reading the fill just before and
 * just after a step is due. The panel starts hidden, and showing it starts the bar at a pace set
 * by the active scene. The last step loads "GamePlay" from "MainMenu", while in "Splash" and
 * "GamePlay" the bar just stops.
 */
#include "menu/Splash.h"

#include <gtest/gtest.h>

#include "MenuPartsFixture.h"
#include "platform/ui/Image.h"
#include "store/Keys.h"

namespace {

class SplashTest : public menu_testing::MenuPartsFixture {
protected:
    // A hidden loading panel carrying the bar, as the scenes hold it until it is needed.
    game::Splash& panelIn(std::string_view sceneName) {
        enter(sceneName);
        engine::Scene::BuildScope build(scene());
        // Built hidden so that no step runs before the test shows the panel; all times are counted
        // from that moment.
        panel = &make("loading", false);
        bar = &make("loadingbar", true, panel).add<engine::Image>();
        bar->setFillAmount(0.5f);  // not a value the bar ever draws
        game::Splash& splash = panel->add<game::Splash>();
        splash.loadingbar = *bar;
        return splash;
    }

    // True while a call of loadingnum is still scheduled, so it tells a bar that has stopped from
    // one that is between steps.
    static bool running(game::Splash& splash) {
        return static_cast<engine::Component&>(splash).isInvoking("loadingnum");
    }

    engine::SceneObject* panel = nullptr;
    engine::Image* bar = nullptr;
};

// Times are in seconds: first is the wait for the first step, every the gap between later ones.
// Where sceneAfter equals scene, the bar ends without a load.
struct Pace {
    const char* scene;
    double first;
    double every;
    const char* sceneAfter;
};

// 100 draws, then the 101st step ends the bar.
TEST_F(SplashTest, BarFillsInOneHundredStepsAtEachScenesPace) {
    const Pace paces[] = {
        {"MainMenu", 0.03, 0.02, "GamePlay"},
        {"Splash", 0.07, 0.07, "Splash"},
        {"GamePlay", 0.015, 0.015, "GamePlay"},
    };
    for (const Pace& pace : paces) {
        SCOPED_TRACE(pace.scene);
        game::Splash& splash = panelIn(pace.scene);
        // The name alone could not tell a scene left in place from one loaded again, so the loads
        // are counted too.
        const int loadsBefore = runtime->scenesLoaded();
        panel->setActive(true);

        advance(pace.first - 0.002);
        EXPECT_FLOAT_EQ(bar->fillAmount(), 0.5f);
        advance(0.004);
        EXPECT_FLOAT_EQ(bar->fillAmount(), 0.01f);

        // For "MainMenu" this is 0.03 + 100 * 0.02 = 2.03 s. The clock stands 2 ms past the first
        // step, so taking 4 ms off the remaining time stops 2 ms before the end.
        const double end = pace.first + 100 * pace.every;  // the 101st step
        advance(end - pace.first - 0.004);
        ASSERT_EQ(runtime->activeSceneName(), pace.scene);
        EXPECT_TRUE(running(splash));
        EXPECT_GT(bar->fillAmount(), 0.99f);
        EXPECT_LT(bar->fillAmount(), 1.0f);

        advance(0.004);
        EXPECT_EQ(runtime->activeSceneName(), pace.sceneAfter);
        // The bar belongs to the scene it was built in, so it is read only if that scene is still
        // active.
        if (runtime->activeSceneName() == pace.scene) {
            EXPECT_EQ(runtime->scenesLoaded(), loadsBefore);
            EXPECT_FALSE(running(splash));
            EXPECT_LT(bar->fillAmount(), 1.0f);
        }
    }
}

// The flag is cleared on showing the panel; no time has to pass.
TEST_F(SplashTest, SplashSceneClearsTheAppOpenFlag) {
    prefs.setInt(game::keys::openad, 1);
    panelIn("Splash");
    panel->setActive(true);
    EXPECT_EQ(prefs.getInt(game::keys::openad), 0);
}

TEST_F(SplashTest, OtherScenesRunNoBar) {
    prefs.setInt(game::keys::openad, 1);
    game::Splash& splash = panelIn("Other");
    panel->setActive(true);
    // Longer than the 2.03 s a "MainMenu" bar needs, and the fill still holds its starting 0.5.
    advance(3.0);
    EXPECT_FALSE(running(splash));
    EXPECT_FLOAT_EQ(bar->fillAmount(), 0.5f);
    EXPECT_EQ(prefs.getInt(game::keys::openad), 1);
}

TEST_F(SplashTest, ShowingTheBarAgainRestartsItFromEmpty) {
    game::Splash& splash = panelIn("MainMenu");
    panel->setActive(true);
    // By now 49 steps have run, the last at 0.03 + 48 * 0.02 = 0.99 s. A bar that resumed would
    // need only about 1.03 s more, while a restarted one needs the full 2.03 s.
    advance(1.0);
    panel->setActive(false);
    EXPECT_FALSE(running(splash));  // a hidden bar never changes the scene
    panel->setActive(true);

    // Without the restart the first run would have loaded the scene by now.
    advance(2.03 - 0.002);
    EXPECT_EQ(runtime->activeSceneName(), "MainMenu");
    EXPECT_GT(bar->fillAmount(), 0.99f);
    advance(0.004);
    EXPECT_EQ(runtime->activeSceneName(), "GamePlay");
}

TEST_F(SplashTest, BarWithoutAnImageStillLoadsTheGame) {
    game::Splash& splash = panelIn("MainMenu");
    splash.loadingbar = nullptr;
    panel->setActive(true);
    // Without an image the steps still count, so the load comes at the usual 2.03 s.
    advance(2.04);
    EXPECT_EQ(runtime->activeSceneName(), "GamePlay");
}

}  // namespace
