// The 3D view's scale under a frame-time budget: slow runs lower it a step at a time down to
// half, room to spare raises it back to the quality level's own, and one hitch changes nothing.
#include <gtest/gtest.h>

#include "platform/render/DynamicResolution.h"

namespace {

using engine::DynamicResolution;

constexpr double kBudget = 1.0 / 60.0;

// Feeds `frames` frames of `seconds` each; the scale after the last.
float feed(DynamicResolution& d, int frames, double seconds, float ceiling) {
    float scale = d.scale(ceiling);
    for (int i = 0; i < frames; ++i)
        scale = d.afterFrame(seconds, ceiling);
    return scale;
}

TEST(DynamicResolution, SlowFramesLowerTheScaleStepByStepDownToHalf) {
    DynamicResolution d(kBudget);
    d.reset(0.75f);
    EXPECT_FLOAT_EQ(feed(d, DynamicResolution::kWindow - 1, 0.030, 0.75f), 0.75f);
    EXPECT_FLOAT_EQ(feed(d, 1, 0.030, 0.75f), 0.70f);
    EXPECT_FLOAT_EQ(feed(d, DynamicResolution::kWindow, 0.030, 0.75f), 0.65f);
    EXPECT_FLOAT_EQ(feed(d, DynamicResolution::kWindow * 20, 0.030, 0.75f), 0.5f);
}

TEST(DynamicResolution, RoomToSpareRaisesItBackToTheCeilingAndNoFurther) {
    DynamicResolution d(kBudget);
    d.reset(0.75f);
    feed(d, DynamicResolution::kWindow * 20, 0.030, 0.75f);
    // Between the room and the aim holds the scale: a step up would go over it again.
    EXPECT_FLOAT_EQ(feed(d, DynamicResolution::kWindow * 5, kBudget * 0.85, 0.75f), 0.5f);
    EXPECT_FLOAT_EQ(feed(d, DynamicResolution::kWindow, kBudget * 0.5, 0.75f), 0.55f);
    EXPECT_FLOAT_EQ(feed(d, DynamicResolution::kWindow * 20, kBudget * 0.5, 0.75f), 0.75f);
}

TEST(DynamicResolution, FramesJustUnderTheBudgetStillLowerIt) {
    // A median at 95 % of the budget leaves no room for a hitch.
    DynamicResolution d(kBudget);
    d.reset(0.75f);
    EXPECT_FLOAT_EQ(feed(d, DynamicResolution::kWindow, kBudget * 0.95, 0.75f), 0.70f);
}

TEST(DynamicResolution, OneHitchInAWindowChangesNothing) {
    DynamicResolution d(kBudget);
    d.reset(0.85f);
    d.afterFrame(0.5, 0.85f);  // a level loading
    EXPECT_FLOAT_EQ(feed(d, DynamicResolution::kWindow - 1, 0.014, 0.85f), 0.85f);
}

TEST(DynamicResolution, TheFullViewStepsStraightToWhereScalingUpPaysOff) {
    DynamicResolution d(kBudget);
    d.reset(1.0f);
    EXPECT_FLOAT_EQ(feed(d, DynamicResolution::kWindow, 0.030, 1.0f),
                    DynamicResolution::kBelowFull);
    EXPECT_FLOAT_EQ(feed(d, DynamicResolution::kWindow, 0.005, 1.0f), 1.0f);
}

TEST(DynamicResolution, ALowerCeilingCapsTheScaleAtOnce) {
    DynamicResolution d(kBudget);
    d.reset(1.0f);
    EXPECT_FLOAT_EQ(d.scale(0.75f), 0.75f);
    EXPECT_FLOAT_EQ(d.afterFrame(0.005, 0.75f), 0.75f);
    // A ceiling under the floor wins over the floor.
    d.reset(0.4f);
    EXPECT_FLOAT_EQ(feed(d, DynamicResolution::kWindow * 5, 0.030, 0.4f), 0.4f);
}

}  // namespace
