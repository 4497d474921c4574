// The medal a time earns, the medal table's reading, and the shipped table against the shipped
// levels: every timed level of both front-ends has bronze > silver > gold > 0.
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "gameplay/AssetPaths.h"
#include "medals/MedalTable.h"
#include "medals/TimedLevel.h"
#include "platform/core/Log.h"
#include "store/Progress.h"

namespace {

using game::Medal;
using game::MedalTimes;

// Gold, silver, bronze. Bronze ends in a half second so that the tenths are tested away from whole
// seconds too.
constexpr MedalTimes kTimes{30.0f, 36.0f, 45.5f};

struct TimeCase {
    float seconds;
    Medal medal;
};

class MedalForTime : public ::testing::TestWithParam<TimeCase> {};

// Times are cut to tenths, not rounded, before they meet the limits: 30.09 counts as 30.0 and is
// gold, while 30.1 is silver. Likewise 45.59 still earns bronze and 45.6 earns nothing. Rounding
// would turn 30.09 into 30.1 and take the gold away.
TEST_P(MedalForTime, IsJudgedInTheTenthsThePlayerReads) {
    EXPECT_EQ(game::medalFor(GetParam().seconds, kTimes), GetParam().medal)
        << GetParam().seconds << " s";
}

INSTANTIATE_TEST_SUITE_P(
    Boundaries, MedalForTime,
    ::testing::Values(TimeCase{12.0f, Medal::Gold}, TimeCase{30.0f, Medal::Gold},
                      // Read "0:30.0": still the gold time.
                      TimeCase{30.09f, Medal::Gold}, TimeCase{30.1f, Medal::Silver},
                      TimeCase{36.0f, Medal::Silver}, TimeCase{36.1f, Medal::Bronze},
                      TimeCase{45.5f, Medal::Bronze}, TimeCase{45.59f, Medal::Bronze},
                      TimeCase{45.6f, Medal::None}, TimeCase{600.0f, Medal::None},
                      // No time run is no medal.
                      TimeCase{0.0f, Medal::None}, TimeCase{-1.0f, Medal::None}));

// Each medal leads to the one above it along with that medal's limit, and gold leads to nothing.
TEST(NextMedal, AsksForTheNextTimeUpUntilGold) {
    struct Case {
        Medal won;
        std::optional<Medal> next;
        float seconds;
    };
    const Case cases[] = {{Medal::None, Medal::Bronze, 45.5f},
                          {Medal::Bronze, Medal::Silver, 36.0f},
                          {Medal::Silver, Medal::Gold, 30.0f},
                          {Medal::Gold, std::nullopt, 0.0f}};
    for (const Case& c : cases) {
        const auto next = game::nextMedal(c.won, kTimes);
        ASSERT_EQ(next.has_value(), c.next.has_value()) << game::medalName(c.won);
        // After gold there is nothing to dereference, so the 0 seconds in that row is never
        // compared.
        if (!next) continue;
        EXPECT_EQ(next->medal, *c.next);
        EXPECT_EQ(next->seconds, c.seconds);
    }
}

// Only A is well formed. B has gold slower than silver, C a gold of zero, D no bronze, E a text
// for a number and F a list instead of an object. One bad row must not cost the good one its
// place.
TEST(MedalTable, RowsOutOfOrderOrMissingAreLeftOutAndSaidSo) {
    engine::Log log;
    auto captured = std::make_shared<engine::CaptureSink>();
    log.addSink(captured);
    const auto table = game::MedalTable::parse(R"({"levels": {
        "A": {"gold": 20, "silver": 25, "bronze": 30},
        "B": {"gold": 25, "silver": 20, "bronze": 30},
        "C": {"gold": 0, "silver": 20, "bronze": 30},
        "D": {"gold": 20, "silver": 25},
        "E": {"gold": "fast", "silver": 25, "bronze": 30},
        "F": [1, 2, 3]}})",
                                               log);
    ASSERT_TRUE(table.timesOf("A"));
    EXPECT_EQ(table.timesOf("A")->silver, 25.0f);
    for (const char* bad : {"B", "C", "D", "E", "F", "G"})
        EXPECT_FALSE(table.timesOf(bad)) << bad;
    EXPECT_EQ(table.size(), 1u);
    // Five messages for six failed lookups: G is not in the text at all, so there was no row to
    // complain about.
    EXPECT_EQ(captured->count("needs bronze > silver > gold > 0"), 5);
}

