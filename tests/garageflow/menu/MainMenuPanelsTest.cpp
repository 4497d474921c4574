// The main panel's ways out: the garage, the settings, the exit confirmation and the links.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "MainMenuFixture.h"
#include "platform/prefs/PreferenceStore.h"

namespace garageflow_menu_test {
namespace {

// Presses the main panel's buttons through their handlers and checks which panel is shown, whether
// the click was heard and what left the menu. The constructor marks the player as returning before
// the first frame, because the menu's start reads that mark to choose between the main panel and
// the play panel. It then discards any click, so that each test hears only its own. Scene changes
// need one more frame to show, while panels change within the call.
class MainMenuPanelsTest : public MainMenuFixture {
protected:
    MainMenuPanelsTest() {
        prefs.setInt(keys::gameDemoCheck, 1);
        startMenu();
        clicked();
    }
};

TEST_F(MainMenuPanelsTest, PlayAndLoadsceneOpenTheGarageOnlyPlayClicking) {
    for (const bool withClick : {true, false}) {
        EXPECT_TRUE(runtime->loadSceneNow("MainMenu"));
        // Loading the scene again replaces the one the fixture wired, so each round needs a menu
        // of its own. Only the click is wired, as these two handlers get by without the panels.
        MainMenu& m = scene().create("MainMenu").add<MainMenu>();
        auto& click = scene().create("btnClick").add<engine::AudioSource>();
        click.clip = engine::AudioClip::make("click", 1.0);
        click.playOnAwake = false;
        m.btnClick = &click;
        if (withClick) {
            m.PlayMM();
        } else {
            m.loadscene();
        }
        // Checked before the frame below, which replaces the scene and the click source with it.
        EXPECT_EQ(click.isPlaying(), withClick);
        frames(1);
        EXPECT_EQ(activeScene(), "Garage") << withClick;
    }
}

TEST_F(MainMenuPanelsTest, SettingsOpenOverTheMainPanelAndCloseBackToIt) {
    menu->SettingPanelShow();
    EXPECT_TRUE(clicked());
    EXPECT_FALSE(shown(menu->mainmenupanel));
    EXPECT_TRUE(shown(menu->settingsPanel));
    menu->closeSettingPanel();
    EXPECT_TRUE(clicked());
    EXPECT_TRUE(shown(menu->mainmenupanel));
    EXPECT_FALSE(shown(menu->settingsPanel));
}

TEST_F(MainMenuPanelsTest, ExitAsksFirstNoReturnsAndYesQuits) {
    menu->exit();
    EXPECT_TRUE(clicked());
    EXPECT_FALSE(shown(menu->mainmenupanel));
    EXPECT_TRUE(shown(menu->exitPanel));
    menu->No();
    EXPECT_TRUE(clicked());
    EXPECT_TRUE(shown(menu->mainmenupanel));
    EXPECT_FALSE(shown(menu->exitPanel));
    EXPECT_FALSE(runtime->quitRequested());
    menu->exit();
    menu->Yes();
    EXPECT_TRUE(runtime->quitRequested());
}

TEST_F(MainMenuPanelsTest, ClosingTheOtherGamesPanelReturnsToTheExitQuestion) {
    // Shown directly, with the exit panel still hidden, so finding that one shown afterwards
    // proves that the close key opened it.
    menu->adsPanel->setActive(true);
    menu->adsbtnClicked("closeadspanel");
    EXPECT_FALSE(shown(menu->adsPanel));
    EXPECT_TRUE(shown(menu->exitPanel));
}

TEST_F(MainMenuPanelsTest, LinkButtonsOpenTheirConfiguredAddressesAndNothingElse) {
    const std::string rate = "https://skyway.example/rate";
    const std::string more = "https://skyway.example/games";
    const std::string privacy = "https://skyway.example/privacy";
    const std::string bike = "https://skyway.example/games/bike";
    menu->rateUsLink = rate;
    menu->moreAppsLink = more;
    menu->privacyPolicyLink = privacy;
    menu->otherGameLinks = {{"bike", bike}, {"listed-elsewhere", "https://elsewhere.example/"}};
    // The fifth configured address, "listed-elsewhere", is left out on purpose.
    addLinks({rate, more, privacy, bike});

    menu->rateUs();
    EXPECT_TRUE(clicked());
    menu->moreApps();
    menu->privacy_policy();
    menu->adsbtnClicked("bike");
    menu->adsbtnClicked("nosuchgame");
    // Keys match by case: "bike" opens its link and "Bike" does not. Of the seven presses in this
    // test four launch something.
    menu->adsbtnClicked("Bike");
    // Configured on the menu but not on the opener's list: refused there.
    menu->adsbtnClicked("listed-elsewhere");
    const std::vector<std::vector<std::string>> expected{
        {"xdg-open", rate}, {"xdg-open", more}, {"xdg-open", privacy}, {"xdg-open", bike}};
    EXPECT_EQ(launched, expected);
    EXPECT_FALSE(shown(menu->exitPanel)) << "only the close key leaves the panel";
}

TEST_F(MainMenuPanelsTest, TheVideoOfferOpensButGrantsNothing) {
    prefs.setInt(keys::TotalEarning, 500);
    menu->showWatchVideoPanel();
    EXPECT_FALSE(shown(menu->mainmenupanel));
    EXPECT_TRUE(shown(menu->watchVideoPanel));
    menu->watchRewardVideo();
    menu->rewardedVideoButtonAds();
    menu->noButtonads();
    EXPECT_TRUE(shown(menu->watchVideoPanel));
    EXPECT_EQ(prefs.getInt(keys::TotalEarning), 500);
    // None of the four calls above clicks by itself. The sound comes from BtnClickSound, which is
    // called separately.
    EXPECT_FALSE(clicked());
    menu->BtnClickSound();
    EXPECT_TRUE(clicked());
}

TEST_F(MainMenuPanelsTest, WithSoundOffTheClickIsSilencedWithTheBackground) {
    menu->SoundOff();
    // Passes the fifth of a second after which the background is hidden. The click source hangs
    // below that object, so it can't be heard from then on.
    advance(0.3);
    // Drops the click that SoundOff itself made.
    clicked();
    menu->SettingPanelShow();
    EXPECT_FALSE(clicked());
}

}  // namespace
}  // namespace garageflow_menu_test
