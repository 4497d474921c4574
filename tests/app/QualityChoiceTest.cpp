// The graphics quality a windowed run draws at: the first-launch measurement and its rule, a
// stored choice on later launches, --quality for one run, and a choice made while playing.
#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "app/QualityChoice.h"
#include "platform/core/Log.h"
#include "platform/prefs/MemoryPreferenceStore.h"
#include "store/Keys.h"

namespace {

using app::QualityChoice;
using engine::RenderQuality;

class QualityChoiceTest : public ::testing::Test {
protected:
    QualityChoiceTest() { log.addSink(captured); }

    // Frames of `seconds` each until the choice stops measuring (or `limit` frames).
    static int runFrames(QualityChoice& choice, double seconds, int limit = 200) {
        int frames = 0;
        while (frames < limit) {
            choice.afterFrame(seconds);
            ++frames;
            if (!choice.measuring()) break;
        }
        return frames;
    }

    engine::MemoryPreferenceStore prefs;
    engine::Log log;
    std::shared_ptr<engine::CaptureSink> captured = std::make_shared<engine::CaptureSink>();
};

TEST(QualityRule, HighWithRoomLowWhenMediumMisses60Fps) {
    struct Case {
        double ms;
        RenderQuality quality;
    };
    const Case cases[] = {
        {1.0, RenderQuality::High},   {4.1, RenderQuality::High},    {8.2, RenderQuality::High},
        {8.5, RenderQuality::Medium}, {12.0, RenderQuality::Medium}, {16.6, RenderQuality::Medium},
        {16.8, RenderQuality::Low},   {40.0, RenderQuality::Low},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(app::qualityForFrameTime(c.ms / 1000.0), c.quality) << c.ms << " ms";
    }
}

TEST_F(QualityChoiceTest, AFirstLaunchMeasuresAtMediumThenStoresAndLogsOnce) {
    QualityChoice choice(prefs, log, std::nullopt, true);
    EXPECT_TRUE(choice.measuring());
    EXPECT_EQ(choice.current(), RenderQuality::Medium);
    // The first frame loads and warms up; the next 45 are measured, at medium all along.
    for (int i = 0; i < QualityChoice::kMeasuredFrames; ++i) {
        EXPECT_EQ(choice.afterFrame(0.004), RenderQuality::Medium);
        EXPECT_FALSE(prefs.hasInt(game::keys::GraphicsQuality));
    }
    // One slow outlier (a scene load) does not move the median.
    EXPECT_EQ(choice.afterFrame(0.5), RenderQuality::High);
    EXPECT_FALSE(choice.measuring());
    EXPECT_EQ(prefs.getInt(game::keys::GraphicsQuality), 2);
    EXPECT_EQ(captured->count("graphics quality: high (measured 4.0 ms a frame)"), 1);
    runFrames(choice, 0.03, 100);
    EXPECT_EQ(choice.current(), RenderQuality::High);
    EXPECT_EQ(captured->count("graphics quality:"), 1);
}

TEST_F(QualityChoiceTest, ASlowMachineGetsLowAndAMiddlingOneMedium) {
    for (const auto& [seconds, stored] : {std::pair{0.025, 0}, std::pair{0.012, 1}}) {
        engine::MemoryPreferenceStore fresh;
        QualityChoice choice(fresh, log, std::nullopt, true);
        EXPECT_EQ(runFrames(choice, seconds), QualityChoice::kMeasuredFrames + 1);
        EXPECT_EQ(fresh.getInt(game::keys::GraphicsQuality), stored);
    }
}

TEST_F(QualityChoiceTest, ALaterLaunchUsesTheStoredChoiceAndMeasuresNothing) {
    prefs.setInt(game::keys::GraphicsQuality, 0);
    QualityChoice choice(prefs, log, std::nullopt, true);
    EXPECT_FALSE(choice.measuring());
    EXPECT_EQ(choice.current(), RenderQuality::Low);
    // Frames fast enough for high change nothing.
    runFrames(choice, 0.001, 100);
    EXPECT_EQ(choice.current(), RenderQuality::Low);
    EXPECT_EQ(prefs.getInt(game::keys::GraphicsQuality), 0);
    EXPECT_TRUE(captured->contains("graphics quality: low (stored)"));
    EXPECT_FALSE(captured->contains("measured"));
}

TEST_F(QualityChoiceTest, TheOptionHoldsForTheRunWithoutStoring) {
    QualityChoice first(prefs, log, RenderQuality::High, true);
    EXPECT_FALSE(first.measuring());
    runFrames(first, 0.03, 100);
    EXPECT_EQ(first.current(), RenderQuality::High);
    EXPECT_FALSE(prefs.hasInt(game::keys::GraphicsQuality));

    prefs.setInt(game::keys::GraphicsQuality, 1);
    QualityChoice second(prefs, log, RenderQuality::Low, true);
    EXPECT_EQ(second.afterFrame(0.01), RenderQuality::Low);
    EXPECT_EQ(prefs.getInt(game::keys::GraphicsQuality), 1);
}

TEST_F(QualityChoiceTest, RunsThatMayNotMeasureStoreNothing) {
    QualityChoice choice(prefs, log, std::nullopt, false);
    runFrames(choice, 0.001, 100);
    EXPECT_EQ(choice.current(), RenderQuality::Medium);
    EXPECT_FALSE(prefs.hasInt(game::keys::GraphicsQuality));
}

// The settings panels only write the store; the window follows from the next frame, even over
// --quality and in the middle of the first-launch measurement.
TEST_F(QualityChoiceTest, AChoiceInTheSettingsTakesOverFromTheNextFrame) {
    QualityChoice forced(prefs, log, RenderQuality::High, true);
    prefs.setInt(game::keys::GraphicsQuality, 0);
    EXPECT_EQ(forced.afterFrame(0.01), RenderQuality::Low);

    engine::MemoryPreferenceStore fresh;
    QualityChoice measuring(fresh, log, std::nullopt, true);
    measuring.afterFrame(0.03);
    measuring.afterFrame(0.03);
    fresh.setInt(game::keys::GraphicsQuality, 2);
    EXPECT_EQ(measuring.afterFrame(0.03), RenderQuality::High);
    EXPECT_FALSE(measuring.measuring());
    runFrames(measuring, 0.03, 60);
    EXPECT_EQ(fresh.getInt(game::keys::GraphicsQuality), 2);
}

}  // namespace
