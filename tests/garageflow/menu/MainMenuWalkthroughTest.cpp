// The first-run walkthrough of the settings panel, and the way into the garage.
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "MainMenuFixture.h"
#include "platform/prefs/PreferenceStore.h"

namespace garageflow_menu_test {
namespace {

// Follows a new player through the settings, where SavedDemoState holds the current step and the
// hint with the same index is shown. Each of the five actions in steps() moves the walkthrough
// only from its own step, so action 0 takes it from 0 to 1 and action 4 from 4 to 5. An action out
// of turn still stores its setting. Play ends the walkthrough by loading the garage, and for a
// returning player it only closes the settings. The tests read the step from the store and the
// hint from pattern().
class MainMenuWalkthroughTest : public MainMenuFixture {
protected:
    struct Step {
        const char* action;
        std::function<void(MainMenu&)> run;
    };

    // The actions that move the walkthrough, in their order.
    static std::vector<Step> steps() {
        // The order matters: the entry at index i is the one that takes step i to i + 1, and the
        // full walk compares against exactly that.
        return {{"musicSaved", [](MainMenu& m) { m.musicSaved(); }},
                {"soundSaved", [](MainMenu& m) { m.soundSaved(); }},
                {"controlsChangeInMM", [](MainMenu& m) { m.controlsChangeInMM("tiltctr"); }},
                {"controlsSideChangeInMM",
                 [](MainMenu& m) { m.controlsSideChangeInMM("rightcontrl"); }},
                {"musiclistright", [](MainMenu& m) { m.musiclistright(); }}};
    }

    std::string hints() { return pattern(menu->demosettingsimages); }
    int step() { return prefs.getInt(keys::SavedDemoState); }
};

TEST_F(MainMenuWalkthroughTest, EachSettingInTurnMovesTheHintOnUntilPlayOpensTheGarage) {
    startMenu();
    menu->VeryStartPlay();
    EXPECT_TRUE(clicked());
    EXPECT_FALSE(shown(menu->veryplaypanel));
    EXPECT_TRUE(shown(menu->settingsPanel));
    EXPECT_EQ(hints(), "100000");
    // The hint after each action, starting with the one for step 1, since the hint for step 0 was
    // checked above.
    const char* expected[] = {"010000", "001000", "000100", "000010", "000001"};
    int i = 0;
    for (const Step& s : steps()) {
        s.run(*menu);
        EXPECT_EQ(step(), i + 1) << s.action;
        EXPECT_EQ(hints(), expected[i]) << s.action;
        ++i;
    }
    menu->Play();
    EXPECT_TRUE(clicked());
    // Play in the last step, 5, puts the walkthrough back to 0 and hides the last hint.
    EXPECT_EQ(step(), 0);
    EXPECT_EQ(hints(), "000000");
    frames(1);
    EXPECT_EQ(activeScene(), "Garage");
}

TEST_F(MainMenuWalkthroughTest, AnActionOutOfTurnDoesItsWorkButLeavesTheStep) {
    startMenu();
    menu->VeryStartPlay();
    // Sound saved before music: stored, yet the walkthrough waits for the music slider.
    menu->soundslider->setValueWithoutNotify(0.2f);
    menu->soundSaved();
    EXPECT_FLOAT_EQ(prefs.getFloat(keys::soundset), 0.2f);
    EXPECT_EQ(step(), 0);
    EXPECT_EQ(hints(), "100000");
    menu->controlsChangeInMM("steeringctr");
    // This moves the track but not the step, as the arrows count only in step 4.
    menu->musiclistright();
    EXPECT_EQ(prefs.getInt(keys::carcontrols), 1);
    EXPECT_EQ(step(), 0);
    EXPECT_EQ(hints(), "100000");

    menu->musicSaved();
    menu->musicSaved();  // a second save in step 1 changes nothing
    EXPECT_EQ(step(), 1);
    EXPECT_EQ(hints(), "010000");
}

// The control handlers advance their step before or without recognising the key. "nothing" takes
// step 2 to 3 and 3 to 4, while both preferences still read 0.
TEST_F(MainMenuWalkthroughTest, AnyKeyOfTheControlHandlersAdvancesItsStep) {
    prefs.setInt(keys::SavedDemoState, 0);
    startMenu();
    menu->musicSaved();
    menu->soundSaved();
    menu->controlsChangeInMM("nothing");
    EXPECT_EQ(step(), 3);
    menu->controlsSideChangeInMM("nothing");
    EXPECT_EQ(step(), 4);
    EXPECT_EQ(prefs.getInt(keys::carcontrols), 0);
    EXPECT_EQ(prefs.getInt(keys::sidecontrol), 0);
}

TEST_F(MainMenuWalkthroughTest, PlayLoadsTheGarageAtAnyStepAndKeepsAnUnfinishedStep) {
    startMenu();
    menu->VeryStartPlay();
    menu->musicSaved();
    menu->soundSaved();
    menu->Play();
    // Only step 5 is reset by Play, so a player who leaves early keeps step 2.
    EXPECT_EQ(step(), 2);
    EXPECT_EQ(hints(), "001000");
    frames(1);
    EXPECT_EQ(activeScene(), "Garage");
}

TEST_F(MainMenuWalkthroughTest, ALeftArrowAlsoFinishesTheTrackStep) {
    startMenu();
    // Runs the first four actions only, which brings the walkthrough to step 4 with the track
    // still at 0.
    for (const Step& s : steps())
        if (std::string(s.action) != "musiclistright") s.run(*menu);
    menu->musiclistright();  // step 4 -> 5 (from track 0)
    EXPECT_EQ(step(), 5);
    // Puts the step back by hand. The right arrow has moved to track 1, so the left arrow has
    // somewhere to go.
    prefs.setInt(keys::SavedDemoState, 4);
    menu->musiclistleft();
    EXPECT_EQ(step(), 5);
    EXPECT_EQ(hints(), "000001");
}

TEST_F(MainMenuWalkthroughTest, AReturningPlayerNeverSeesAHintOrChangesTheStep) {
    prefs.setInt(keys::gameDemoCheck, 1);
    prefs.setInt(keys::SavedDemoState, 2);
    startMenu();
    menu->demosettingsimages[4]->setActive(true);  // whatever the scene shows stays
    menu->SettingPanelShow();
    for (const Step& s : steps())
        s.run(*menu);
    menu->VeryStartPlay();
    EXPECT_EQ(step(), 2);
    // The fifth hint is still the one shown by hand above: the actions neither hid it nor showed
    // another.
    EXPECT_EQ(hints(), "000010");

    menu->Play();
    EXPECT_FALSE(shown(menu->settingsPanel));
    EXPECT_TRUE(shown(menu->mainmenupanel));
    frames(1);
    EXPECT_EQ(activeScene(), "MainMenu") << "Play only goes back to the main panel";
}

TEST_F(MainMenuWalkthroughTest, APastStepBelowZeroIsResetSoTheWalkthroughCanRun) {
    // No action belongs to a negative step, so without the reset at the start none of them could
    // move the walkthrough on.
    prefs.setInt(keys::SavedDemoState, -2);
    startMenu();
    EXPECT_EQ(step(), 0);
    menu->musicSaved();
    EXPECT_EQ(step(), 1);
}

}  // namespace
}  // namespace garageflow_menu_test
