// The screen's panel flow, its reset on arrival, its sound settings and its links.
#include <string>
#include <vector>

#include "garageflow/levels/LevelSelectionFixture.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/IndexedName.h"
#include "platform/links/ExternalLinks.h"
#include "store/Keys.h"

namespace level_selection_test {
namespace {

// Walks the screen's panels by taps and direct calls and checks what is shown, which mode is set
// and which scene is active. Choosing a mode sets modeValue and may open a panel, the description
// and new-mode buttons open panels by key, and back returns to the mode selection and from there
// to the garage. The choice lives in statics that outlast the scene, so opening the screen has to
// reset it. Sound settings are stored before opening, because the screen applies them on arrival.
class PanelsTest : public LevelSelectionFixture {
protected:
    // Hides all eight panels before showing the named ones, so the result does not depend on what
    // was open. Setting the objects directly runs no button handler and leaves modeValue alone.
    void showOnly(const std::vector<std::string>& panels) {
        for (const char* name :
             {"modeselecitonpanel", "levelselectionpanel1", "levelselectionpanel2",
              "allnewmodePanels[0]", "allnewmodePanels[1]", "allnewmodePanels[2]",
              "allnewmodePanels[3]", "allnewmodePanels[4]"}) {
            object(name).setActive(false);
        }
        for (const auto& name : panels)
            object(name).setActive(true);
    }
    engine::AudioSource& source(std::string_view name) {
        return *object(name).get<engine::AudioSource>();
    }
};

TEST_F(PanelsTest, ArrivingResetsTheChoiceTheGameplaySceneReads) {
    // Leftovers of an earlier visit are set up on purpose, since on a fresh process the numbers
    // could be 0 without any reset.
    LevelSelection::modeValue = 4;
    LevelSelection::mode1lvlno = 33;
    LevelSelection::newmode1lvlvalues = 5;
    LevelSelection::newmode5lvlvalues = 2;
    LevelSelection::level_unlock = true;
    // An almost stopped clock must be back at normal speed on arrival.
    runtime->clock().setTimeScale(0.0001f);
    open();
    EXPECT_EQ(LevelSelection::modeValue, 1);
    EXPECT_EQ(LevelSelection::mode1lvlno, 0);
    EXPECT_EQ(LevelSelection::newmode1lvlvalues, 0);
    EXPECT_EQ(LevelSelection::newmode5lvlvalues, 0);
    EXPECT_FALSE(LevelSelection::level_unlock);
    EXPECT_FLOAT_EQ(runtime->clock().timeScale(), 1.0f);
    EXPECT_TRUE(shown("modeselecitonpanel"));
    EXPECT_FALSE(shown("levelselectionpanel1"));
}

TEST_F(PanelsTest, ModeValuesPickOrOpenAsTheyShould) {
    struct Case {
        int modeVal;
        int modeValue;   // afterwards
        int panelShown;  // new-mode panel shown, -1 for none
    };
    // 1 and 2 only pick a mode. From 3 on, the mode is one less and the panel three less than the
    // argument, so 5 gives mode 4 and panel 2. 0 and 8 are out of range and change nothing.
    for (const Case c : {Case{1, 1, -1}, Case{2, 2, -1}, Case{3, 2, 0}, Case{5, 4, 2},
                         Case{7, 6, 4}, Case{0, 1, -1}, Case{8, 1, -1}}) {
        SCOPED_TRACE("modeSelectionPanel(" + std::to_string(c.modeVal) + ")");
        LevelSelection& screen = open();
        // Two panels are shown beforehand so the test can see whether the call closes them.
        object("levelselectionpanel2").setActive(true);
        object("allnewmodePanels[1]").setActive(true);
        screen.modeSelectionPanel(c.modeVal);
        EXPECT_EQ(LevelSelection::modeValue, c.modeValue);
        for (int i = 0; i < LevelSelection::kNewModePanels; ++i) {
            // A value that opens no panel must also close none, so panel 1 from the setup stays.
            const bool stillShown = c.panelShown == -1 && i == 1;
            EXPECT_EQ(shown(engine::indexedName("allnewmodePanels", i)),
                      i == c.panelShown || stillShown)
                << i;
        }
        EXPECT_EQ(shown("levelselectionpanel2"), c.panelShown == -1);
    }
}

TEST_F(PanelsTest, DescriptionsLeadToTheirLevelPanelsWithoutChangingTheMode) {
    LevelSelection& screen = open();
    screen.modeselectiondescnext("mode2f");
    // The panel for mode 2 opens, yet the mode stays the one picked before.
    EXPECT_EQ(LevelSelection::modeValue, 1);
    EXPECT_TRUE(shown("allnewmodePanels[0]"));
    EXPECT_FALSE(shown("modeselecitonpanel"));

    open();
    // This key has no panel to lead to, so the mode selection stays.
    LevelSelection::instance->modeselectiondescnext("mode3f");
    EXPECT_TRUE(shown("modeselecitonpanel"));
    LevelSelection::instance->newModesButtons("newmode4");
    EXPECT_TRUE(shown("allnewmodePanels[3]"));
    // newmode4 opened index 3. A key past the last panel leaves that one in place.
    LevelSelection::instance->newModesButtons("newmode6");
    EXPECT_TRUE(shown("allnewmodePanels[3]"));
}

TEST_F(PanelsTest, BackWalksFromTheLevelPanelsToTheModesAndThenToTheGarage) {
    struct Case {
        std::vector<std::string> shownBefore;
        std::vector<std::string> hiddenAfter;
    };
    // Back closes one panel by a fixed order: levelselectionpanel1, then levelselectionpanel2,
    // then the new-mode panels from the lowest index. In the third case [1] goes although [3] is
    // shown too. An open mode selection does not matter while a level panel is shown.
    const Case cases[] = {
        {{"modeselecitonpanel", "levelselectionpanel1", "levelselectionpanel2"},
         {"levelselectionpanel1"}},
        {{"levelselectionpanel2", "allnewmodePanels[0]"}, {"levelselectionpanel2"}},
        {{"allnewmodePanels[3]", "allnewmodePanels[1]"}, {"allnewmodePanels[1]"}},
        {{"allnewmodePanels[0]"}, {"allnewmodePanels[0]"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shownBefore.front());
        LevelSelection& screen = open();
        showOnly(c.shownBefore);
        screen.levelbackButton();
        EXPECT_TRUE(shown("modeselecitonpanel"));
        for (const auto& name : c.hiddenAfter)
            EXPECT_FALSE(shown(name)) << name;
        // Only the first shown panel goes.
        for (const auto& name : c.shownBefore) {
            if (name != c.hiddenAfter.front() && name != "modeselecitonpanel") {
                EXPECT_TRUE(shown(name)) << name;
            }
        }
        // Leaving a level panel must stay on this screen. Only back from the mode selection itself
        // loads the garage.
        EXPECT_FALSE(runtime->pendingSceneLoad().has_value());
    }

    open();
    ASSERT_TRUE(press("modeselecitonpanelback"));
    frames(1);
    EXPECT_EQ(runtime->activeSceneName(), "Garage");

    open();
    // With no panel shown, back has nothing to close and must not load the garage either.
    showOnly({});
    LevelSelection::instance->levelbackButton();
    frames(1);
    EXPECT_EQ(runtime->activeSceneName(), "LevelSelection") << "nothing shown, nothing to leave";
}

TEST_F(PanelsTest, TheScreensBackButtonsWalkThePlayerHome) {
    open();
    openModeOne();
    ASSERT_TRUE(press("levelselectionpanel1back"));
    EXPECT_TRUE(visible("mode1"));
    ASSERT_TRUE(press("modeSelectionPanel(5)"));
    EXPECT_TRUE(visible("allnewmodePanels[2]"));
    EXPECT_FALSE(visible("mode1")) << "the panel covers the modes";
    ASSERT_TRUE(press("allnewmodePanels[2]back"));
    EXPECT_TRUE(visible("mode1"));
    EXPECT_FALSE(shown("allnewmodePanels[2]"));

    ASSERT_TRUE(press("upcoming"));
    EXPECT_FALSE(visible("mode1"));
    // This button both opens its panel and closes levelselectionpanel2, so the back that follows
    // returns straight to the modes.
    ASSERT_TRUE(press("newModesButtons(\"newmode3\")"));
    EXPECT_TRUE(visible("allnewmodePanels[2]"));
    EXPECT_FALSE(shown("levelselectionpanel2"));
    ASSERT_TRUE(press("allnewmodePanels[2]back"));
    ASSERT_TRUE(press("modeselecitonpanelback"));
    frames(1);
    EXPECT_EQ(runtime->activeSceneName(), "Garage");
}

// After a look at a later mode, NEXT still leads into the picked mode with its levels working.
TEST_F(PanelsTest, NextGoesOnWithThePickedCardAfterALookAtALaterMode) {
    struct Case {
        const char* card;
        const char* next;
        const char* level;
        int mode;
        const char* panel;
    };
    for (const Case c : {Case{"mode1", "nextmode1f", "level1", 1, "levelselectionpanel1"},
                         Case{"mode2", "nextmode2f", "mode2level1", 2, "allnewmodePanels[0]"}}) {
        SCOPED_TRACE(c.card);
        open();
        ASSERT_TRUE(press(c.card));
        // The look at a later mode sets modeValue to 5. The steps below hold only if the picked
        // card's mode is back in force by the time NEXT has been tapped.
        ASSERT_TRUE(press("modeSelectionPanel(6)"));
        ASSERT_TRUE(press("allnewmodePanels[3]back"));
        EXPECT_TRUE(visible(c.next));
        ASSERT_TRUE(press(c.next));
        EXPECT_EQ(LevelSelection::modeValue, c.mode);
        EXPECT_TRUE(visible(c.panel));
        // Level 1 is open even with nothing done, so its lock must go as soon as the right mode's
        // panel opens.
        EXPECT_FALSE(shown(c.mode == 1 ? "Mode1LockLevels[0]" : "Mode2LockLevels[0]"));
        ASSERT_TRUE(press(c.level));
        EXPECT_TRUE(shown("LoadingPanel"));
    }
}

TEST_F(PanelsTest, SwitchesAndSavedVolumesShapeTheScreensSound) {
    struct Case {
        int sound;
        int music;
        bool clickShown;
        bool musicShown;
    };
    // Only 1 switches a source off. Other values, such as 2 and 5, count as on, and the third case
    // shows that the two switches work separately.
    for (const Case c : {Case{0, 0, true, true}, Case{1, 1, false, false}, Case{1, 0, false, true},
                         Case{2, 5, true, true}}) {
        SCOPED_TRACE("Sound " + std::to_string(c.sound) + ", Music " + std::to_string(c.music));
        prefs.setInt(game::keys::Sound, c.sound);
        prefs.setInt(game::keys::Music, c.music);
        open();
        EXPECT_EQ(shown("soundAudioSource"), c.clickShown);
        EXPECT_EQ(shown("musicAudioSource"), c.musicShown);
    }

    prefs.setInt(game::keys::Sound, 0);
    prefs.setInt(game::keys::Music, 0);
    // A saved volume counts only when its start flag is 1, so both values of each pair are stored.
    prefs.setFloat(game::keys::soundsetstart, 1.0f);
    prefs.setFloat(game::keys::soundset, 0.25f);
    prefs.setFloat(game::keys::musicsetstart, 1.0f);
    prefs.setFloat(game::keys::musicset, 0.4f);
    prefs.setInt(game::keys::setaudioindex, 2);
    open();
    EXPECT_FLOAT_EQ(source("soundAudioSource").volume, 0.25f);
    EXPECT_FLOAT_EQ(source("musicAudioSource").volume, 0.4f);
    EXPECT_EQ(source("musicAudioSource").clip, LevelSelection::instance->musicAudioSourcelist[2]);
    EXPECT_TRUE(source("musicAudioSource").isPlaying());

    // An unsaved volume is not applied, and a track past the list keeps the scene's own.
    prefs.setFloat(game::keys::soundsetstart, 0.0f);
    prefs.setInt(game::keys::setaudioindex, 9);
    open();
    // 0.25 is still stored under soundset, so getting 0.7 shows that the flag alone decides.
    EXPECT_FLOAT_EQ(source("soundAudioSource").volume, 0.7f);
    EXPECT_EQ(source("musicAudioSource").clip, LevelSelection::instance->musicAudioSourcelist[0]);
}

TEST_F(PanelsTest, ButtonsClickOnlyWhileSoundIsOn) {
    for (const int sound : {0, 1}) {
        prefs.setInt(game::keys::Sound, sound);
        open();
        // Hidden sources cannot play, so keep it shown to see the rule itself.
        object("soundAudioSource").setActive(true);
        // Only the difference is compared, so cues played while the screen opened do not count.
        const int before = source("soundAudioSource").cueCount();
        ASSERT_TRUE(press("modeSelectionPanel(2)"));
        LevelSelection::instance->Locked();
        // One tap and one call to Locked() make two cues with sound on and none with it off.
        EXPECT_EQ(source("soundAudioSource").cueCount() - before, sound == 0 ? 2 : 0);
    }
}

TEST_F(PanelsTest, KnownKeysOpenTheirOtherGameAndOthersNothing) {
    std::vector<std::vector<std::string>> launched;
    // The callback records each launch instead of starting anything, and returning true reports
    // success. It holds launched by reference, so the vector must outlive the last launch.
    runtime->addService(std::make_unique<engine::ExternalLinks>(
        std::vector<std::string>{"https://skywaystunts.example/games",
                                 "https://skywaystunts.example/games/bike-stunts"},
        log, false, [&launched](const std::vector<std::string>& argv) {
            launched.push_back(argv);
            return true;
        }));
    LevelSelection& screen = open();
    ASSERT_TRUE(press("adsbtnClicked(\"moregames\")"));
    screen.adsbtnClicked("bikestunts");
    screen.adsbtnClicked("nothing");
    screen.adsbtnClicked("");
    // Four calls give two launches: the unknown key and the empty one are ignored.
    ASSERT_EQ(launched.size(), 2u);
    // The address is the last argument of the launch command, whatever comes before it.
    EXPECT_EQ(launched[0].back(), "https://skywaystunts.example/games");
    EXPECT_EQ(launched[1].back(), "https://skywaystunts.example/games/bike-stunts");
}

}  // namespace
}  // namespace level_selection_test
