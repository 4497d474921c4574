// The settings panel: sound and control choices, their per-frame ticks, cash texts and avatar.

#include "menu/MenuManager.h"
#include "menu/MenuManagerFixture.h"
#include "platform/audio/AudioMixer.h"
#include "platform/prefs/PreferenceStore.h"
#include "store/Keys.h"

namespace menu_manager_test {
namespace {

class MenuManagerSound : public MenuManagerFixture, public ::testing::WithParamInterface<int> {};

// The stored value works as a mute flag: 0 lets the sound play, and 1, 2 and -1 all pause it. The
// two buttons mirror this, so exactly one of them is showing.
TEST_P(MenuManagerSound, AnyNonZeroValuePausesAllAudio) {
    const bool muted = GetParam() != 0;
    auto& mixer = engine::AudioMixer::of(*runtime);
    mixer.setPaused(!muted);  // the opposite of what the menu must apply
    prefs.setInt(game::keys::sound, GetParam());
    startMenu();
    EXPECT_EQ(mixer.paused(), muted);
    EXPECT_EQ(shown(menu->sound_onbtn), !muted);
    EXPECT_EQ(shown(menu->sound_offbtn), muted);
}

INSTANTIATE_TEST_SUITE_P(MenuManagerSettings, MenuManagerSound, ::testing::Values(0, 1, 2, -1));

// A stored control value and the ticks expected after the next frame.
struct ControlCase {
    int control;
    bool buttons, steering, tilt;
};

class MenuManagerControls : public MenuManagerFixture,
                            public ::testing::WithParamInterface<ControlCase> {};

// Set_controls stores whatever it is given, including 3 and -1, which match no control. The ticks
// are then worked out from the stored key on the next frame.
TEST_P(MenuManagerControls, TickFollowsTheStoredControl) {
    const ControlCase& c = GetParam();
    // An earlier look, so an unknown control can be seen to leave it alone.
    menu->button_select->setActive(true);
    // Two ticks at once is a look that none of the controls 0 to 2 produces. If it survives the
    // frame, the ticks were really left alone.
    menu->steering_select->setActive(true);
    menu->tilt_select->setActive(false);
    // An unknown control is stored before start, so the frames up to the call do not disturb the
    // look prepared above.
    prefs.setInt(game::keys::carcontrols, 3);
    startMenu();
    menu->Set_controls(c.control);
    EXPECT_EQ(prefs.getInt(game::keys::carcontrols), c.control);
    frames(1);
    EXPECT_EQ(shown(menu->button_select), c.buttons);
    EXPECT_EQ(shown(menu->steering_select), c.steering);
    EXPECT_EQ(shown(menu->tilt_select), c.tilt);
}

// Controls 0, 1 and 2 each leave a single tick. For 3 and -1 the expected flags are just the look
// set at the beginning.
INSTANTIATE_TEST_SUITE_P(MenuManagerSettings, MenuManagerControls,
                         ::testing::Values(ControlCase{0, true, false, false},
                                           ControlCase{1, false, true, false},
                                           ControlCase{2, false, false, true},
                                           ControlCase{3, true, true, false},
                                           ControlCase{-1, true, true, false}));

using MenuManagerSettings = MenuManagerFixture;

// The names run against the stored value: sound_on writes 1 and silences the game, sound_off
// writes 0 and brings it back. The mixer and the buttons are read after a frame, because that is
// when the key is applied.
TEST_F(MenuManagerSettings, SoundButtonsWriteTheKeyAndTheNextFrameApplyIt) {
    startMenu();
    auto& mixer = engine::AudioMixer::of(*runtime);
    menu->sound_on();  // 1 is the muted state
    EXPECT_EQ(prefs.getInt(game::keys::sound), 1);
    frames(1);
    EXPECT_TRUE(mixer.paused());
    EXPECT_TRUE(shown(menu->sound_offbtn));
    menu->sound_off();
    EXPECT_EQ(prefs.getInt(game::keys::sound), 0);
    frames(1);
    EXPECT_FALSE(mixer.paused());
    EXPECT_TRUE(shown(menu->sound_onbtn));
    EXPECT_FALSE(shown(menu->sound_offbtn));
}

TEST_F(MenuManagerSettings, EveryCashTextShowsTheBalanceEachFrame) {
    prefs.setInt(game::keys::TotalCash, 1250);
    startMenu();
    for (const auto& text : menu->TotalCash)
        EXPECT_EQ(text->text, "1250");
    // A negative balance is shown as it is, without being raised to zero. One frame is enough for
    // all the texts to follow the key.
    prefs.setInt(game::keys::TotalCash, -40);
    frames(1);
    for (const auto& text : menu->TotalCash)
        EXPECT_EQ(text->text, "-40");
}

TEST_F(MenuManagerSettings, SettingsPanelOpensAndClosesOverTheMenu) {
    startMenu();
    menu->setting();
    EXPECT_FALSE(shown(menu->menu));
    EXPECT_TRUE(shown(menu->settings));
    menu->setting_cross();
    EXPECT_TRUE(shown(menu->menu));
    EXPECT_FALSE(shown(menu->settings));
}

// Set_avatar is called without starting the menu, so the picture and the name come from this call
// alone. The sprite name is built from the number, 1 giving "avatar1".
TEST_F(MenuManagerSettings, SetAvatarShowsTheStoredPictureAndName) {
    prefs.setInt(game::keys::Avatar, 1);
    prefs.setString(game::keys::Name, "Player");
    menu->Set_avatar();
    EXPECT_EQ(menu->Avatar->sprite, "avatar1");
    EXPECT_EQ(menu->NamePlayer->text, "Player");
}

// Picture 3 is out of range, so the old sprite has to stay. The name does not depend on that check
// and is still updated.
TEST_F(MenuManagerSettings, SetAvatarOutsideThePicturesKeepsThePictureButSetsTheName) {
    menu->Avatar->sprite = "before";
    prefs.setInt(game::keys::Avatar, 3);
    prefs.setString(game::keys::Name, "Ada");
    menu->Set_avatar();
    EXPECT_EQ(menu->Avatar->sprite, "before");
    EXPECT_EQ(menu->NamePlayer->text, "Ada");
}

}  // namespace
}  // namespace menu_manager_test
