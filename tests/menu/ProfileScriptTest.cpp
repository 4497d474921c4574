/*
 * Takes the profile component through visits of the menu scene and checks both what it shows and
 * what it leaves in the preferences. Each visit enters the stub scene again and builds a new
 * component over new panels, so within a test the preferences carry the name, avatar and set-up
 * flag from one visit to the next. Tests let one frame pass after a visit before they look at the
 * panels or type. Edits reach the component through the input field, and Ok settles the name and
 * opens the menu.
 */
#include "menu/ProfileScript.h"

#include <gtest/gtest.h>

#include "MenuPartsFixture.h"
#include "menu/ShowAIRandom.h"
#include "platform/core/IndexedName.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Utf8.h"
#include "store/Keys.h"
#include "store/Progress.h"

namespace {

using game::ProfileScript;

class ProfileScriptTest : public menu_testing::MenuPartsFixture {
protected:
    // One visit of the menu scene: a fresh profile component over fresh panels.
    ProfileScript& visit() {
        // Entering the scene again gives a second visit in the same test its own panels, while the
        // preferences stay as the first visit left them.
        enter("MainMenu");
        engine::Scene::BuildScope build(scene());
        ProfileScript& p = make("ProfileScript").add<ProfileScript>();
        p.ProfilePanel = make("ProfilePanel");
        p.MainMenuPanel = make("MainMenuPanel");
        p.crossbtn = make("crossbtn");
        p.field = make("field").add<engine::InputField>();
        p.Name = make("Name").add<engine::Text>();
        p.Fail = make("Fail").add<engine::Text>();
        p.ProfileAvatar = make("ProfileAvatar").add<engine::Image>();
        p.scrollViewDis = make("scrollViewDis");
        // Three avatars make 0 to 2 the valid indices. The lists run in parallel: one index picks
        // the sprite name, the highlight image and the unselected image.
        for (int i = 0; i < 3; ++i) {
            p.Avatars.push_back("avatar" + std::to_string(i));
            p.AvatarLight.emplace_back(
                make(engine::indexedName("AvatarLight", i)).add<engine::Image>());
            p.AvatarUnSelect.emplace_back(
                make(engine::indexedName("AvatarUnSelect", i)).add<engine::Image>());
        }
        return p;
    }

