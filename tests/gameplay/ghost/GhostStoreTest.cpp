// Only a faster win replaces a level's ghost; a stored ghost that does not read counts as none.
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "gameplay/ghost/GhostCodec.h"
#include "gameplay/ghost/GhostRun.h"
#include "platform/prefs/MemoryPreferenceStore.h"

namespace {

using game::GhostTrack;

constexpr const char* kKey = "GhostMode2Level3";

// Two poses are enough for a run that can be kept, since a single pose is refused further down.
// The x value marks whose run it is: the stored ones below use 1, the new win 7.
GhostTrack runOf(float seconds, float x) {
    GhostTrack run;
    run.runTime = seconds;
    run.add({{x, 20.0f, 0.0f}, {}});
    run.add({{x, 20.0f, 5.0f}, {}});
    return run;
}

struct Case {
    const char* name;
    // No value leaves the key unset, which is a different start from holding text that does not
    // read.
    std::optional<std::string> stored;  // what the key held before the win
    float winTime;
    bool replaced;
};

class KeepIfFasterTest : public ::testing::TestWithParam<Case> {};

TEST_P(KeepIfFasterTest, OnlyAFasterWinReplacesTheGhost) {
    const Case& c = GetParam();
    engine::MemoryPreferenceStore prefs;
    if (c.stored) prefs.setString(kKey, *c.stored);
    // The raw text is compared, so a refused win must leave the stored ghost exactly as it was,
    // not merely with the same time.
    const std::string before = prefs.getString(kKey);

    EXPECT_EQ(game::keepGhostIfFaster(prefs, kKey, runOf(c.winTime, 7.0f)), c.replaced);
    if (c.replaced) {
        const auto now = game::storedGhost(prefs, kKey);
        ASSERT_TRUE(now.has_value());
        EXPECT_FLOAT_EQ(now->runTime, c.winTime);
        // The time alone could be updated over the old poses; x at 7 shows that the new run's
        // poses came with it.
        EXPECT_FLOAT_EQ(now->poses().front().position.x, 7.0f);
    } else {
        EXPECT_EQ(prefs.getString(kKey), before);
    }
}

// Against a stored 30 s, 29.9 s replaces it and an equal 30 s does not. Text that does not decode
// sets no time to beat, so even 80 s replaces it.
INSTANTIATE_TEST_SUITE_P(
    Wins, KeepIfFasterTest,
    ::testing::Values(Case{"FirstWin", std::nullopt, 40.0f, true},
                      Case{"Faster", game::ghostToText(runOf(30.0f, 1.0f)), 29.9f, true},
                      Case{"AsFast", game::ghostToText(runOf(30.0f, 1.0f)), 30.0f, false},
                      Case{"Slower", game::ghostToText(runOf(30.0f, 1.0f)), 45.0f, false},
                      Case{"OverAnUnreadableOne", std::string("GHST not really"), 80.0f, true},
                      Case{"OverACutOne", game::ghostToText(runOf(30.0f, 1.0f)).substr(0, 20),
                           80.0f, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(KeepIfFasterTest, ARunWithoutTimeOrPosesOrKeyIsNotKept) {
    engine::MemoryPreferenceStore prefs;
    // Each of the three runs breaks one rule only: this one has a time but a single pose, the next
    // two poses but zero time, the last a sound run under an empty key.
    GhostTrack onePose;
    onePose.runTime = 5.0f;
    onePose.add({});
    EXPECT_FALSE(game::keepGhostIfFaster(prefs, kKey, onePose));
    EXPECT_FALSE(game::keepGhostIfFaster(prefs, kKey, runOf(0.0f, 1.0f)));
    EXPECT_FALSE(game::keepGhostIfFaster(prefs, "", runOf(10.0f, 1.0f)));
    EXPECT_EQ(prefs.getString(kKey), "");
}

struct KeyCase {
    const char* name;
    std::string key;
    std::string expected;
};

class GhostKeyTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(GhostKeyTest, OneKeyPerLevelOfARaceAgainstTheClock) {
    EXPECT_EQ(GetParam().key, GetParam().expected);
}

// An empty key means no ghost, as keepGhostIfFaster refuses it. Level 0 gets one too, and the
// garage's own prefix keeps its mode 2 from sharing ghosts with mode 2 of the main flow.
INSTANTIATE_TEST_SUITE_P(
    Levels, GhostKeyTest,
    ::testing::Values(KeyCase{"Career", game::mainFlowGhostKey(2, 5), "GhostMode2Level5"},
                      KeyCase{"Parking", game::mainFlowGhostKey(5, 20), "GhostMode5Level20"},
                      KeyCase{"FreeRoam", game::mainFlowGhostKey(1, 1), ""},
                      KeyCase{"AiRace", game::mainFlowGhostKey(6, 1), ""},
                      KeyCase{"NoLevel", game::mainFlowGhostKey(2, 0), ""},
                      KeyCase{"GarageMode2", game::garageFlowGhostKey(2, 10),
                              "GarageGhostMode2Level10"},
                      KeyCase{"GarageModeWithoutLevels", game::garageFlowGhostKey(3, 1), ""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
