// Sliders keep their value inside the range and report only real changes.
#include <ostream>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "platform/ui/Slider.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Sets values on a Slider and checks the value it keeps and the changes it reports through
// onValueChanged. makeSlider() records the reports in a list, so a test can compare the full
// sequence. The table covers clamping and rounding, and the other tests cover repeated values,
// silent restoring and range changes.
class SliderTest : public ui_test::UiFixture {
protected:
    engine::Slider& makeSlider(float lo, float hi) {
        auto& s = scene().create("soundslider").add<engine::Slider>();
        s.setRange(lo, hi);
        // Attached after setRange(), so a value refitted by that first range does not show up in
        // the list.
        s.onValueChanged = [this](float v) { reported.push_back(v); };
        frames(1);
        return s;
    }
    std::vector<float> reported;
};

struct ClampCase {
    float input;
    bool wholeNumbers;
    float expected;
    friend void PrintTo(const ClampCase& c, std::ostream* os) {
        *os << c.input << (c.wholeNumbers ? " whole" : "");
    }
};

class SliderClampTest : public SliderTest, public ::testing::WithParamInterface<ClampCase> {};

TEST_P(SliderClampTest, KeepsTheValueInRange) {
    engine::Slider& s = makeSlider(-2.0f, 10.0f);
    // With whole numbers on, the value is rounded as well as clamped: 3.6 becomes 4, -2.4 becomes
    // -2, and 99 still stops at 10.
    s.setWholeNumbers(GetParam().wholeNumbers);
    s.setValue(GetParam().input);
    EXPECT_FLOAT_EQ(s.value(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Values, SliderClampTest,
    ::testing::Values(ClampCase{-5.0f, false, -2.0f}, ClampCase{15.0f, false, 10.0f},
                      ClampCase{3.3f, false, 3.3f}, ClampCase{3.6f, true, 4.0f},
                      ClampCase{-2.4f, true, -2.0f}, ClampCase{99.0f, true, 10.0f}));

TEST_F(SliderTest, ReportsOnlyChanges) {
    engine::Slider& s = makeSlider(0.0f, 1.0f);
    s.setValue(0.5f);
    s.setValue(0.5f);
    s.setValue(1.0f);
    s.setValue(3.0f);  // clamps to 1: no change
    // On a range of 0 to 1 the normalised value equals the value itself, so 0.25 is reported
    // unchanged.
    s.setNormalizedValue(0.25f);
    EXPECT_THAT(reported, ElementsAre(0.5f, 1.0f, 0.25f));
}

TEST_F(SliderTest, RestoringAStoredValueDoesNotNotify) {
    engine::Slider& s = makeSlider(0.0f, 1.0f);
    // The value is stored as usual; the handler alone is skipped.
    s.setValueWithoutNotify(0.7f);
    EXPECT_FLOAT_EQ(s.value(), 0.7f);
    EXPECT_THAT(reported, IsEmpty());
}

TEST_F(SliderTest, NarrowingTheRangeRefitsTheValue) {
    engine::Slider& s = makeSlider(0.0f, 10.0f);
    s.setValue(8.0f);
    // The old value 8 no longer fits and drops to 5.
    s.setRange(0.0f, 5.0f);
    EXPECT_FLOAT_EQ(s.value(), 5.0f);
    s.setRange(6.0f, 2.0f);  // a maximum below the minimum is raised to it
    EXPECT_FLOAT_EQ(s.maxValue(), 6.0f);
    EXPECT_FLOAT_EQ(s.value(), 6.0f);
    // Values moved by a range change are reported like any others: 8 was set, 5 and 6 came from
    // the two refits.
    EXPECT_THAT(reported, ElementsAre(8.0f, 5.0f, 6.0f));
}

}  // namespace
