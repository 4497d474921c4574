// Picking a level: an open one starts loading, a locked one is offered through a video.
#include <algorithm>
#include <ostream>
#include <set>
#include <string>

#include "garageflow/levels/LevelSelectionFixture.h"
#include "platform/core/IndexedName.h"
#include "platform/ui/Text.h"
#include "store/Keys.h"

namespace level_selection_test {
namespace {

// Drives the level choice on the real scene and judges it by three results: which panel is shown,
// which static level number is filled, and what is stored under tamperary_level. An open level
// fills its mode's number and starts the loading panel, which changes the scene once full. A
// locked one is only remembered and offered, and the reward after the video turns it into the
// mode's choice. Tests store progress through openWith first, then open a mode, and only then
// choose a level.
constexpr int kUnset = 7;  // "tamperary_level" before a choice, so a missing write shows

class LevelChoiceTest : public LevelSelectionFixture {
protected:
    // Both counts and the sentinel are written before open(), so the first frame already runs on
    // them and a later read of 7 means nothing has replaced the sentinel.
    LevelSelection& openWith(int completedMode1, int completedMode2) {
        prefs.setInt(game::keys::LevelsCompletedMode1, completedMode1);
        prefs.setInt(game::keys::LevelsCompletedMode2, completedMode2);
        prefs.setInt(game::keys::tamperary_level, kUnset);
        return open();
    }
    std::string teaser() { return object("level_txt").get<engine::Text>()->text; }
    static bool isTeaser(const std::string& text) {
        return std::find(LevelSelection::kTeasers.begin(), LevelSelection::kTeasers.end(), text) !=
               LevelSelection::kTeasers.end();
    }
};

// completed is the count stored for the mode under test and level counts from 1. The highest open
// level is one past the count: with 41 done, 42 loads and 43 is offered.
struct ChoiceCase {
    int mode;
    int completed;
    int level;
    bool open;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the struct's namespace
// for failures to print the case readably.
void PrintTo(const ChoiceCase& c, std::ostream* out) {
    *out << "mode " << c.mode << ", " << c.completed << " done, level " << c.level;
}

class LevelChoiceCases : public LevelChoiceTest,
                         public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(LevelChoiceCases, OpenLevelsLoadAndLockedOnesAreOffered) {
    const ChoiceCase c = GetParam();
    // The other mode stays at 0, so reading the wrong count would fail: level 42 is open with 41
    // done but locked with 0.
    openWith(c.mode == 1 ? c.completed : 0, c.mode == 2 ? c.completed : 0);
    c.mode == 1 ? openModeOne() : openModeTwo();
    // Called directly because a tap needs a shown button, and a level such as 42 sits on a later
    // page.
    LevelSelection::instance->level_selected(c.level);

    // Mode 2 keeps its choice in newmode1lvlvalues, so the case decides which static must change
    // and which must stay 0.
    int& chosen = c.mode == 1 ? LevelSelection::mode1lvlno : LevelSelection::newmode1lvlvalues;
    int& other = c.mode == 1 ? LevelSelection::newmode1lvlvalues : LevelSelection::mode1lvlno;
    EXPECT_EQ(other, 0);
    EXPECT_EQ(shown("LoadingPanel"), c.open);
    EXPECT_EQ(shown("watch_video_pannel"), !c.open);
    if (c.open) {
        EXPECT_EQ(chosen, c.level);
        // An open level writes 0, which the sentinel tells apart from no write at all.
        EXPECT_EQ(prefs.getInt(game::keys::tamperary_level), 0);
    } else {
        // A locked level is held in level_number only. The mode's own number stays 0 until the
        // reward is given.
        EXPECT_EQ(chosen, 0);
        EXPECT_EQ(LevelSelection::level_number, c.level);
        EXPECT_EQ(prefs.getInt(game::keys::tamperary_level), 1);
        EXPECT_TRUE(isTeaser(teaser())) << teaser();
    }
}

// The pairs sit on both sides of the limit, plus a mode with all its levels done. With 2147483647
// done, a limit worked out as the count plus one would overflow a signed int.
INSTANTIATE_TEST_SUITE_P(Levels, LevelChoiceCases,
                         ::testing::Values(ChoiceCase{1, 0, 1, true}, ChoiceCase{1, 0, 2, false},
                                           ChoiceCase{1, 41, 42, true},
                                           ChoiceCase{1, 41, 43, false},
                                           ChoiceCase{1, 100, 100, true}, ChoiceCase{2, 0, 1, true},
                                           ChoiceCase{2, 3, 5, false}, ChoiceCase{2, 9, 10, true},
                                           // A count at the int limit opens every level.
                                           ChoiceCase{1, 2147483647, 5, true},
                                           ChoiceCase{2, 2147483647, 10, true}),
                         [](const auto& info) {
                             // Test names must be unique and free of spaces and punctuation, so
                             // the fields are joined with words, as in Mode1Done41Level42.
                             const ChoiceCase& c = info.param;
                             return "Mode" + std::to_string(c.mode) + "Done" +
                                    std::to_string(c.completed) + "Level" + std::to_string(c.level);
                         });

TEST_F(LevelChoiceTest, TeasersAreDrawnFromTheWholeList) {
    openWith(0, 0);
    openModeOne();
    std::set<std::string> seen;
    // Level 50 is locked with nothing done, so each call draws a teaser again. The draws must far
    // outnumber the list, or a rare miss would fail the test. As seen is a set, the sizes match
    // only while the teasers are all different.
    for (int i = 0; i < 200; ++i) {
        LevelSelection::instance->level_selected(50);
        ASSERT_TRUE(isTeaser(teaser())) << teaser();
        seen.insert(teaser());
    }
    EXPECT_EQ(seen.size(), LevelSelection::kTeasers.size());
}

// A tapped tile reaches the handler through the lock image over it.
TEST_F(LevelChoiceTest, ALockedTileStillAnswersATap) {
    openWith(0, 0);
    openModeOne();
    ASSERT_TRUE(press("level_selected(2)"));
    EXPECT_TRUE(shown("watch_video_pannel"));
    EXPECT_FALSE(shown("LoadingPanel"));
}

TEST_F(LevelChoiceTest, NumbersOutsideTheModesLevelsStartNothing) {
    // Everything is done in both modes, so a refusal below cannot come from a lock.
    openWith(100, 10);
    openModeOne();
    // Mode 1 runs from 1 to 100, so these are the two values just below the range and the first
    // one above it.
    for (const int level : {0, -1, 101}) {
        LevelSelection::instance->level_selected(level);
        EXPECT_FALSE(shown("LoadingPanel")) << level;
        EXPECT_FALSE(shown("watch_video_pannel")) << level;
        EXPECT_EQ(LevelSelection::mode1lvlno, 0) << level;
    }
    EXPECT_EQ(prefs.getInt(game::keys::tamperary_level), kUnset);
}

TEST_F(LevelChoiceTest, TheVideoRewardPlaysTheLockedLevelOnce) {
    // Two levels done opens 1 to 3, which leaves 7 locked.
    openWith(2, 0);
    openModeOne();
    ASSERT_TRUE(press("level_selected(7)"));
    ASSERT_TRUE(shown("watch_video_pannel"));
    ASSERT_TRUE(press("showWatchVideoPanel()"));
    EXPECT_TRUE(shown("watchVideoPanel"));
    EXPECT_FALSE(press("after_watch_video()")) << "the reward waits for the end of the video";
    // The same tap that was refused a moment ago has to answer after 3.2 seconds.
    runFor(3.2);
    ASSERT_TRUE(press("after_watch_video()"));

    EXPECT_TRUE(LevelSelection::level_unlock);
    EXPECT_EQ(LevelSelection::mode1lvlno, 7);
    // The level now loads, yet the flag keeps the 1 of a locked choice instead of the 0 an open
    // level gets.
    EXPECT_EQ(prefs.getInt(game::keys::tamperary_level), 1) << "a one-time level";
    EXPECT_FALSE(shown("watch_video_pannel"));
    EXPECT_FALSE(shown("watchVideoPanel"));
    EXPECT_TRUE(shown("LoadingPanel"));
    runFor(2.0);
    EXPECT_EQ(runtime->activeSceneName(), "FinalScene");
}

TEST_F(LevelChoiceTest, TheRewardInModeTwoFillsModeTwosLevel) {
    LevelSelection& screen = openWith(0, 1);
    openModeTwo();
    // With one level done in mode 2 only 1 and 2 are open, so 9 takes the locked path.
    screen.level_selected(9);
    screen.after_watch_video();
    EXPECT_EQ(LevelSelection::newmode1lvlvalues, 9);
    EXPECT_EQ(LevelSelection::mode1lvlno, 0);
    EXPECT_TRUE(shown("LoadingPanel"));
}

TEST_F(LevelChoiceTest, ClosingTheOfferStartsNothing) {
    openWith(0, 0);
    openModeOne();
    ASSERT_TRUE(press("level_selected(3)"));
    ASSERT_TRUE(press("cross_watch_video()"));
    EXPECT_FALSE(shown("watch_video_pannel"));
    // Two seconds is enough for a full loading bar to change the scene, so a load started by
    // mistake would show here.
    runFor(2.0);
    EXPECT_EQ(runtime->activeSceneName(), "LevelSelection");
    EXPECT_EQ(LevelSelection::mode1lvlno, 0);
}

TEST_F(LevelChoiceTest, TheLoadingPanelLeadsToTheGameplaySceneOnlyOnceFull) {
    openWith(0, 0);
    openModeOne();
    ASSERT_TRUE(press("level_selected(1)"));
    runFor(1.0);
    // Halfway through not even a request is pending, so the load is asked for only in the second
    // half.
    EXPECT_FALSE(runtime->pendingSceneLoad().has_value());
    EXPECT_EQ(runtime->activeSceneName(), "LevelSelection");
    runFor(1.0);
    EXPECT_EQ(runtime->activeSceneName(), "FinalScene");
    EXPECT_EQ(LevelSelection::mode1lvlno, 1) << "the choice crosses the scene load";
}

// A bar taken off screen must not load behind the player's back, and starts over when shown.
TEST_F(LevelChoiceTest, AHiddenLoadingBarStopsAndStartsOverWhenShownAgain) {
    openWith(0, 0);
    openModeOne();
    ASSERT_TRUE(press("level_selected(1)"));
    runFor(1.0);
    object("LoadingPanel").setActive(false);
    // One second shown plus these two would be more than a full bar if hidden time counted.
    runFor(2.0);
    EXPECT_EQ(runtime->activeSceneName(), "LevelSelection");
    object("LoadingPanel").setActive(true);
    // Had the bar kept its first second, this one would fill it and change the scene. Starting
    // over, it needs the next second too.
    runFor(1.0);
    EXPECT_EQ(runtime->activeSceneName(), "LevelSelection");
    runFor(1.0);
    EXPECT_EQ(runtime->activeSceneName(), "FinalScene");
}

// The four later modes open their panels but have no level to start.
TEST_F(LevelChoiceTest, ModesThreeToSixOpenTheirPanelsAndStartNoLevel) {
    for (int modeVal = 4; modeVal <= 7; ++modeVal) {
        SCOPED_TRACE("modeSelectionPanel(" + std::to_string(modeVal) + ")");
        // All levels of modes 1 and 2 are done, so it is not a lock that stops the later modes
        // from starting one.
        LevelSelection& screen = openWith(100, 10);
        ASSERT_TRUE(press("modeSelectionPanel(" + std::to_string(modeVal) + ")"));
        // The argument runs one ahead of the mode and three ahead of the panel index: 4 gives mode
        // 3 and allnewmodePanels[1], 7 gives mode 6 and allnewmodePanels[4].
        EXPECT_EQ(LevelSelection::modeValue, modeVal - 1);
        const std::string panel = engine::indexedName("allnewmodePanels", modeVal - 3);
        EXPECT_TRUE(shown(panel));
        EXPECT_TRUE(press(panel + "tile0"));
        for (const int level : {1, 5, 10}) {
            screen.level_selected(level);
            // The reward is called as well, since it is the other way a level can start.
            screen.after_watch_video();
        }
        EXPECT_FALSE(shown("LoadingPanel"));
        EXPECT_FALSE(shown("watch_video_pannel"));
        EXPECT_EQ(prefs.getInt(game::keys::tamperary_level), kUnset);
        for (const int number :
             {LevelSelection::mode1lvlno, LevelSelection::newmode1lvlvalues,
              LevelSelection::newmode2lvlvalues, LevelSelection::newmode3lvlvalues,
              LevelSelection::newmode4lvlvalues, LevelSelection::newmode5lvlvalues}) {
            EXPECT_EQ(number, 0);
        }
    }
}

}  // namespace
}  // namespace level_selection_test
