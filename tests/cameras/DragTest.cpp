// The showroom drags: a tap never turns, a drag on the area turns or raises the pivot and then
// coasts out, and two fingers stop both. Each case runs on both camera sets.
#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "CamerasFixture.h"
#include "cameras/My_Cam_Hori_Movement.h"
#include "cameras/My_Cam_Hori_Movement1.h"
#include "cameras/My_Cam_Vert_Movement.h"
#include "cameras/My_Cam_Vert_Movement1.h"
#include "platform/ui/DragArea.h"

namespace cameras_test {
namespace {

// Scripts the pointer by hand, steps whole frames, and reads back what the drag components did to
// a pivot. The two alias sets let one typed fixture run the same cases on both component families,
// while plain fixtures cover what differs between them. Input stays as last set until a test
// changes it, so a hold is set once and frames are then counted. The drag flags are static members
// of each set's area and camera types, not of the objects a test builds, and the components read
// or write them as the frames run.
struct RigSet {
    using Hori = game::My_Cam_Hori_Movement;
    using Vert = game::My_Cam_Vert_Movement;
    using Camera = game::MyCamera;
    using Area = game::My_Drag;
};
struct CustomisationSet {
    using Hori = game::My_Cam_Hori_Movement1;
    using Vert = game::My_Cam_Vert_Movement1;
    using Camera = game::MyCamera1;
    using Area = game::My_Drag1;
};

template <class Set>
class DragTest : public CamerasFixture {
protected:
    // With rotationSpeed 0.5, a movement of 4 turns the pivot 2 degrees a frame. With lerpSpeed 2,
    // a released drag loses 2/60 of its speed a frame.
    DragTest() {
        pivot = make("pivot").ref();
        hori = &make("horizontalDrag").add<typename Set::Hori>();
        hori->target = pivot;
        hori->rotationSpeed = 0.5f;
        hori->lerpSpeed = 2.0f;
    }

    float yaw() const { return pivot->transform().eulerAngles().y; }
    // Writes the area's static flag directly, so no UI event is needed. The touches list is left
    // alone; fingers() sets that separately.
    void hold(float mouseX, bool onArea) {
        pointer().setButtonHeld(true);
        pointer().setAxis("Mouse X", mouseX);
        Set::Area::isdrag = onArea;
    }
    void release() {
        pointer().setButtonHeld(false);
        pointer().setAxis("Mouse X", 0.0f);
        Set::Area::isdrag = false;
    }
    // Changes only the number of touches. The button, axis and area flag keep their values, so a
    // hold goes on underneath.
    void fingers(int count) { pointer().touches.assign(static_cast<std::size_t>(count), {}); }