    // Reads the preferences rather than the component, so a check sees what a later visit would
    // find.
    std::string storedName() const { return prefs.getString(game::keys::Name); }
};

// With no set-up flag stored, the profile panel takes the menu's place until Ok. The panels swap
// inside Ok itself, while crossbtn is checked only after a further frame.
TEST_F(ProfileScriptTest, FirstRunAsksForTheProfileBeforeTheMenu) {
    ProfileScript& p = visit();
    frames(1);
    EXPECT_EQ(ProfileScript::instance, &p);
    EXPECT_EQ(p.field->characterLimit(), ProfileScript::kNameLimit);
    EXPECT_TRUE(p.ProfilePanel->activeSelf());
    EXPECT_FALSE(p.MainMenuPanel->activeSelf());
    EXPECT_FALSE(p.crossbtn->activeSelf());

    p.Ok();
    EXPECT_EQ(prefs.getInt(game::keys::ProfileSetUp), 1);
    EXPECT_FALSE(p.ProfilePanel->activeSelf());
    EXPECT_TRUE(p.MainMenuPanel->activeSelf());
    frames(1);
    EXPECT_TRUE(p.crossbtn->activeSelf());
}

TEST_F(ProfileScriptTest, SetUpProfileOpensTheMenuDirectly) {
    // The flag must be stored before the visit, because it decides which panel the visit opens on.
    prefs.setInt(game::keys::ProfileSetUp, 1);
    ProfileScript& p = visit();
    frames(1);
    EXPECT_FALSE(p.ProfilePanel->activeSelf());
    EXPECT_TRUE(p.MainMenuPanel->activeSelf());
    EXPECT_TRUE(p.crossbtn->activeSelf());
}

// Spaces and markup are kept as typed, and only an empty result becomes "Player". "Bob" with three
// backspaces stores "" until Ok replaces it; with one backspace "Bo" is stored and Ok leaves it
// alone.
TEST_F(ProfileScriptTest, NameIsStoredAsTypedOrPlayerWhenNoneWasEntered) {
    struct Case {
        const char* typed;  // nullptr: nothing typed
        int backspaces;
        const char* beforeOk;
        const char* afterOk;
    };
    const Case cases[] = {
        {nullptr, 0, "", "Player"},
        {"  Ana <b>Lu</b> ", 0, "  Ana <b>Lu</b> ", "  Ana <b>Lu</b> "},
        {"Bob", 3, "", "Player"},  // cleared after typing: "" at once
        {"Bob", 1, "Bo", "Bo"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed ? c.typed : "(nothing)");
        // A leftover name shows that a first run confirmed without typing ends as "Player" and
        // does not keep "earlier".
        prefs.setString(game::keys::Name, "earlier");
        prefs.setInt(game::keys::ProfileSetUp, 0);  // each case a first run
        ProfileScript& p = visit();
        frames(1);
        // beforeOk is compared only after typing; the untyped case checks just the name after Ok.
        if (c.typed) {
            ASSERT_TRUE(p.field->type(c.typed));
            for (int i = 0; i < c.backspaces; ++i)
                p.field->backspace();
            // Each edit is stored and shown straight away, without waiting for Ok.
            EXPECT_EQ(storedName(), c.beforeOk);
            EXPECT_EQ(p.Name->text, c.beforeOk);
        }
        p.Ok();
        EXPECT_EQ(storedName(), c.afterOk);
    }
}

// A later visit opens on the stored profile: confirming it untouched must not lose the name.
TEST_F(ProfileScriptTest, LaterVisitWithoutTypingKeepsTheName) {
    ProfileScript& first = visit();
    frames(1);
    first.field->type("Mira");
    first.AvatarSelect(1);
    first.Ok();
    first.Ok();  // same visit: the typed name holds
    EXPECT_EQ(storedName(), "Mira");

    // The first Ok stored the set-up flag, so this visit is not a first run. That is why an
    // untouched field keeps "Mira" here, where a first run would store "Player".
    ProfileScript& later = visit();
    frames(1);
    EXPECT_EQ(later.field->text(), "Mira");
    EXPECT_EQ(later.Name->text, "Mira");
    EXPECT_TRUE(later.AvatarLight[1]->object().activeSelf());
    EXPECT_FALSE(later.AvatarLight[0]->object().activeSelf());
    later.Ok();
    EXPECT_EQ(storedName(), "Mira");
}

TEST_F(ProfileScriptTest, NameKeepsToTwentyFiveCharactersNotBytes) {
    ProfileScript& p = visit();
    frames(1);
    // 30 characters of one, two, three and four bytes.
    const std::string typed = "aé日😀aé日😀aé日😀aé日😀aé日😀aé日😀aé日😀a";
    ASSERT_EQ(engine::utf8::length(typed), 29u);
    const std::string longer = typed + "zz";
    // Seven groups of four characters and a last "a" make 29, and "zz" makes 31, so the limit
    // drops six. The 25 kept are six groups and an "a": at 1 + 2 + 3 + 4 = 10 bytes a group that
    // is 61 bytes, which a limit in bytes would have cut.
    const std::string expected(engine::utf8::prefix(longer, 25));

    p.field->type(longer);
    EXPECT_EQ(storedName(), expected);
    EXPECT_GT(storedName().size(), 25u);

    // Called past the input, the limit still holds.
    p.SaveName(longer);
    EXPECT_EQ(storedName(), expected);
    p.Ok();
    EXPECT_EQ(storedName(), expected);
}

TEST_F(ProfileScriptTest, AvatarSelectHighlightsOneAndStoresIt) {
    ProfileScript& p = visit();
    frames(1);
    // Choosing 2 first proves that the highlight moves: index 2 must go dark again when 1 is
    // chosen.
    p.AvatarSelect(2);
    p.AvatarSelect(1);
    for (int i = 0; i < 3; ++i) {
        const auto k = static_cast<std::size_t>(i);
        EXPECT_EQ(p.AvatarLight[k]->object().activeSelf(), i == 1) << i;
        EXPECT_EQ(p.AvatarUnSelect[k]->object().activeSelf(), i != 1) << i;
    }
    EXPECT_EQ(prefs.getInt(game::keys::Avatar), 1);
    EXPECT_EQ(p.ProfileAvatar->sprite, "avatar1");
    EXPECT_TRUE(p.avatarSet);

    // These lie just outside 0 to 2. Such a call is ignored, so the stored index and the picture
    // stay with avatar 1.
    for (int bad : {-1, 3}) {
        p.AvatarSelect(bad);
        EXPECT_EQ(prefs.getInt(game::keys::Avatar), 1);
        EXPECT_EQ(p.ProfileAvatar->sprite, "avatar1");
    }
}

TEST_F(ProfileScriptTest, FailProfileHidesTheMessageAfterThreeSeconds) {
    ProfileScript& p = visit();
    frames(1);
    static_cast<engine::Component&>(p).startSequence("FailProfile", p.FailProfile());
    // The two checks fall at 2.9 s and 3.1 s, on either side of the moment the message is hidden.
    advance(2.9);
    EXPECT_TRUE(p.Fail->object().activeSelf());
    advance(0.2);
    EXPECT_FALSE(p.Fail->object().activeSelf());
}

// Nothing here links the forwarder to the profile component, so its call has to find the current
// one by itself. The mode starts at 0 because the fixture resets it.
TEST_F(ProfileScriptTest, AIOpponentDisplayChoosesTheRaceModeAndHidesTheList) {
    // Before any profile exists the forwarder does nothing.
    make("ShowAIRandom").add<game::ShowAIRandom>().showRandomAIPlayer();
    EXPECT_EQ(game::MenuManager::singleModeIntValue, 0);

    ProfileScript& p = visit();
    game::ShowAIRandom& display = make("ShowAIRandom").add<game::ShowAIRandom>();
    frames(1);
    display.showRandomAIPlayer();
    EXPECT_EQ(game::MenuManager::singleModeIntValue, game::mode::AiRace);
    EXPECT_FALSE(p.scrollViewDis->activeSelf());
}

}  // namespace
