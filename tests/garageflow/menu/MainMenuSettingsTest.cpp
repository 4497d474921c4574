// The settings panel's switches, sliders, music arrows, steering input and control side.
#include <string>

#include <gtest/gtest.h>

#include "MainMenuFixture.h"
#include "platform/prefs/PreferenceStore.h"

namespace garageflow_menu_test {
namespace {

// Drives the settings handlers one by one and compares three results of each: the stored
// preference, the highlight or source that changed, and whether a click was heard. The constructor
// starts the menu with nothing else stored, so sound and music begin switched on and the arrows
// stand on the first track. Many tests write an odd value into the store beforehand, so that a
// missing write can be told from a write of the default. Sound off is the one switch with a delay,
// and its tests have to advance the clock to see the end of it.
class MainMenuSettingsTest : public MainMenuFixture {
protected:
    // A returning player, so no walkthrough step gets in the way.
    MainMenuSettingsTest() {
        prefs.setInt(keys::gameDemoCheck, 1);
        startMenu();
        clicked();
    }
};

TEST_F(MainMenuSettingsTest, SoundOffClicksThenSilencesTheBackgroundAFifthOfASecondLater) {
    menu->SoundOff();
    EXPECT_TRUE(clicked());
    EXPECT_EQ(pattern(menu->soundsGlow), "01");
    EXPECT_EQ(prefs.getInt(keys::Sound), 1);
    // 0.15 s is short of the 0.2 s delay. The next advance brings the total to 0.25 s, which is
    // past it.
    advance(0.15);
    EXPECT_TRUE(shown(menu->soundAudioSource)) << "the click is let finish";
    advance(0.1);
    EXPECT_FALSE(shown(menu->soundAudioSource));

    menu->SoundOn();
    EXPECT_TRUE(clicked()) << "the click comes after the sound is back";
    EXPECT_EQ(pattern(menu->soundsGlow), "10");
    EXPECT_TRUE(shown(menu->soundAudioSource));
    EXPECT_EQ(prefs.getInt(keys::Sound), 0);
}

TEST_F(MainMenuSettingsTest, TurningSoundBackOnQuicklyIsNotUndoneByThePendingHide) {
    // Both ways of switching must cancel the hide: the pair of handlers and SetSound with 1 and
    // then 0.
    for (const bool bySetSound : {false, true}) {
        if (bySetSound) {
            menu->SetSound(1);
            advance(0.1);
            menu->SetSound(0);
        } else {
            menu->SoundOff();
            advance(0.1);
            menu->SoundOn();
        }
        // Together with the 0.1 s above this makes 0.4 s, well past the moment at which the first
        // hide was due.
        advance(0.3);
        EXPECT_TRUE(shown(menu->soundAudioSource)) << bySetSound;
        EXPECT_EQ(prefs.getInt(keys::Sound), 0);
    }
}

TEST_F(MainMenuSettingsTest, SetSoundStoresAnyValueButOnlyZeroAndOneLightAHighlight) {
    struct Case {
        int index;
        const char* glow;
        bool click;
        bool backgroundAfter;
    };
    // Only 0 and 1 click and light a highlight. With 2 or -3 both highlights go out and the
    // background keeps playing, yet the number is still stored as given.
    const Case cases[] = {{0, "10", true, true},
                          {1, "01", true, false},
                          {2, "00", false, true},
                          {-3, "00", false, true}};
    for (const Case& c : cases) {
        // Undoes the case before: after value 1 the background is hidden, and the cases for 2 and
        // -3 expect to find it shown.
        menu->SoundOn();
        clicked();
        menu->SetSound(c.index);
        EXPECT_EQ(clicked(), c.click) << c.index;
        EXPECT_EQ(pattern(menu->soundsGlow), c.glow) << c.index;
        EXPECT_EQ(prefs.getInt(keys::Sound), c.index);
        advance(0.3);
        EXPECT_EQ(shown(menu->soundAudioSource), c.backgroundAfter) << c.index;
    }
}

// Music needs no delay before hiding, because the click source does not hang below the music
// player and can finish on its own.
TEST_F(MainMenuSettingsTest, MusicSwitchesShowAndHideThePlayerAtOnce) {
    menu->MusicOff();
    EXPECT_TRUE(clicked());
    EXPECT_FALSE(shown(menu->musicAudioSource));
    EXPECT_EQ(pattern(menu->musicglow), "01");
    EXPECT_EQ(prefs.getInt(keys::Music), 1);
    menu->MusicOn();
    EXPECT_TRUE(clicked());
    EXPECT_TRUE(shown(menu->musicAudioSource));
    EXPECT_EQ(pattern(menu->musicglow), "10");
    EXPECT_EQ(prefs.getInt(keys::Music), 0);
}

TEST_F(MainMenuSettingsTest, CheckSettingsFollowsTheStoreAndLogsWhatItSet) {
    struct Case {
        int sound;
        int music;
        const char* soundGlow;
        const char* musicGlow;
        bool background;
        bool player;
        const char* soundLine;
        const char* musicLine;
    };
    const Case cases[] = {
        {0, 0, "10", "10", true, true, "BG Sound ON", "BG Music oN"},
        {1, 1, "01", "01", false, false, "BG Sound OFF", "BG MUSIC oFF"},
        // Unknown values light nothing and leave the sources as they were (shown here).
        {5, -1, "00", "00", true, true, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        // The second row hides both sources. Showing them again lets the third row prove that
        // unknown values leave them alone.
        menu->soundAudioSource->object().setActive(true);
        menu->musicAudioSource->object().setActive(true);
        // Drops earlier lines, including those of the previous row, so that the log holds only
        // what this call writes.
        captured->clear();
        prefs.setInt(keys::Sound, c.sound);
        prefs.setInt(keys::Music, c.music);
        menu->CheckSettings();
        EXPECT_EQ(pattern(menu->soundsGlow), c.soundGlow) << c.sound;
        EXPECT_EQ(pattern(menu->musicglow), c.musicGlow) << c.music;
        EXPECT_EQ(shown(menu->soundAudioSource), c.background) << c.sound;
        EXPECT_EQ(shown(menu->musicAudioSource), c.player) << c.music;
        if (c.soundLine) {
            EXPECT_TRUE(captured->contains(c.soundLine)) << c.sound;
        } else {
            // Asks for an empty log, not just for a missing sound line. That works because the one
            // row without a sound line has no music line either.
            EXPECT_TRUE(captured->lines().empty());
        }
        if (c.musicLine) {
            EXPECT_TRUE(captured->contains(c.musicLine)) << c.music;
        }
    }
}

// The saved mark is a float of its own beside the volume, and the menu's start restores a slider
// only when its mark is 1. Saving one slider must therefore not set the other's mark, or a music
// volume that was never saved would be restored.
TEST_F(MainMenuSettingsTest, SavingASliderStoresItsValueAndMarksItSaved) {
    menu->soundslider->setValueWithoutNotify(0.3f);
    menu->soundSaved();
    EXPECT_FLOAT_EQ(prefs.getFloat(keys::soundset), 0.3f);
    EXPECT_FLOAT_EQ(prefs.getFloat(keys::soundsetstart), 1.0f);
    EXPECT_FLOAT_EQ(prefs.getFloat(keys::musicsetstart), 0.0f) << "each slider has its own flag";
    menu->musicslider->setValueWithoutNotify(0.85f);
    menu->musicSaved();
    EXPECT_FLOAT_EQ(prefs.getFloat(keys::musicset), 0.85f);
    EXPECT_FLOAT_EQ(prefs.getFloat(keys::musicsetstart), 1.0f);
    EXPECT_FLOAT_EQ(menu->musicslider->value(), 0.85f);
    // The menu stores volumes; it does not turn its own sources.
    EXPECT_FLOAT_EQ(menu->musicAudioSource->volume, 1.0f);
}

// The arrows move `musicindex`, which starts at 0 and is separate from the stored track. Here it
// goes 0, 1, 2 to the right, stays at 2 on a further press and returns to 1 on the left arrow.
// Only a press that moves it clicks, changes the clip and writes the store.
TEST_F(MainMenuSettingsTest, MusicArrowsWalkTheThreeTracksAndAreSilentAtTheirEnds) {
    prefs.setInt(keys::setaudioindex, 2);  // a stored track does not move the arrows
    menu->musiclistleft();
    EXPECT_FALSE(clicked()) << "left of the first track";
    EXPECT_EQ(prefs.getInt(keys::setaudioindex), 2);

    const int rightward[] = {1, 2};
    for (const int expected : rightward) {
        menu->musiclistright();
        EXPECT_TRUE(clicked());
        EXPECT_EQ(menu->musicindex, expected);
        EXPECT_EQ(menu->musicAudioSource->clip, menu->musicAudioSourcelist[expected]);
        EXPECT_TRUE(menu->musicAudioSource->isPlaying());
        EXPECT_EQ(prefs.getInt(keys::setaudioindex), expected);
    }
    // 2 is already stored, so a repeated write at the last track would go unseen. With 9 in its
    // place, it would show.
    prefs.setInt(keys::setaudioindex, 9);
    menu->musiclistright();
    EXPECT_FALSE(clicked()) << "right of the last track";
    EXPECT_EQ(menu->musicindex, 2);
    EXPECT_EQ(prefs.getInt(keys::setaudioindex), 9) << "nothing stored at the end";

    menu->musiclistleft();
    EXPECT_TRUE(clicked());
    EXPECT_EQ(menu->musicindex, 1);
    EXPECT_EQ(menu->musicAudioSource->clip->name, "music 1");
    EXPECT_EQ(prefs.getInt(keys::setaudioindex), 1);
}

TEST_F(MainMenuSettingsTest, SteeringAndSideKeysStoreTheirChoiceWithAClick) {
    struct Case {
        bool side;
        const char* key;
        int stored;  // -1: nothing stored
    };
    // Keys must match exactly, spelling and case included: "Tiltctr" and "leftcontrol" store
    // nothing. "btnsctr" is a steering key, so the side handler ignores it.
    const Case cases[] = {
        {false, "btnsctr", 0},    {false, "steeringctr", 1}, {false, "tiltctr", 2},
        {false, "Tiltctr", -1},   {false, "", -1},           {true, "leftcontrl", 0},
        {true, "rightcontrl", 1}, {true, "leftcontrol", -1}, {true, "btnsctr", -1}};
    for (const Case& c : cases) {
        const std::string_view key = c.side ? keys::sidecontrol : keys::carcontrols;
        // An unset preference reads as 0, which is also what "btnsctr" and "leftcontrl" store.
        // Starting from 42 tells a stored 0 from no write at all.
        prefs.setInt(key, 42);
        if (c.side) {
            menu->controlsSideChangeInMM(c.key);
        } else {
            menu->controlsChangeInMM(c.key);
        }
        EXPECT_EQ(prefs.getInt(key), c.stored < 0 ? 42 : c.stored) << c.key;
        // An ignored key is silent too, so the click tells the player that the choice was taken.
        EXPECT_EQ(clicked(), c.stored >= 0) << c.key;
    }
    // The highlights follow the store only when the menu opens again.
    EXPECT_EQ(pattern(menu->controlselectedimages), "100");
}

}  // namespace
}  // namespace garageflow_menu_test
