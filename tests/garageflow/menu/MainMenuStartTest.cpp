// What the garage flow's menu shows and restores when it opens.
#include <string>

#include <gtest/gtest.h>

#include "MainMenuFixture.h"
#include "platform/core/Clock.h"
#include "platform/prefs/PreferenceStore.h"

namespace garageflow_menu_test {
namespace {

using MainMenuStartTest = MainMenuFixture;

// Prepares the store and the scene, lets the menu start, and checks what it shows and restores.
// Preferences have to be written before the start, since that is when the menu reads them; a test
// that needs several starts calls start() directly. The choice of panel depends on gameDemoCheck,
// while volumes and track come back only if the scene has the play panel shown. A volume also
// needs its saved mark, and a stored number outside the known range leaves the scene's own state
// in place.
TEST_F(MainMenuStartTest, ANewPlayerSeesOnlyThePlayPanelAndTheWalkthroughStartsOver) {
    prefs.setInt(keys::SavedDemoState, 4);
    runtime->clock().setTimeScale(0.000001f);
    engine::AudioMixer::of(*runtime).setVolume(0.2f);
    startMenu();
    EXPECT_EQ(MainMenu::instance, menu);
    EXPECT_TRUE(shown(menu->veryplaypanel));
    EXPECT_FALSE(shown(menu->mainmenupanel));
    EXPECT_EQ(prefs.getInt(keys::SavedDemoState), 0);
    EXPECT_FLOAT_EQ(runtime->clock().timeScale(), 1.0f);
    EXPECT_FLOAT_EQ(globalVolume(), 1.0f);
}

TEST_F(MainMenuStartTest, AReturningPlayerSeesTheMainPanelAndNoHint) {
    prefs.setInt(keys::gameDemoCheck, 1);
    prefs.setInt(keys::SavedDemoState, 3);
    // Step 3 is stored, yet neither its hint nor any other may show, as the walkthrough is only
    // for new players.
    startMenu();
    EXPECT_TRUE(shown(menu->mainmenupanel));
    EXPECT_FALSE(shown(menu->veryplaypanel));
    EXPECT_EQ(pattern(menu->demosettingsimages), "000000");
    EXPECT_EQ(prefs.getInt(keys::SavedDemoState), 3) << "the walkthrough is not touched";
}

TEST_F(MainMenuStartTest, SavedVolumesAndTrackComeBackWhenTheSceneOpensOnThePlayPanel) {
    prefs.setFloat(keys::soundset, 0.25f);
    prefs.setFloat(keys::soundsetstart, 1.0f);
    prefs.setFloat(keys::musicset, 0.9f);
    prefs.setFloat(keys::musicsetstart, 1.0f);
    prefs.setInt(keys::setaudioindex, 2);
    startMenu();
    EXPECT_FLOAT_EQ(menu->soundslider->value(), 0.25f);
    EXPECT_FLOAT_EQ(menu->musicslider->value(), 0.9f);
    // The stored track becomes the clip and starts playing, which needs the music volume's saved
    // mark as well as a valid index.
    EXPECT_EQ(menu->musicAudioSource->clip, menu->musicAudioSourcelist[2]);
    EXPECT_TRUE(menu->musicAudioSource->isPlaying());
    EXPECT_EQ(menu->musicindex, 0) << "the arrows still stand on the first track";
}

TEST_F(MainMenuStartTest, VolumesNotYetSavedLeaveTheSlidersAtTheirSceneValues) {
    prefs.setFloat(keys::soundset, 0.25f);  // written, but never marked as saved
    prefs.setFloat(keys::musicset, 0.9f);
    // Only a mark of 1 counts as saved. With 0.5 the stored 0.9 is ignored and the track isn't
    // started either.
    prefs.setFloat(keys::musicsetstart, 0.5f);
    startMenu();
    EXPECT_FLOAT_EQ(menu->soundslider->value(), kSceneVolume);
    EXPECT_FLOAT_EQ(menu->musicslider->value(), kSceneVolume);
    EXPECT_FALSE(menu->musicAudioSource->isPlaying());
}

TEST_F(MainMenuStartTest, NothingIsRestoredWhenTheSceneHidesThePlayPanel) {
    // Everything else is stored as in a full restore, with both marks at 1 and a valid track, so
    // the hidden panel alone is what stops it.
    menu->veryplaypanel->setActive(false);
    prefs.setFloat(keys::soundset, 0.25f);
    prefs.setFloat(keys::soundsetstart, 1.0f);
    prefs.setFloat(keys::musicset, 0.9f);
    prefs.setFloat(keys::musicsetstart, 1.0f);
    prefs.setInt(keys::setaudioindex, 1);
    startMenu();
    EXPECT_FLOAT_EQ(menu->soundslider->value(), kSceneVolume);
    EXPECT_FLOAT_EQ(menu->musicslider->value(), kSceneVolume);
    EXPECT_EQ(menu->musicAudioSource->clip->name, "music 0");
    EXPECT_FALSE(menu->musicAudioSource->isPlaying());
}

TEST_F(MainMenuStartTest, AStoredTrackPastTheListKeepsTheSceneTrackInsteadOfFailing) {
    prefs.setFloat(keys::musicsetstart, 1.0f);
    // The list has tracks 0 to 2, so 3 is the first index past its end and -1 the first before it.
    // Neither may reach the list.
    for (const int stored : {3, -1}) {
        prefs.setInt(keys::setaudioindex, stored);
        menu->start();
        EXPECT_EQ(menu->musicAudioSource->clip->name, "music 0") << stored;
        EXPECT_FALSE(menu->musicAudioSource->isPlaying()) << stored;
    }
    EXPECT_TRUE(captured->contains("MainMenu: no music track 3"));
}

// A known value lights its own entry and hides the others: control 1 gives "010". An unknown value
// changes nothing, so control 3 or -1 leaves "111" and side 2 or 7 leaves "11". The two lists are
// judged apart, as in the row with control 2 and side 7.
TEST_F(MainMenuStartTest, StoredControlAndSideLightTheirHighlightsAndUnknownValuesLeaveThem) {
    struct Case {
        int control;
        int side;
        const char* controls;
        const char* sides;
    };
    // The scene shows every highlight, so an untouched list reads all ones.
    const Case cases[] = {{0, 0, "100", "10"}, {1, 1, "010", "01"},  {2, 0, "001", "10"},
                          {3, 1, "111", "01"}, {-1, 2, "111", "11"}, {2, 7, "001", "11"}};
    for (const Case& c : cases) {
        // The case before may have hidden some entries. Without showing them again, an untouched
        // list would not read as all ones.
        for (const auto& image : menu->controlselectedimages)
            image->setActive(true);
        for (const auto& image : menu->sidecontrolselectedimages)
            image->setActive(true);
        prefs.setInt(keys::carcontrols, c.control);
        prefs.setInt(keys::sidecontrol, c.side);
        menu->start();
        EXPECT_EQ(pattern(menu->controlselectedimages), c.controls) << c.control;
        EXPECT_EQ(pattern(menu->sidecontrolselectedimages), c.sides) << c.side;
    }
}

// Sound or music turned off in an earlier visit stays off when the menu opens again.
TEST_F(MainMenuStartTest, StoredSwitchesHoldFromTheFirstFrame) {
    prefs.setInt(keys::Sound, 1);
    prefs.setInt(keys::Music, 1);
    startMenu();
    // One frame is enough here. The delay used by SoundOff is there for its click, and a start
    // that finds sound already off hides the background at once.
    EXPECT_FALSE(shown(menu->soundAudioSource));
    EXPECT_FALSE(shown(menu->musicAudioSource));
    EXPECT_EQ(pattern(menu->soundsGlow), "01");
    EXPECT_EQ(pattern(menu->musicglow), "01");
}

}  // namespace
}  // namespace garageflow_menu_test
