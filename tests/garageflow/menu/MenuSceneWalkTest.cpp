// The garage flow's menu scene as built for the game: walked headless through the real binary,
// and checked for what its buttons rely on.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "garageflow/MainMenu.h"
#include "platform/core/Runtime.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiQuery.h"
#include "platform/ui/UiRect.h"
#include "scenes/garageflow/MenuScene.h"
#include "store/Keys.h"
#include "support/RuntimeFixture.h"
#include "support/Skyway.h"

namespace {

using game::garageflow::MainMenu;

// Checks the menu scene the game really builds, in two ways. The walks write a script, run the
// game headless on it in a separate process and judge the exit status and the output. The
// MenuSceneTest cases build the same scene inside the test and look at its links, lists and tap
// targets. Each walk gets a directory of its own, named after the walk and the process id, which
// holds both the script and the game's data, so no preference carries over from one walk to
// another.
std::filesystem::path scratch(const std::string& what) {
    return std::filesystem::temp_directory_path() /
           ("skyway-gf-" + what + "-" + std::to_string(::getpid()));
}

testing_support::ProcessRun play(const std::string& script, const std::string& what) {
    const auto dir = scratch(what);
    const auto file = dir / "walk.skw";
    // The directory has to exist first, since an output stream creates a file but not its parent
    // directories.
    std::filesystem::create_directories(dir);
    // The temporary stream is closed at the end of this statement, so the whole script is on disk
    // before the game is started.
    std::ofstream(file) << script;
    auto run = testing_support::skyway(
        "--headless --flow garage --data-dir " + dir.string() + " --script " + file.string(), true);
    // Runs after the game has exited, as its status and output are already held in `run`.
    std::filesystem::remove_all(dir);
    return run;
}

TEST(MenuSceneWalkTest, AFirstLaunchWalksThroughTheSettingsAndPlayLoadsTheGarage) {
    std::ifstream in(SKYWAY_SOURCE_DIR "/tests/garageflow/menu/scripts/first_launch.skw");
    const std::string script((std::istreambuf_iterator<char>(in)), {});
    // A script that can't be opened reads as empty, and a walk without steps would prove nothing,
    // so the test stops here.
    ASSERT_FALSE(script.empty());
    const auto run = play(script, "first");
    EXPECT_EQ(run.status, 0) << run.out;
    // Looks for a failed step in the output as well as at the status; the output is printed with
    // either failure to show where the walk stopped.
    EXPECT_EQ(run.out.find("FAIL"), std::string::npos) << run.out;
}

// Sets the returning player's preferences through the script, as the data directory starts out
// empty. The profile is first confirmed without a name, which must show the Fail object, and then
// with the name Rider and flag 5, which must reach the store and the card on the main panel. The
// rest goes through the exit panel, the other games and the settings, and ends in the garage.
// There Play only returns to the main panel, and PlayMM is what changes the scene.
TEST(MenuSceneWalkTest, AReturningPlayerGoesFromTheMainPanelToTheGarageOrAProfile) {
    const auto run = play(
        "set pref int gameDemoCheck 1\n"
        "set pref int SteeringChosen 1\n"
        "until 2 shown mainmenupanel\n"
        "wait 0.2\n"
        "expect hidden veryplaypanel\n"
        "press openprofile\n"
        "expect shown ProfilePanel\n"
        "press OkBtn\n"
        "expect shown Fail\n"
        "type field Rider\n"
        "press AvatarSelect(3)\n"
        "press FlagSelect(5)\n"
        "press Ok()\n"
        "expect shown mainmenupanel\n"
        "expect pref text Name Rider\n"
        "expect pref int Flag 5\n"
        "expect pref int ProfileSetUp 1\n"
        "until 1 text profilecardname Rider\n"
        "press exit()\n"
        "press openadspanel\n"
        "press adsbtnClicked(\"closeadspanel\")\n"
        "press No()\n"
        "press SettingPanelShow()\n"
        "press Play()\n"
        "expect shown mainmenupanel\n"
        "press PlayMM()\n"
        "until 2 scene Garage\n",
        "returning");
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_EQ(run.out.find("FAIL"), std::string::npos) << run.out;
}

// The graphics row of the settings panel, tapped as a player would: the store keeps the choice
// and its highlight follows; the panel closes back to the main panel.
TEST(MenuSceneWalkTest, TheGraphicsRowStoresTheChoiceAndHighlightsIt) {
    // Starts from medium without storing a choice, then picks low, stored as 0, and high, stored
    // as 2. After each press the script waits a moment before it looks at the highlights, and it
    // checks that the previous one has gone out as well.
    const auto run = play(
        "set pref int gameDemoCheck 1\n"
        "set pref int SteeringChosen 1\n"
        "until 2 shown mainmenupanel\n"
        "wait 0.2\n"
        "press SettingPanelShow()\n"
        "wait 0.1\n"
        "expect shown quality_select.medium\n"
        "press setGraphicsQuality(\"low\")\n"
        "expect pref int GraphicsQuality 0\n"
        "wait 0.1\n"
        "expect shown quality_select.low\n"
        "expect hidden quality_select.medium\n"
        "press setGraphicsQuality(\"high\")\n"
        "expect pref int GraphicsQuality 2\n"
        "wait 0.1\n"
        "expect shown quality_select.high\n"
        "expect hidden quality_select.low\n"
        "press closeSettingPanel()\n"
        "expect hidden settingsPanel\n"
        "expect shown mainmenupanel\n",
        "quality");
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_EQ(run.out.find("FAIL"), std::string::npos) << run.out;
}

// Escape closes whatever panel is open over the main panel: settings, profile and video offer in
// turn. With nothing open it shows the exit question instead. The other games' panel is opened
// from that question, so the first Escape returns to it and the second one to the main panel. The
// last line makes sure that none of these presses left the scene.
TEST(MenuSceneWalkTest, BackClosesOnePanelAtATimeAndOnTheMainPanelAsksToLeave) {
    const auto run = play(
        "set pref int gameDemoCheck 1\n"
        "set pref int SteeringChosen 1\n"
        "until 2 shown mainmenupanel\n"
        "wait 0.2\n"
        "press SettingPanelShow()\n"
        "key Escape 0.1\n"
        "expect hidden settingsPanel\n"
        "expect shown mainmenupanel\n"
        "press openprofile\n"
        "wait 0.1\n"
        "key Escape 0.1\n"
        "expect hidden ProfilePanel\n"
        "expect shown mainmenupanel\n"
        "press showWatchVideoPanel()\n"
        "wait 0.1\n"
        "key Escape 0.1\n"
        "expect hidden watchVideoPanel\n"
        "expect shown mainmenupanel\n"
        "wait 0.1\n"
        "key Escape 0.1\n"
        "expect shown exitPanel\n"
        "press openadspanel\n"
        "wait 0.1\n"
        "key Escape 0.1\n"
        "expect hidden adsPanel\n"
        "expect shown exitPanel\n"
        "wait 0.1\n"
        "key Escape 0.1\n"
        "expect hidden exitPanel\n"
        "expect shown mainmenupanel\n"
        "expect scene MainMenu\n",
        "back");
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_EQ(run.out.find("FAIL"), std::string::npos) << run.out;
}

// The play panel has nothing behind it to go back to, so Escape must neither close it nor bring up
// the exit question. Once VeryStartPlay has opened the settings, Escape closes them even on a
// first run.
TEST(MenuSceneWalkTest, BackOnTheFirstRunPlayPanelLeavesItAsItIs) {
    const auto run = play(
        "until 2 shown veryplaypanel\n"
        "key Escape 0.1\n"
        "expect shown veryplaypanel\n"
        "expect hidden exitPanel\n"
        "expect hidden mainmenupanel\n"
        "press VeryStartPlay()\n"
        "wait 0.1\n"
        "key Escape 0.1\n"
        "expect hidden settingsPanel\n",
        "firstback");
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_EQ(run.out.find("FAIL"), std::string::npos) << run.out;
}

class MenuSceneTest : public testing_support::RuntimeFixture {
protected:
    MenuSceneTest() : RuntimeFixture(scenes()) {}

