// The garage flow's profile panel: avatar, flag and name all chosen before it can be confirmed.
#include <string>

#include <gtest/gtest.h>

#include "garageflow/ProfileScriptNew.h"
#include "platform/core/Scene.h"
#include "platform/prefs/PreferenceStore.h"
#include "store/Keys.h"
#include "support/RuntimeFixture.h"

namespace {

using game::garageflow::ProfileScriptNew;
namespace keys = game::keys;

// Builds the panel's scene objects by hand, wires them into the component and runs one frame
// before a test body starts. The tests then call AvatarSelect, FlagSelect, SaveName and Ok
// directly, as the panel's controls would, and read the outcome from the component's own flags,
// the scene objects and the stored preferences. The three "set" flags belong to the component
// while the choices go to the store, so a test can have one without the other. Wiring has to come
// before the frame, because that is when stored choices reach the images and the name.
class ProfileScriptNewTest : public testing_support::RuntimeFixture {
protected:
    // The two counts differ so that a mix-up of the avatar and flag lists shows in the patterns,
    // and so that kAvatars is out of range for both lists.
    static constexpr int kAvatars = 4;
    static constexpr int kFlags = 3;

    ProfileScriptNewTest() {
        profile = &scene().create("ProfileScriptNew").add<ProfileScriptNew>();
        profile->ProfilePanel = scene().create("ProfilePanel").ref();
        engine::SceneObject& main = scene().create("MainMenuPanel");
        // Hidden from the start, because confirmed() takes an active main menu as half of its
        // proof.
        main.setActive(false);
        profile->MainMenuPanel = main.ref();
        profile->ProfileAvatar = &scene().create("ProfileAvatar").add<engine::Image>();
        profile->ProfileFlag = &scene().create("ProfileFlag").add<engine::Image>();
        profile->Name = &scene().create("Name").add<engine::Text>();
        engine::SceneObject& fail = scene().create("Fail");
        profile->Fail = &fail.add<engine::Text>();
        fail.setActive(false);
        profile->field = &scene().create("field").add<engine::InputField>();
        pictures(profile->Avatars, profile->AvatarLight, profile->AvatarUnSelect, "avatar",
                 kAvatars);
        pictures(profile->Flags, profile->FlagLight, profile->FlagUnSelect, "flag", kFlags);
        // Runs after all the references are set, so the component's first frame finds them in
        // place.
        frames(1);
    }

    void pictures(std::vector<std::string>& names, ProfileScriptNew::Images& light,
                  ProfileScriptNew::Images& unselect, const std::string& prefix, int count) {
        for (int i = 0; i < count; ++i) {
            names.push_back(prefix + std::to_string(i));
            engine::SceneObject& l = scene().create(prefix + "light" + std::to_string(i));
            // Lights start off and frames start on, so a list nobody has picked from reads "000"
            // in its lights.
            l.setActive(false);
            light.emplace_back(&l.add<engine::Image>());
            unselect.emplace_back(
                &scene().create(prefix + "frame" + std::to_string(i)).add<engine::Image>());
        }
    }

    // One character per image in index order: with avatar 2 of four picked, the lights read "0010"
    // and the frames "1101".
    static std::string pattern(const ProfileScriptNew::Images& images) {
        std::string out;
        for (const auto& image : images)
            out += image->object().activeSelf() ? '1' : '0';
        return out;
    }
    bool failShown() const { return profile->Fail->object().activeSelf(); }
    // Both halves must hold: the profile panel closed and the main menu open.
    bool confirmed() const {
        return !profile->ProfilePanel->activeSelf() && profile->MainMenuPanel->activeSelf();
    }

