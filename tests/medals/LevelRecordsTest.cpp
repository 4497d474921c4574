// A timed level's records in the store: the best time only ever improves and only by a win, the
// run list keeps the newest few in order, and both survive the game closing.
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "medals/LevelRecords.h"
#include "platform/core/Log.h"
#include "platform/prefs/MemoryPreferenceStore.h"
#include "platform/prefs/SqlitePreferenceStore.h"
#include "store/Keys.h"
#include "support/TempDirectory.h"

namespace {

using game::LevelRecords;
using game::Medal;
using game::MedalTimes;
using game::RunRecord;

// Gold, silver and bronze limits in that order: below, 29.3 s earns gold, 31 s silver and 42.37 s
// bronze, while a 50 s win earns nothing.
constexpr MedalTimes kTimes{30.0f, 36.0f, 45.0f};
constexpr const char* kStem = "Mode2Level5";

struct Drive {
    float seconds;
    bool won;
};

struct BestCase {
    const char* name;
    std::vector<Drive> runs;
    std::optional<float> best;
    // Must hold one entry for each run, since the test indexes it by run number without a length
    // check.
    std::vector<bool> newBest;  // per run
};

class LevelRecordsBest : public ::testing::TestWithParam<BestCase> {};

// Runs are fed in one at a time, and after each one the returned best must already equal the
// stored best. The final check then compares the stored best with the row's, where nullopt means
// that no run counted.
TEST_P(LevelRecordsBest, OnlyAFasterWinSetsTheBest) {
    engine::MemoryPreferenceStore prefs;
    LevelRecords records(prefs, kStem);
    const BestCase& c = GetParam();
    for (std::size_t i = 0; i < c.runs.size(); ++i) {
        const auto outcome = records.addRun(c.runs[i].seconds, c.runs[i].won, kTimes);
        EXPECT_EQ(outcome.newBest, c.newBest[i]) << "run " << i;
        EXPECT_EQ(outcome.best, records.bestTime()) << "run " << i;
    }
    EXPECT_EQ(records.bestTime(), c.best);
}

// The rows cover both sides of the rule. A win must be strictly faster, so 35.5 after 35.5 is no
// new best; a 5 s failure cannot beat a 40 s win; and a win at 0 s does not count as a result.
INSTANTIATE_TEST_SUITE_P(
    Runs, LevelRecordsBest,
    ::testing::Values(
        BestCase{"FirstWinIsTheBest", {{40.0f, true}}, 40.0f, {true}},
        BestCase{"FasterWinImproves", {{40.0f, true}, {35.5f, true}}, 35.5f, {true, true}},
        BestCase{"SlowerWinKeepsIt", {{35.5f, true}, {40.0f, true}}, 35.5f, {true, false}},
        BestCase{"EqualWinIsNoNewBest", {{35.5f, true}, {35.5f, true}}, 35.5f, {true, false}},
        BestCase{"FailureNeverSetsIt", {{12.0f, false}}, std::nullopt, {false}},
        BestCase{"FastFailureAfterAWin", {{40.0f, true}, {5.0f, false}}, 40.0f, {true, false}},
        BestCase{"RunWithoutAClockIsNoResult", {{0.0f, true}}, std::nullopt, {false}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LevelRecords, KeepsTheLastRunsNewestFirst) {
    engine::MemoryPreferenceStore prefs;
    LevelRecords records(prefs, kStem);
    // Seven runs for five places: the two oldest, 50 and 44, must drop out. The failure at 20.5 is
    // faster than every win, so a best time that ignored the result would show up here.
    const std::vector<Drive> runs = {{50.0f, false}, {44.0f, true}, {20.5f, false}, {35.9f, true},
                                     {29.3f, true},  {31.0f, true}, {60.0f, false}};
    for (const Drive& run : runs)
        records.addRun(run.seconds, run.won, kTimes);

    const std::vector<RunRecord> expected = {{60.0f, false, Medal::None},
                                             {31.0f, true, Medal::Silver},
                                             {29.3f, true, Medal::Gold},
                                             {35.9f, true, Medal::Silver},
                                             {20.5f, false, Medal::None}};
    // The expected list is written for a fixed number of kept runs; if that constant changes, this
    // stops the test before the list is compared.
    ASSERT_EQ(LevelRecords::kKeptRuns, expected.size());
    const auto kept = records.lastRuns();
    ASSERT_EQ(kept.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        // The list stores times to the hundredth, hence the tolerance, whereas the best time below
        // is compared exactly.
        EXPECT_NEAR(kept[i].seconds, expected[i].seconds, 0.01f) << i;
        EXPECT_EQ(kept[i].won, expected[i].won) << i;
        EXPECT_EQ(kept[i].medal, expected[i].medal) << i;
    }
    EXPECT_EQ(records.bestTime(), 29.3f);

    // The runs before the newest, for the win panel, newest first.
    const auto next = records.addRun(33.0f, true, kTimes);
    // The new run takes one of the five places, leaving four earlier ones: 60 (failed), 31, 29.3
    // and 35.9. The 20.5 failure has now dropped out.
    ASSERT_EQ(next.earlier.size(), LevelRecords::kKeptRuns - 1);
    EXPECT_EQ(next.earlier[0].won, false);
    EXPECT_NEAR(next.earlier[1].seconds, 31.0f, 0.01f);
    EXPECT_NEAR(next.earlier[3].seconds, 35.9f, 0.01f);
}

TEST(LevelRecords, ALevelWithoutMedalTimesStillKeepsItsBest) {
    engine::MemoryPreferenceStore prefs;
    LevelRecords records(prefs, kStem);
    // Without medal times a run can still set the best; it simply carries no medal.
    const auto outcome = records.addRun(41.0f, true, std::nullopt);
    EXPECT_TRUE(outcome.newBest);
    EXPECT_EQ(outcome.run.medal, Medal::None);
    EXPECT_EQ(records.bestTime(), 41.0f);
}

TEST(LevelRecords, KeysAreTheLevelsOwnAndTouchNoProgressOrCash) {
    engine::MemoryPreferenceStore prefs;
    // The two stems differ only by their prefix, so this shows that neither level writes over the
    // other's best time or run list.
    LevelRecords(prefs, kStem).addRun(33.0f, true, kTimes);
    LevelRecords(prefs, "GarageMode2Level5").addRun(50.0f, true, kTimes);
    EXPECT_FLOAT_EQ(prefs.getFloat("BestTimeMode2Level5"), 33.0f);
    // The stored form is seconds with two decimals, the result, then the medal if there is one. 33
    // s lies between 30 and 36, so silver; 50 s is past bronze, so the garage entry ends after
    // "win".
    EXPECT_EQ(prefs.getString("LastRunsMode2Level5"), "33.00 win silver");
    EXPECT_FLOAT_EQ(prefs.getFloat("BestTimeGarageMode2Level5"), 50.0f);
    EXPECT_EQ(prefs.getString("LastRunsGarageMode2Level5"), "50.00 win");
    for (const auto key : {game::keys::TotalCash, game::keys::LevelComplete,
                           game::keys::TotalEarning, game::keys::LevelsCompletedMode2})
        EXPECT_FALSE(prefs.hasInt(key)) << key;
}

TEST(LevelRecords, SurviveTheGameClosing) {
    testing_support::TempDirectory dir;
    engine::Log log;
    const auto file = dir.path() / "prefs.sqlite";
    {
        // The inner scope destroys the first store before the second opens the same file, so what
        // is read afterwards can only come from disk.
        engine::SqlitePreferenceStore prefs(file, log);
        LevelRecords records(prefs, kStem);
        records.addRun(42.37f, true, kTimes);
        records.addRun(18.0f, false, kTimes);
    }
    engine::SqlitePreferenceStore prefs(file, log);
    const LevelRecords records(prefs, kStem);
    EXPECT_EQ(records.bestTime(), 42.37f);
    const auto runs = records.lastRuns();
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0], (RunRecord{18.0f, false, Medal::None}));
    // Kept to the hundredth, never above the time run.
    EXPECT_NEAR(runs[1].seconds, 42.37f, 0.011f);
    // Together with the tolerance above, this accepts 42.36 but not 42.38: a hundredth may be lost
    // in storing, never gained.
    EXPECT_LE(runs[1].seconds, 42.37f);
    EXPECT_TRUE(runs[1].won);
    EXPECT_EQ(runs[1].medal, Medal::Bronze);
}

TEST(LevelRecords, AnUnreadableRunListLosesOnlyTheBadEntries) {
    // Three of the nine entries survive, in their original order. Dropped are the empty one, the
    // word without a time, the negative time, the failure that claims a medal, the unknown result
    // "lost" and the number too large for a float.
    const auto runs = LevelRecords::parse(
        "31.5 win gold;;nonsense;-3 win;12.0 fail gold;40 lost;29.25 win;18 fail;1e999 win");
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0], (RunRecord{31.5f, true, Medal::Gold}));
    EXPECT_EQ(runs[1], (RunRecord{29.25f, true, Medal::None}));
    EXPECT_EQ(runs[2], (RunRecord{18.0f, false, Medal::None}));
}

}  // namespace