    // Static because the constructor calls it to fill the argument of its base class, before this
    // object's own part exists.
    static engine::SceneRegistry scenes() {
        engine::SceneRegistry registry;
        // The menu uses the game's own builder, while the garage is an empty scene that only has
        // to be there by name.
        registry.add("MainMenu", game::garageflow::buildMenuScene);
        registry.add("Garage", [](engine::Scene&) {});
        return registry;
    }
};

// Links the opener does not know are refused without a word to the player.
TEST_F(MenuSceneTest, EveryLinkOfTheMenuIsOnTheShippedList) {
    ASSERT_TRUE(runtime->loadSceneNow("MainMenu"));
    // The first frame runs the menu's start, after which `instance` can be used to reach it.
    frames(1);
    ASSERT_NE(MainMenu::instance, nullptr);
    std::ifstream in(SKYWAY_SOURCE_DIR "/assets/links.json");
    // A missing or broken file makes the parser throw, which fails the test. If only the "links"
    // entry is absent the result is null, the search below has nothing to go through, and every
    // link is reported as not listed.
    const auto shipped = nlohmann::json::parse(in)["links"];
    const auto listed = [&shipped](const std::string& link) {
        for (const auto& entry : shipped)
            if (entry == link) return true;
        return false;
    };
    const MainMenu& menu = *MainMenu::instance;
    menu.adsPanel->setActive(true);  // its buttons are found only while shown
    for (const std::string& link : {menu.rateUsLink, menu.moreAppsLink, menu.privacyPolicyLink})
        EXPECT_TRUE(listed(link)) << link;
    EXPECT_EQ(menu.otherGameLinks.size(), 9u);
    for (const auto& [key, link] : menu.otherGameLinks) {
        EXPECT_TRUE(listed(link)) << key << " " << link;
        // The button is looked up by the call it makes, quotes included: a key "bike" would need a
        // button named adsbtnClicked("bike"). This catches a link that is configured but has no
        // button to open it.
        EXPECT_NE(engine::findButton(*runtime, "adsbtnClicked(\"" + key + "\")"), nullptr) << key;
    }
}

// The menu picks entries by fixed positions, such as control 0 to 2 or hint 0 to 5, so a list of
// another length would leave a choice without its highlight. The sizes are the same ones the
// hand-wired test scene uses.
TEST_F(MenuSceneTest, TheSceneHoldsTheListsTheMenuIndexes) {
    ASSERT_TRUE(runtime->loadSceneNow("MainMenu"));
    frames(1);
    const MainMenu& menu = *MainMenu::instance;
    EXPECT_EQ(menu.soundsGlow.size(), 2u);
    EXPECT_EQ(menu.musicglow.size(), 2u);
    EXPECT_EQ(menu.musicAudioSourcelist.size(), 3u);
    EXPECT_EQ(menu.controlselectedimages.size(), 3u);
    EXPECT_EQ(menu.sidecontrolselectedimages.size(), 2u);
    EXPECT_EQ(menu.demosettingsimages.size(), 6u);
    for (const auto& hint : menu.demosettingsimages)
        EXPECT_FALSE(hint->activeSelf()) << "hints wait for the play panel's button";
    EXPECT_TRUE(menu.btnClick && menu.soundAudioSource && menu.musicAudioSource);
    EXPECT_TRUE(menu.soundslider && menu.musicslider);
}

// The hints point at the settings; none of them may take a tap meant for one.
TEST_F(MenuSceneTest, EveryHintLeavesEverySettingTappable) {
    ASSERT_TRUE(runtime->loadSceneNow("MainMenu"));
    frames(1);
    MainMenu& menu = *MainMenu::instance;
    // Opens the settings the way a new player does, so that the controls are shown and can be
    // found by a tap.
    menu.VeryStartPlay();
    std::vector<engine::SceneObject*> controls;
    // Goes through direct children only. A control placed deeper in the panel would not be covered
    // by this test.
    for (engine::SceneObject* child : menu.settingsPanel->transform().children()) {
        if (child->get<engine::Button>() || child->get<engine::Slider>()) controls.push_back(child);
    }
    // Guards the loops below, which would pass without checking anything if no controls had been
    // found.
    ASSERT_GE(controls.size(), 19u);  // switches, volumes, arrows, choices, play, close
    for (std::size_t shown = 0; shown < menu.demosettingsimages.size(); ++shown) {
        // Shows exactly one hint at a time, as the walkthrough does, and tries each against all
        // the controls. With 19 controls and 6 hints that makes 114 taps.
        for (std::size_t i = 0; i < menu.demosettingsimages.size(); ++i)
            menu.demosettingsimages[i]->setActive(i == shown);
        for (engine::SceneObject* control : controls) {
            const glm::vec2 centre = engine::rectOnCanvas(*control).center();
            // The tap must land on the control itself. A hint lying over its centre and taking
            // taps would be returned in its place.
            EXPECT_EQ(engine::uiObjectAt(*runtime, centre), control)
                << control->name() << " under hint " << shown;
        }
    }
}

}  // namespace
