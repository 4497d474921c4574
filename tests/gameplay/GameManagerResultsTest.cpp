// The failure and win sequences, progress, unlock messages, rewards and the rewarded offers.
#include <ostream>

#include "gameplay/GameManagerFixture.h"
#include "store/Keys.h"

namespace gameplay_test {
namespace {

namespace keys = game::keys;
using game::mode::BusStunt;
using game::mode::Career;
using game::mode::Challenge;
using game::mode::Parking;

// Drives the gameplay manager through the end of a level and checks what the player gets. A test
// seeds the saved level and cash, starts a level through the fixture, raises the static fail or
// win flag and runs a frame; the manager consumes the flag there and changes panels, preferences,
// analytics and log, which the test then reads. Saved levels count from zero, while events and
// read-outs count from one. A win has a second stage: progress and pay land in the frame that sees
// the flag, but the win panel comes about five seconds later, so tests that read the panel must
// run time forward. The skip tests instead call the offer methods directly and look at the pending
// scene load.
std::string_view levelKeyOf(int mode) {
    switch (mode) {
        case Career:
            return keys::CurrentLvl;
        case Challenge:
            return keys::CurrentLvlTimer;
        case BusStunt:
            return keys::CurrentLvlBusStunt;
        case Parking:
            return keys::CurrentLvlParking;
        default:
            return keys::CurrentLvlMultiPlayer;
    }
}

// The level number is not part of a row, because the test stores 2 for every mode; the 3 in the
// events and on the challenge panel comes from that. A "-" on the panel means the read-out was
// left untouched.
struct FailCase {
    int mode;
    const char* event;         // nullptr: the mode reports nothing
    const char* levelOnPanel;  // the fail panel's level read-out
};

// Parameters print as their label in test output.
void PrintTo(const FailCase& c, std::ostream* os) {
    *os << "mode " << c.mode;
}

class GameManagerFailureTest : public GameManagerFixture,
                               public ::testing::WithParamInterface<FailCase> {};

// Runs the failure sequence twice in the same level without a restart. The counts are cumulative,
// so the second pass must add exactly one ad request, one log line and, where the mode has one,
// one event. By then the car and level objects are already gone, and the sequence has to cope with
// that.
TEST_P(GameManagerFailureTest, ShowsTheFailPanelInOneFrameEveryTime) {
    const FailCase& c = GetParam();
    // Must be stored before the level starts. Free mode falls into the default branch of
    // levelKeyOf, so this writes the multiplayer key for it, which does not affect the results
    // expected of that row.
    prefs.setInt(levelKeyOf(c.mode), 2);
    prefs.setInt(keys::TotalCash, 1234);
    GameManager& gm = startLevel(c.mode);

    for (int failure = 1; failure <= 2; ++failure) {
        SCOPED_TRACE(failure);
        // The time scale is checked before a frame runs, so the slowdown has to come from this
        // call itself and not from the update that later handles the failure.
        gm.failbooldelay();
        EXPECT_FLOAT_EQ(timeScale(), 0.0001f);
        frames(1);
        EXPECT_FALSE(GameManager::failbool);
        // The two panel checks belong together: one panel is up, and it is panel 5, so the driving
        // panel must have been taken down.
        EXPECT_EQ(shownPanels(), 1);
        EXPECT_TRUE(panelShown(5));
        EXPECT_EQ(gm.totalscorefailtext->text, "1234");
        EXPECT_EQ(gm.currentlvlnofail->text, c.levelOnPanel);
        EXPECT_EQ(adRequests("ShowAdMOBINTERRIAL"), failure);
        EXPECT_EQ(captured->count("when timer ooout in update failbool check"), failure);
        if (c.event) {
            EXPECT_EQ(analytics->count(c.event), failure);
        } else {
            // Checks the whole event list and not one name, so a mode that reports nothing may not
            // send some other mode's event either.
            EXPECT_TRUE(analytics->events().empty());
        }
        // The fail panel keeps the time scale the signal set.
        EXPECT_FLOAT_EQ(timeScale(), 0.0001f);
        // All three references must test false after the frame: the level, its surroundings and
        // the car are not kept behind the fail panel.
        EXPECT_FALSE(gm.playerCarfff);
        EXPECT_FALSE(gm.gameplaylevelobjshide3);
        EXPECT_FALSE(gm.gameplayenvobjshide2);
    }
}

// Only the challenge row expects a number on the fail panel. Free and race mode go through the
// same panel, ad and log steps as the others but send no event.
INSTANTIATE_TEST_SUITE_P(Modes, GameManagerFailureTest,
                         ::testing::Values(FailCase{Career, "lvl_stunt_3_fail", "-"},
                                           FailCase{Challenge, "lvl_challenge_3_fail", "3"},
                                           FailCase{BusStunt, "lvl_bus_3_fail", "-"},
                                           FailCase{Parking, "lvl_parking_3_fail", "-"},
                                           FailCase{game::mode::Free, nullptr, "-"},
                                           FailCase{game::mode::AiRace, nullptr, "-"}));

class GameManagerWinTest : public GameManagerFixture {
protected:
    // Counts the visible cut scenes instead of looking for one, so that the tests notice both a
    // missing cut scene and two playing at once.
    int shownCutScenes() const {
        int count = 0;
        for (const auto& cut : manager->endcutcnes)
            count += shown(cut) ? 1 : 0;
        return count;
    }
};

// Raises both flags before a single frame. The first frame may consume only the failure and must
// leave winbool set; the second then plays the win. Clearing both flags together would lose the
// win, and handling both in one frame would show a cut scene over the fail panel.
TEST_F(GameManagerWinTest, FailureIsHandledFirstAndTheWinOnTheNextFrame) {
    GameManager& gm = startLevel(Career);
    GameManager::failbool = GameManager::winbool = true;
    frames(1);
    EXPECT_TRUE(panelShown(5));
    EXPECT_TRUE(GameManager::winbool);
    EXPECT_EQ(shownCutScenes(), 0);
    frames(1);
    EXPECT_FALSE(GameManager::winbool);
    EXPECT_EQ(shownCutScenes(), 1);
    EXPECT_FALSE(gm.gameplaylevelobjshide3);
}

// Follows a first win from the flag to the panel. With level 4 saved and 1000 in cash, the win
// counts as level 5, and a reward of, say, 437 makes the total 1437 in the very first frame. The
// later panel only displays those amounts.
TEST_F(GameManagerWinTest, FirstWinRaisesProgressAndPaysAtOnceAndThePanelShowsItLater) {
    prefs.setInt(keys::CurrentLvl, 4);
    prefs.setInt(keys::TotalCash, 1000);
    GameManager& gm = startLevel(Career);
    // Starts from a nearly stopped clock so that the 1.0 expected below proves the win restores
    // normal speed. Without that restore, the delayed panel would be practically out of reach.
    runtime->clock().setTimeScale(0.0001f);
    GameManager::winbool = true;
    frames(1);

    EXPECT_FLOAT_EQ(timeScale(), 1.0f);
    // No panel may be up while the cut scene plays, not even the driving panel.
    EXPECT_EQ(shownPanels(), 0);
    EXPECT_EQ(shownCutScenes(), 1);
    EXPECT_EQ(adRequests("ShowAdMOBINTERRIAL"), 1);
    // No progress was saved beforehand, so finishing saved level 4 raises the count to 4 + 1 = 5.
    EXPECT_EQ(prefs.getInt(keys::LevelComplete), 5);
    EXPECT_EQ(analytics->count("level_stunt_5_win"), 1);
    EXPECT_TRUE(captured->contains("When classic lvl completed : 5"));
    EXPECT_FALSE(shown(gm.showtxtunlockmode));
    EXPECT_FALSE(gm.playerCarfff);
    EXPECT_FALSE(gm.gameplaylevelobjshide3);
    // Paid with the progress, so a game that ends during the cut scene keeps both.
    EXPECT_GE(gm.lvlscore, 400);
    EXPECT_LE(gm.lvlscore, 499);
    EXPECT_EQ(prefs.getInt(keys::TotalCash), 1000 + gm.lvlscore);
    // Remembered so that the checks after the delay catch a reward that is drawn again or paid a
    // second time when the panel opens.
    const int paid = gm.lvlscore;

    // The two steps bracket the delay: the panel is still hidden after 4.9 and must be up after
    // 5.1.
    runFor(4.9);
    EXPECT_FALSE(panelShown(4));
    runFor(0.2);
    EXPECT_TRUE(panelShown(4));
    EXPECT_EQ(gm.lvlscore, paid);
    EXPECT_EQ(prefs.getInt(keys::TotalCash), 1000 + paid) << "paid once";
    EXPECT_EQ(gm.totalscorewintext->text, std::to_string(1000 + gm.lvlscore));
    EXPECT_EQ(gm.levelscorewintext->text, std::to_string(gm.lvlscore));
    EXPECT_EQ(gm.currentlvlnowin->text, "5");
}

// Saved level 4 is the fifth bus level, and 5 is below the 9 already completed, so progress stays
// at 9 and no event is sent. The reward is still added to the 50 in cash.
TEST_F(GameManagerWinTest, ReplayedLevelPaysWithoutProgressOrEvent) {
    prefs.setInt(keys::CurrentLvlBusStunt, 4);
    prefs.setInt(keys::LevelCompleteBusStunt, 9);
    prefs.setInt(keys::LevelComplete, 3);
    prefs.setInt(keys::TotalCash, 50);
    GameManager& gm = startLevel(BusStunt);
    GameManager::winbool = true;
    frames(1);
    runFor(5.1);
    EXPECT_EQ(prefs.getInt(keys::LevelCompleteBusStunt), 9);
    EXPECT_TRUE(analytics->events().empty());
    // The log line reports the career count, 3, even though a bus level was won and the bus count
    // is 9.
    EXPECT_TRUE(captured->contains("When classic lvl completed : 3"));
    EXPECT_TRUE(panelShown(4));
    EXPECT_EQ(prefs.getInt(keys::TotalCash), 50 + gm.lvlscore);
    EXPECT_GE(gm.lvlscore, 400);
}

// Describes one win. The level is the saved, zero-based number, so 99 means winning level 100. The
// key whose progress is checked can differ from the one that decides the message or appears in the
// log, which is why a row carries its own starting values.
struct ProgressCase {
    const char* label;
    int mode;
    int level;
    std::vector<std::pair<std::string_view, int>> before;
    std::string_view progressKey;
    int progressAfter;
    const char* event;    // nullptr: no event
    const char* message;  // nullptr: no unlock message
    const char* logLine;  // nullptr: no progress log line
};

void PrintTo(const ProgressCase& c, std::ostream* os) {
    *os << c.label;
}

class GameManagerProgressTest : public GameManagerFixture,
                                public ::testing::WithParamInterface<ProgressCase> {};

// One frame after the win flag is enough, because progress, event, message and log line are all
// produced in that frame and none of them waits for the win panel.
TEST_P(GameManagerProgressTest, RaisesProgressAndAnnouncesModes) {
    const ProgressCase& c = GetParam();
    prefs.setInt(levelKeyOf(c.mode), c.level);
    // Applied before the level starts. Rows with an empty list begin with no stored progress, so
    // the win has to raise it from nothing.
    for (const auto& [key, value] : c.before)
        prefs.setInt(key, value);
    GameManager& gm = startLevel(c.mode);
    GameManager::winbool = true;
    frames(1);

    EXPECT_EQ(prefs.getInt(c.progressKey), c.progressAfter);
    if (c.event) {
        // Comparing the full list also rejects a duplicate event or an additional one.
        EXPECT_EQ(analytics->events(), std::vector<std::string>{c.event});
    } else {
        EXPECT_TRUE(analytics->events().empty());
    }
    // The label must be hidden when no message is due, so a row without a message checks more than
    // the absence of new text.
    EXPECT_EQ(shown(gm.showtxtunlockmode), c.message != nullptr);
    if (c.message) {
        EXPECT_EQ(gm.showtxtunlockmode->text, c.message);
    }
    // The expected unlock flag is derived from the wording of the message. The search is
    // case-sensitive, so rewording the constants without a lower-case "multiplayer" in the right
    // one would change what this test expects.
    const bool multiplayer =
        c.message && std::string(c.message).find("multiplayer") != std::string::npos;
    EXPECT_EQ(prefs.getInt(keys::unlockultiplayergemode), multiplayer ? 1 : 0);
    if (c.logLine) {
        EXPECT_TRUE(captured->contains(c.logLine));
    } else {
        // This fragment occurs in both the classic and the timer log line, so one check rules out
        // both.
        EXPECT_FALSE(captured->contains("lvl completed"));
    }
}

// A message needs progress raised by this very win. Career level 51 leaves a count of 100 alone
// and announces nothing, although 100 is a threshold. A bus win raises its own count from 0 to 1
// but is announced by the career count: with 100 there, the challenging mode is unlocked. When the
// bus count is already 1, nothing is announced even at 200. Parking logs the timer count, 3, while
// its own count becomes 5.
INSTANTIATE_TEST_SUITE_P(Wins, GameManagerProgressTest,
                         ::testing::Values(ProgressCase{"CareerHundred",
                                                        Career,
                                                        99,
                                                        {{keys::LevelComplete, 99}},
                                                        keys::LevelComplete,
                                                        100,
                                                        "level_stunt_100_win",
                                                        GameManager::kChallengingModeUnlocked,
                                                        "When classic lvl completed : 100"},
                                           ProgressCase{"CareerTwoHundred",
                                                        Career,
                                                        199,
                                                        {{keys::LevelComplete, 150}},
                                                        keys::LevelComplete,
                                                        200,
                                                        "level_stunt_200_win",
                                                        GameManager::kMultiplayerModeUnlocked,
                                                        "When classic lvl completed : 200"},
                                           ProgressCase{"CareerHundredNotRaised",
                                                        Career,
                                                        50,
                                                        {{keys::LevelComplete, 100}},
                                                        keys::LevelComplete,
                                                        100,
                                                        nullptr,
                                                        nullptr,
                                                        "When classic lvl completed : 100"},
                                           ProgressCase{"BusChecksTheCareerCount",
                                                        BusStunt,
                                                        0,
                                                        {{keys::LevelComplete, 100}},
                                                        keys::LevelCompleteBusStunt,
                                                        1,
                                                        "level_bus_1_win",
                                                        GameManager::kChallengingModeUnlocked,
                                                        "When classic lvl completed : 100"},
                                           ProgressCase{"BusNotRaised",
                                                        BusStunt,
                                                        0,
                                                        {{keys::LevelComplete, 200},
                                                         {keys::LevelCompleteBusStunt, 1}},
                                                        keys::LevelCompleteBusStunt,
                                                        1,
                                                        nullptr,
                                                        nullptr,
                                                        "When classic lvl completed : 200"},
                                           ProgressCase{"ChallengeFifth",
                                                        Challenge,
                                                        4,
                                                        {},
                                                        keys::LevelCompleteTimer,
                                                        5,
                                                        "level_challenge_5_win",
                                                        GameManager::kMultiplayerModeUnlocked,
                                                        "When timer lvl completed : 5"},
                                           ProgressCase{"ChallengeFifthAgain",
                                                        Challenge,
                                                        4,
                                                        {{keys::LevelCompleteTimer, 5}},
                                                        keys::LevelCompleteTimer,
                                                        5,
                                                        nullptr,
                                                        nullptr,
                                                        "When timer lvl completed : 5"},
                                           ProgressCase{"ParkingLogsTheTimerCount",
                                                        Parking,
                                                        4,
                                                        {{keys::LevelCompleteTimer, 3}},
                                                        keys::LevelCompleteParking,
                                                        5,
                                                        "level_parking_5_win",
                                                        nullptr,
                                                        "When timer lvl completed : 3"},
                                           ProgressCase{"AiRaceOnlyProgress",
                                                        game::mode::AiRace,
                                                        2,
                                                        {},
                                                        keys::LevelCompleteMultiPlayer,
                                                        3,
                                                        nullptr,
                                                        nullptr,
                                                        nullptr}),
                         [](const auto& info) { return std::string(info.param.label); });

class GameManagerRewardTest : public GameManagerFixture {};

// Wins the same running level once per row with a different number of lives. Two or more lives pay
// 400 to 499, one life pays 300 to 399, and zero or a negative count pays nothing.
TEST_F(GameManagerRewardTest, RewardDependsOnLivesLeft) {
    struct Row {
        int lives;
        int min, max;  // 0, 0: unchanged
    };
    // The rows for 2 and 1 sit on either side of the step between the two reward bands; 0 and -3
    // show that the count may reach or pass zero without paying or taking cash.
    const Row rows[] = {{100, 400, 499}, {2, 400, 499}, {1, 300, 399}, {0, 0, 0}, {-3, 0, 0}};
    GameManager& gm = startLevel(Parking);
    for (const Row& r : rows) {
        SCOPED_TRACE(r.lives);
        // Needed because a win without lives leaves the score as it was. Without the reset, the
        // 300 or more from the one-life row would still be there and break the 0 to 0 bounds.
        gm.lvlscore = 0;
        prefs.setInt(keys::TotalCash, 700);
        // Must be set before the win frame, since the reward is worked out there and not when the
        // panel opens.
        game::PlayerCar::counterCheck = r.lives;
        GameManager::winbool = true;
        frames(1);
        // Lets the delayed panel fill in the read-outs checked below, and keeps one row's panel
        // from arriving in the middle of the next.
        runFor(5.1);
        EXPECT_GE(gm.lvlscore, r.min);
        EXPECT_LE(gm.lvlscore, r.max);
        EXPECT_EQ(prefs.getInt(keys::TotalCash), 700 + gm.lvlscore);
        EXPECT_EQ(gm.levelscorewintext->text, std::to_string(gm.lvlscore));
        // No parking level was saved, so the level counts as 0 and is shown as 1.
        EXPECT_EQ(gm.currentlvlnowin->text, "1");
    }
}

// The win pays the base amount, and the offer then doubles the score and pays the doubled score on
// top. With a base of 420, the score becomes 840 and the cash 100 + 420 + 840 = 1360, which is 100
// plus three times the base.
TEST_F(GameManagerRewardTest, DoubleRewardPaysThreeTimesInAll) {
    prefs.setInt(keys::TotalCash, 100);
    GameManager& gm = startLevel(0);
    GameManager::winbool = true;
    frames(1);
    runFor(5.1);
    const int base = gm.lvlscore;
    // Stops here if nothing was paid, because with a base of 0 the sums below would hold without
    // any doubling.
    ASSERT_GE(base, 400);
    EXPECT_EQ(gm.currentlvlnowin->text, "-") << "modes without levels leave the read-out";

    gm.doublerewardFun();
    EXPECT_EQ(gm.lvlscore, 2 * base);
    EXPECT_EQ(gm.levelscorewintext->text, std::to_string(2 * base));
    EXPECT_EQ(prefs.getInt(keys::TotalCash), 100 + 3 * base);
    EXPECT_EQ(gm.totalscorewintext->text, std::to_string(100 + 3 * base));
    EXPECT_TRUE(shown(gm.afterrewardtxt));
    // Brackets the time the thank-you text stays up: still visible after 2.9, gone after 3.1.
    runFor(2.9);
    EXPECT_TRUE(shown(gm.afterrewardtxt));
    runFor(0.2);
    EXPECT_FALSE(shown(gm.afterrewardtxt));
}

// The two offers exclude each other: choosing one sets its flag and clears the other's. A skip
// with nothing left to skip records no choice and shows a notice for a short while instead.
TEST_F(GameManagerRewardTest, OffersRecordTheChoiceOrSayNoVideo) {
    GameManager& gm = startLevel(Career);
    gm.cashDouble();
    EXPECT_TRUE(GameManager::cash_double);
    EXPECT_FALSE(GameManager::skiplevel);
    gm.level_skip();
    EXPECT_FALSE(GameManager::cash_double);
    EXPECT_TRUE(GameManager::skiplevel);
    EXPECT_FALSE(shown(gm.video_not_available));

    // Only both keys past 98 leave nothing to skip.
    prefs.setInt(keys::CurrentLvl, 99);
    prefs.setInt(keys::CurrentLvlTimer, 99);
    gm.cashDouble();
    gm.level_skip();
    // Still set from the cashDouble call above, which shows that a refused skip leaves the earlier
    // choice alone.
    EXPECT_TRUE(GameManager::cash_double);
    EXPECT_TRUE(shown(gm.video_not_available));
    // The notice must outlast 1.4 and be gone by 1.6.
    runFor(1.4);
    EXPECT_TRUE(shown(gm.video_not_available));
    runFor(0.2);
    EXPECT_FALSE(shown(gm.video_not_available));
}

// Holds the four saved numbers before and after the skip, in the same order. In rows that load
// nothing, the after values repeat the before values.
struct SkipCase {
    const char* label;
    int mode;
    int career, careerDone, timer, timerDone;  // keys before
    int careerAfter, careerDoneAfter, timerAfter, timerDoneAfter;
    bool loads;
};

void PrintTo(const SkipCase& c, std::ostream* os) {
    *os << c.label;
}

class GameManagerSkipTest : public GameManagerFixture,
                            public ::testing::WithParamInterface<SkipCase> {};

// Starts without a level mode and sets the mode and keys afterwards, so skipLevelFun has to read
// them when it is called and cannot rely on what the start saw.
TEST_P(GameManagerSkipTest, SkipsToTheNextLevel) {
    const SkipCase& c = GetParam();
    GameManager& gm = startLevel(0);
    game::MenuManager::singleModeIntValue = c.mode;
    prefs.setInt(keys::CurrentLvl, c.career);
    prefs.setInt(keys::LevelComplete, c.careerDone);
    prefs.setInt(keys::CurrentLvlTimer, c.timer);
    prefs.setInt(keys::LevelCompleteTimer, c.timerDone);
    // Neither value is the 1.0 that a successful skip sets, so the checks can tell a reset from
    // settings that were left alone.
    runtime->clock().setTimeScale(0.5f);
    mixer().setVolume(kSceneVolume);

    gm.skipLevelFun();

    EXPECT_EQ(prefs.getInt(keys::CurrentLvl), c.careerAfter);
    EXPECT_EQ(prefs.getInt(keys::LevelComplete), c.careerDoneAfter);
    EXPECT_EQ(prefs.getInt(keys::CurrentLvlTimer), c.timerAfter);
    EXPECT_EQ(prefs.getInt(keys::LevelCompleteTimer), c.timerDoneAfter);
    // No frame runs after the skip, so the load is still only requested and the manager can be
    // examined further.
    EXPECT_EQ(runtime->pendingSceneLoad(),
              c.loads ? std::optional<std::string>("GamePlay") : std::nullopt);
    EXPECT_FLOAT_EQ(timeScale(), c.loads ? 1.0f : 0.5f);
    EXPECT_FLOAT_EQ(mixer().volume(), c.loads ? 1.0f : kSceneVolume);
    EXPECT_EQ(shown(gm.afterrewardtxt), !c.loads);
}

// The last level of the career and challenge rows has nothing after it: the skip there says
// so and loads nothing, where it used to load a level that does not exist. Other rows have no
// skip to offer at all (it would only replay the level), and the fail panel hides the offer.
struct LastLevelCase {
    const char* label;
    int mode;
    // Empty for a mode without a saved level; the test then neither seeds nor checks a preference.
    std::string_view key;
    int level;
    bool offered;
};

void PrintTo(const LastLevelCase& c, std::ostream* os) {
    *os << c.label;
}

class GameManagerLastLevelTest : public GameManagerFixture,
                                 public ::testing::WithParamInterface<LastLevelCase> {};

// Follows one expectation through the whole offer: the button on the fail panel, the recorded
// choice, the scene load and the saved level. Career level 18 moves to 19 and loads, while 19
// stays 19.
TEST_P(GameManagerLastLevelTest, NoSkipLeadsPastTheLastLevel) {
    const LastLevelCase& c = GetParam();
    if (!c.key.empty()) prefs.setInt(c.key, c.level);
    GameManager& gm = startLevel(c.mode);
    GameManager::failbool = true;
    frames(1);
    ASSERT_TRUE(panelShown(5));
    EXPECT_EQ(shown(gm.levelSkipButton), c.offered);

    gm.level_skip();
    EXPECT_EQ(GameManager::skiplevel, c.offered);
    // Called even when the offer was refused, so this method must itself recognise that there is
    // nothing to skip to.
    gm.skipLevelFun();
    EXPECT_EQ(runtime->pendingSceneLoad().has_value(), c.offered);
    if (!c.key.empty()) {
        EXPECT_EQ(prefs.getInt(c.key), c.level + (c.offered ? 1 : 0));
    }
    EXPECT_EQ(shown(gm.afterrewardtxt), !c.offered);
    if (!c.offered) {
        EXPECT_EQ(gm.afterrewardtxt->text, GameManager::kNothingLeftToSkip);
    }
}

// The rows straddle the end of each list: saved career level 19 is the last, so 18 can still be
// skipped, and for challenge the last is 18. Parking and bus are refused at level 3, which shows
// that their refusal comes from the mode and not from the number.
INSTANTIATE_TEST_SUITE_P(
    Offers, GameManagerLastLevelTest,
    ::testing::Values(LastLevelCase{"CareerBeforeLast", Career, keys::CurrentLvl, 18, true},
                      LastLevelCase{"CareerLast", Career, keys::CurrentLvl, 19, false},
                      LastLevelCase{"ChallengeBeforeLast", Challenge, keys::CurrentLvlTimer, 17,
                                    true},
                      LastLevelCase{"ChallengeLast", Challenge, keys::CurrentLvlTimer, 18, false},
                      LastLevelCase{"Parking", Parking, keys::CurrentLvlParking, 3, false},
                      LastLevelCase{"Bus", BusStunt, keys::CurrentLvlBusStunt, 3, false},
                      LastLevelCase{"Free", game::mode::Free, {}, 0, false}),
    [](const auto& info) { return std::string(info.param.label); });

// A skip moves the level on by one and raises progress to at least that number: from level 4,
// progress 2 becomes 5, but 9 stays 9. The current mode's own key decides, so a career at 99 loads
// nothing even though the timer level is only 5.
INSTANTIATE_TEST_SUITE_P(
    Offers, GameManagerSkipTest,
    ::testing::Values(SkipCase{"Career", Career, 4, 2, 0, 0, 5, 5, 0, 0, true},
                      SkipCase{"CareerKeepsHigherProgress", Career, 4, 9, 0, 0, 5, 9, 0, 0, true},
                      SkipCase{"Challenge", Challenge, 0, 0, 7, 7, 0, 0, 8, 8, true},
                      SkipCase{"ParkingHasNothingToSkip", Parking, 3, 3, 3, 3, 3, 3, 3, 3, false},
                      SkipCase{"PastTheLastCareerLevelNothingToSkip", Career, 99, 99, 5, 5, 99, 99,
                               5, 5, false},
                      SkipCase{"BothPast98", Career, 99, 99, 99, 99, 99, 99, 99, 99, false}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace gameplay_test