    Object pivot;
    typename Set::Hori* hori = nullptr;
};

using Sets = ::testing::Types<RigSet, CustomisationSet>;
// Each TYPED_TEST below runs once per set. Members of the fixture need this-> because the base
// class depends on the template parameter.
TYPED_TEST_SUITE(DragTest, Sets);

// Two taps of three frames make six held frames in total. The turn stays at zero only because the
// released frame between them resets holdTimer; otherwise the second tap would count as a drag.
TYPED_TEST(DragTest, TapOfThreeFramesNeverTurns) {
    this->hold(10.0f, true);
    this->frames(3);
    EXPECT_FLOAT_EQ(this->hori->speed, 0.0f);
    EXPECT_FALSE(TypeParam::Camera::isDrag);
    this->release();
    this->frames(1);
    EXPECT_FLOAT_EQ(this->hori->holdTimer, 0.0f);
    this->hold(10.0f, true);
    this->frames(3);
    EXPECT_NEAR(this->yaw(), 0.0f, 1e-4f);
}

TYPED_TEST(DragTest, DragFromTheFourthHeldFrameTurnsByRateTimesMovement) {
    this->hold(4.0f, true);
    this->frames(5);  // frames 4 and 5 drag
    EXPECT_FLOAT_EQ(this->hori->speed, 4.0f);
    EXPECT_FLOAT_EQ(this->hori->xAxis, 4.0f);
    EXPECT_TRUE(TypeParam::Camera::isDrag);
    // Two dragging frames at 0.5 * 4 degrees each make 4 degrees.
    EXPECT_NEAR(this->yaw(), 2.0f * 0.5f * 4.0f, 1e-3f);
}

TYPED_TEST(DragTest, AfterTheDragTheTurnCoastsOutAtTheLerpRate) {
    this->hold(4.0f, true);
    this->frames(4);
    this->release();
    this->frames(1);
    EXPECT_FALSE(TypeParam::Camera::isDrag);
    EXPECT_FLOAT_EQ(this->hori->holdTimer, 0.0f);
    // One released frame takes 4 down to 4 * 58/60, about 3.87. The decay is proportional, so the
    // speed nears zero without reaching it at once.
    EXPECT_NEAR(this->hori->speed, 4.0f * (1.0f - 2.0f / 60.0f), 1e-4f);
    const float before = this->yaw();
    this->frames(1);
    EXPECT_GT(this->yaw(), before) << "keeps turning while the speed decays";
    this->runFor(5.0);
    EXPECT_LT(this->hori->speed, 0.01f);
}

TYPED_TEST(DragTest, NoLerpKeepsTurningAtTheLastDragRate) {
    this->hori->lerpSpeed = 0.0f;
    this->hold(2.0f, true);
    this->frames(4);
    this->release();
    this->frames(10);
    EXPECT_FLOAT_EQ(this->hori->speed, 2.0f);
    // One dragging frame, the fourth, plus ten released ones: 11 frames of 1 degree each.
    EXPECT_NEAR(this->yaw(), 11.0f * 0.5f * 2.0f, 1e-3f);
}

TYPED_TEST(DragTest, HoldOffTheAreaKeepsTheLastRateWithoutDecay) {
    this->hold(3.0f, true);
    this->frames(4);
    // The axis jumps to 9 while the finger is off the area, so a speed still at 3 shows that the
    // new movement is ignored.
    this->hold(9.0f, false);
    this->frames(20);
    EXPECT_FLOAT_EQ(this->hori->speed, 3.0f);
    EXPECT_FLOAT_EQ(this->hori->xAxis, 3.0f);
    EXPECT_TRUE(TypeParam::Camera::isDrag);
}

TYPED_TEST(DragTest, TwoFingersStopTheTurnUntilOneFrameAfterTheyLift) {
    this->hold(4.0f, true);
    this->frames(4);
    this->fingers(2);
    this->frames(1);
    EXPECT_FLOAT_EQ(this->hori->speed, 0.0f);
    EXPECT_EQ(this->hori->lastTouch, 2);
    const float stopped = this->yaw();
    // The guard looks at lastTouch as well as the current count, so this frame is still blocked
    // and only stores the 1 that frees the next.
    this->fingers(1);
    this->frames(1);  // still guarded: the last frame had two
    EXPECT_FLOAT_EQ(this->hori->speed, 0.0f);
    EXPECT_EQ(this->hori->lastTouch, 1);
    EXPECT_FLOAT_EQ(this->yaw(), stopped);
    this->frames(1);
    // The full rate is back at once: the button was held throughout, so the four-frame wait does
    // not start again.
    EXPECT_FLOAT_EQ(this->hori->speed, 4.0f);
    EXPECT_GT(this->yaw(), stopped);
}

TYPED_TEST(DragTest, VerticalDragRaisesThePivotWithinItsLimits) {
    // The template keyword is required because make() is reached through a dependent base; without
    // it the < would parse as a comparison.
    auto& vert = this->make("verticalDrag").template add<typename TypeParam::Vert>();
    vert.target = this->pivot;
    vert.moveSpeed = 0.1f;
    vert.cameraBottomLimit = -1.0f;
    vert.cameraTopLimit = 2.0f;
    vert.thresholdBottom = -5.0f;
    vert.thresholdTop = 5.0f;
    this->pivot->transform().setPosition({3.0f, 0.0f, 4.0f});
    this->hold(0.0f, true);
    this->pointer().setAxis("Mouse Y", -5.0f);  // screen up
    this->frames(4);
    EXPECT_FLOAT_EQ(vert.yaxis, 5.0f);
    // The axis sign is flipped, and the one dragging frame moves the pivot by 0.1 * 5 = 0.5.
    EXPECT_NEAR(this->pivot->transform().position().y, 0.5f, 1e-5f);
    this->frames(10);
    // Ten more steps of 0.5 would reach 5.5, so the top limit holds it at 2. X and Z must stay
    // exactly as they were set.
    EXPECT_EQ(this->pivot->transform().position(), glm::vec3(3.0f, 2.0f, 4.0f));
    this->pointer().setAxis("Mouse Y", 5.0f);
    this->frames(20);
    EXPECT_EQ(this->pivot->transform().position(), glm::vec3(3.0f, -1.0f, 4.0f));
    EXPECT_FLOAT_EQ(vert.rotationY, 0.0f) << "between the thresholds the tilt stays";
}

class DragDetailTest : public CamerasFixture {};

TEST_F(DragDetailTest, OnlyTheRigDragSteersTheOrbitDirection) {
    engine::SceneObject& drags = make("drags");
    drags.add<game::My_Cam_Hori_Movement>();
    drags.add<game::My_Cam_Hori_Movement1>();
    pointer().setButtonHeld(true);
    pointer().setAxis("Mouse X", -3.0f);

    game::My_Drag1::isdrag = true;
    frames(6);
    EXPECT_FALSE(game::MyCamera::inverse) << "the customisation drag leaves it";

    game::My_Drag::isdrag = true;
    // Two frames are enough here, as the button has already been held for six and the wait is
    // over.
    frames(2);
    EXPECT_TRUE(game::MyCamera::inverse);
    pointer().setButtonHeld(false);
    frames(30);
    EXPECT_TRUE(game::MyCamera::inverse) << "stays reversed after the drag";

    pointer().setButtonHeld(true);
    pointer().setAxis("Mouse X", 0.0f);
    // A movement of zero counts as the forward direction, so dragging without moving clears the
    // flag.
    frames(6);
    EXPECT_FALSE(game::MyCamera::inverse);
}

struct TiltCase {
    float pivotY;
    float mouseY;
    float rotationY;
};

class TiltTest : public CamerasFixture, public ::testing::WithParamInterface<TiltCase> {};

// Unclamped, the 17 drag frames add up to 68 degrees, in the sign of the mouse movement. Beyond a
// threshold the tilt is clamped to that side's range, exactly at one it runs free, and between
// them it does not change.
TEST_P(TiltTest, TiltChangesOnlyBeyondTheThresholds) {
    Object pivot = make("pivot").ref();
    pivot->transform().setPosition({0.0f, GetParam().pivotY, 0.0f});
    auto& vert = make("verticalDrag").add<game::My_Cam_Vert_Movement>();
    vert.target = pivot;
    vert.moveSpeed = 0.0f;  // hold the pivot where the case puts it
    vert.rotationSpeed = 1.0f;
    vert.cameraBottomLimit = -10.0f;
    vert.cameraTopLimit = 10.0f;
    vert.thresholdBottom = -2.0f;
    vert.thresholdTop = 2.0f;
    game::My_Drag::isdrag = true;
    pointer().setButtonHeld(true);
    pointer().setAxis("Mouse Y", GetParam().mouseY);
    frames(20);  // 17 drag frames of 4 degrees each
    EXPECT_FLOAT_EQ(vert.rotationY, GetParam().rotationY);
}

INSTANTIATE_TEST_SUITE_P(Heights, TiltTest,
                         ::testing::Values(TiltCase{5.0f, -5.0f, -30.0f},  // above: [-30, 1]
                                           TiltCase{5.0f, 5.0f, 1.0f},
                                           TiltCase{-5.0f, 5.0f, 30.0f},  // below: [1, 30]
                                           TiltCase{-5.0f, -5.0f, 1.0f},
                                           TiltCase{2.0f, -5.0f, -68.0f},  // at a threshold:
                                           TiltCase{-2.0f, 5.0f, 68.0f},   // not clamped
                                           TiltCase{0.0f, -5.0f, 0.0f}));

// -370 gains 360 and 365 loses 360 before clamping. 200 lies within one turn, so it is not read as
// -160 and ends at the upper limit.
TEST(ClampAngleTest, WrapsOnceThenClamps) {
    using Vert = game::My_Cam_Vert_Movement;
    EXPECT_FLOAT_EQ(Vert::ClampAngle(-370.0f, -30.0f, 30.0f), -10.0f);
    EXPECT_FLOAT_EQ(Vert::ClampAngle(365.0f, -30.0f, 30.0f), 5.0f);
    EXPECT_FLOAT_EQ(Vert::ClampAngle(200.0f, -30.0f, 30.0f), 30.0f);
    EXPECT_FLOAT_EQ(Vert::ClampAngle(-20.0f, 1.0f, 30.0f), 1.0f);
}

TEST_F(DragDetailTest, DragAreaEventsRaiseAndClearTheSetsFlag) {
    engine::SceneObject& area = make("dragArea");
    engine::DragArea& events = area.add<engine::DragArea>();
    game::My_Drag1& drag = area.add<game::My_Drag1>();
    EXPECT_EQ(game::My_Drag1::instance, &drag);
    ASSERT_TRUE(events.drag({3.0f, 0.0f}));
    EXPECT_TRUE(game::My_Drag1::isdrag);
    EXPECT_FALSE(game::My_Drag::isdrag);
    events.endDrag();
    EXPECT_FALSE(game::My_Drag1::isdrag);

    area.destroy(drag);
    frames(1);
    events.drag({1.0f, 0.0f});
    // endDrag() already cleared the flag, so only a listener left behind by the destroyed
    // component could raise it again.
    EXPECT_FALSE(game::My_Drag1::isdrag) << "a removed flag component hears nothing";
}

}  // namespace
}  // namespace cameras_test