    ProfileScriptNew* profile = nullptr;
};

TEST_F(ProfileScriptNewTest, OkNeedsAllThreeChoicesOfThisVisit) {
    struct Case {
        bool avatar, flag, name;
    };
    // Nothing chosen, then each of the three ways to have exactly one choice missing.
    const Case incomplete[] = {
        {false, false, false}, {true, true, false}, {true, false, true}, {false, true, true}};
    for (const Case& c : incomplete) {
        profile->avatarSet = c.avatar;
        profile->flagSet = c.flag;
        profile->nameSet = c.name;
        // The message from the previous case would still be up, so it is hidden to make
        // failShown() speak for this press alone.
        profile->Fail->object().setActive(false);
        profile->Ok();
        EXPECT_TRUE(failShown()) << c.avatar << c.flag << c.name;
        EXPECT_FALSE(confirmed());
        EXPECT_EQ(prefs.getInt(keys::ProfileSetUp), 0);
    }

    // The last incomplete case left avatarSet false, so Ok can pass only if AvatarSelect raises
    // the flag itself.
    profile->AvatarSelect(1);
    profile->FlagSelect(2);
    profile->SaveName("Rider");
    profile->Ok();
    EXPECT_TRUE(confirmed());
    EXPECT_EQ(prefs.getInt(keys::ProfileSetUp), 1);
}

TEST_F(ProfileScriptNewTest, StoredChoicesOfAnEarlierVisitDoNotCount) {
    // Written before the second component exists, so its first frame already finds a complete
    // earlier profile.
    prefs.setInt(keys::Avatar, 2);
    prefs.setInt(keys::Flag, 1);
    prefs.setString(keys::Name, "Rider");
    prefs.setInt(keys::ProfileSetUp, 1);
    auto& again = scene().create("again").add<ProfileScriptNew>();
    // Shares the first component's objects, so confirmed() and the checks made through `profile`
    // see what the second one does.
    again.ProfilePanel = profile->ProfilePanel;
    again.MainMenuPanel = profile->MainMenuPanel;
    again.Avatars = profile->Avatars;
    again.ProfileAvatar = profile->ProfileAvatar;
    again.Name = profile->Name;
    frames(1);
    EXPECT_FALSE(again.nameSet || again.avatarSet || again.flagSet);
    // The panel shows what was chosen before.
    EXPECT_EQ(profile->Name->text, "Rider");
    EXPECT_EQ(profile->ProfileAvatar->sprite, "avatar2");
    // ProfileSetUp is already 1 here, and Ok must still refuse.
    again.Ok();
    EXPECT_FALSE(confirmed());
}

TEST_F(ProfileScriptNewTest, TheFailureMessageHidesThreeSecondsAfterTheFirstPress) {
    profile->Ok();
    // The presses fall at 0 s and 2 s. The message is still up at 2.95 s and gone at 3.05 s,
    // whereas a hide restarted by the second press would keep it until 5 s.
    advance(2.0);
    profile->Ok();
    advance(0.95);
    EXPECT_TRUE(failShown());
    advance(0.1);
    EXPECT_FALSE(failShown()) << "the first press's hide runs, not pushed back by the second";
    // Now at 5.05 s, past the second press's own three seconds, with the message still hidden.
    advance(2.0);
    EXPECT_FALSE(failShown());
}

TEST_F(ProfileScriptNewTest, PickingAPictureLightsItAloneAndStoresItsNumber) {
    profile->AvatarSelect(2);
    // Picking the same avatar twice must leave it lit; a toggle would switch it off again.
    profile->AvatarSelect(2);
    EXPECT_EQ(pattern(profile->AvatarLight), "0010");
    EXPECT_EQ(pattern(profile->AvatarUnSelect), "1101");
    EXPECT_EQ(prefs.getInt(keys::Avatar), 2);
    EXPECT_EQ(profile->ProfileAvatar->sprite, "avatar2");
    profile->AvatarSelect(0);
    EXPECT_EQ(pattern(profile->AvatarLight), "1000");

    profile->FlagSelect(1);
    EXPECT_EQ(pattern(profile->FlagLight), "010");
    EXPECT_EQ(pattern(profile->FlagUnSelect), "101");
    EXPECT_EQ(prefs.getInt(keys::Flag), 1);
    EXPECT_EQ(profile->ProfileFlag->sprite, "flag1");
    EXPECT_EQ(prefs.getInt(keys::Avatar), 0) << "a flag leaves the avatar alone";
    EXPECT_TRUE(profile->avatarSet && profile->flagSet);
}

TEST_F(ProfileScriptNewTest, ANumberWithoutAPictureChangesNothing) {
    profile->AvatarSelect(1);
    // These lie just outside the avatars' 0..3, and 4 is also outside the flags' 0..2.
    for (const int wrong : {-1, kAvatars}) {
        profile->AvatarSelect(wrong);
        profile->FlagSelect(wrong);
    }
    EXPECT_EQ(pattern(profile->AvatarLight), "0100");
    EXPECT_EQ(prefs.getInt(keys::Avatar), 1);
    // No valid flag was ever picked, so the refused numbers must not count as a choice.
    EXPECT_FALSE(profile->flagSet);
    EXPECT_EQ(pattern(profile->FlagLight), "000");
}

TEST_F(ProfileScriptNewTest, NamesAreStoredAsTypedWithinTheLimit) {
    struct Case {
        std::string typed;
        std::string stored;
        bool set;
    };
    const std::string limit(ProfileScriptNew::kNameLimit, 'a');
    // Six two-byte letters past the limit are dropped whole, never split.
    std::string accented;
    // Each pass adds one letter of two UTF-8 bytes. The limit counts letters, so the stored name
    // is kNameLimit * 2 bytes long.
    for (std::size_t i = 0; i < ProfileScriptNew::kNameLimit + 6; ++i)
        accented += "\xc3\xa9";
    // Blanks count as a name and are not trimmed. The empty name comes last, so nameSet has to
    // fall back from true to false.
    const Case cases[] = {{"Rider", "Rider", true},
                          {"   ", "   ", true},
                          {limit + "bcd", limit, true},
                          {accented, accented.substr(0, ProfileScriptNew::kNameLimit * 2), true},
                          {"", "", false}};
    for (const Case& c : cases) {
        profile->SaveName(c.typed);
        EXPECT_EQ(prefs.getString(keys::Name), c.stored);
        EXPECT_EQ(profile->Name->text, c.stored);
        EXPECT_EQ(profile->nameSet, c.set);
    }
}

TEST_F(ProfileScriptNewTest, ClearingTheNameBlocksOkAgain) {
    profile->AvatarSelect(0);
    profile->FlagSelect(0);
    profile->SaveName("Rider");
    profile->SaveName("");
    profile->Ok();
    EXPECT_FALSE(confirmed());
    EXPECT_TRUE(failShown());
    EXPECT_EQ(prefs.getString(keys::Name), "");
}

}  // namespace