TEST(MedalTable, AnUnreadableTableMeansNoMedalsNotACrash) {
    engine::Log log;
    // Covers empty text, text that is not JSON, a list at the top, and "levels" as a number. The
    // folder that does not exist is tried separately through read.
    for (const char* text : {"", "not json", "[]", R"({"levels": 3})"})
        EXPECT_EQ(game::MedalTable::parse(text, log).size(), 0u) << text;
    EXPECT_EQ(game::MedalTable::read("/nonexistent-skyway-assets", log).size(), 0u);
}

// Every level whose runs are timed, by the shipped asset files.
std::set<std::string> shippedTimedLevels() {
    // A set, so two levels sharing a path would count once and make the total fall short.
    std::set<std::string> paths;
    for (const int gameMode :
         {game::mode::Career, game::mode::Challenge, game::mode::BusStunt, game::mode::Parking}) {
        // Levels are numbered from 1. Calling value() throws if a level in the shipped range is
        // not timed, so such a gap fails the test instead of being skipped.
        for (int n = 1; n <= game::shippedLevelCount(gameMode); ++n)
            paths.insert(game::mainFlowTimedLevel(gameMode, n).value().path);
    }
    // Garage mode and its level count, 110 levels together. The counts are written out here, so
    // they must follow when garage levels are added or removed.
    for (const auto& [mode, count] : {std::pair{1, 100}, std::pair{2, 10}}) {
        for (int n = 1; n <= count; ++n)
            paths.insert(game::garageFlowTimedLevel(mode, n).value().path);
    }
    return paths;
}

TEST(ShippedMedalTable, HoldsEveryShippedLevelInOrder) {
    const std::filesystem::path assets = SKYWAY_SOURCE_DIR "/assets";
    engine::Log log;
    auto captured = std::make_shared<engine::CaptureSink>();
    log.addSink(captured);
    const auto table = game::MedalTable::read(assets, log);

    const auto levels = shippedTimedLevels();
    // 110 garage levels plus 79 from the main flow. The fixed total catches a level lost from the
    // counts, which the loop below would not notice.
    ASSERT_EQ(levels.size(), 189u);
    for (const std::string& path : levels) {
        // Table paths carry no extension and are relative to the asset folder.
        ASSERT_TRUE(std::filesystem::exists(assets / (path + ".json"))) << path;
        const auto times = table.timesOf(path);
        ASSERT_TRUE(times) << path << " has no medal times: run tools/make_medals.py";
        EXPECT_GT(times->gold, 0.0f) << path;
        EXPECT_GT(times->silver, times->gold) << path;
        EXPECT_GT(times->bronze, times->silver) << path;
    }
    // Nothing stale: every row names a shipped level.
    EXPECT_EQ(table.size(), levels.size());
    EXPECT_EQ(captured->count("medals:"), 0) << "the table reads cleanly";
}

// Untimed modes and level numbers outside a mode's range give an empty optional: numbering starts
// at 1, and garage mode 2 ends at 10, so 11 is refused.
TEST(TimedLevels, AreTheLevelledModesOfBothFrontEnds) {
    EXPECT_FALSE(game::mainFlowTimedLevel(game::mode::Free, 1));
    EXPECT_FALSE(game::mainFlowTimedLevel(game::mode::AiRace, 1));
    EXPECT_FALSE(game::mainFlowTimedLevel(game::mode::Career, 0));
    EXPECT_FALSE(game::mainFlowTimedLevel(game::mode::Career, 21));
    EXPECT_FALSE(game::mainFlowTimedLevel(game::mode::Challenge, 20));
    EXPECT_FALSE(game::garageFlowTimedLevel(2, 11));
    EXPECT_FALSE(game::garageFlowTimedLevel(3, 1));
    // The two front-ends' second modes are different levels with different keys.
    EXPECT_EQ(game::mainFlowTimedLevel(game::mode::Challenge, 4)->stem, "Mode3Level4");
    // The stem names the preference keys and the path finds the level's file, so the two are
    // checked apart. Changing a stem would leave saved records behind under the old key.
    EXPECT_EQ(game::garageFlowTimedLevel(2, 4)->stem, "GarageMode2Level4");
    EXPECT_EQ(game::garageFlowTimedLevel(2, 4)->path, "Garage Levels/Mode2/Level4");
}

}  // namespace
