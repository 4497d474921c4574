// Where elements land on the reference canvas: anchors, pivots, offsets and nesting.
#include <gtest/gtest.h>
#include <ostream>

#include "UiTestSupport.h"

namespace {

using UiRectTest = ui_test::UiFixture;

using engine::Rect;
using ui_test::Placement;

// Checks the rectangles that elements get on the canvas from their anchors, pivots, offsets and
// parents. A parameterised test places one element straight on a canvas for each case, and the
// other tests nest elements or move a parent. Results go through this field-by-field comparison,
// whose checks do not stop the test, so one failure shows each wrong field. Expected numbers
// assume a canvas of 1920 x 1080 with y pointing up.
void expectRect(const Rect& actual, const Rect& expected) {
    EXPECT_FLOAT_EQ(actual.x, expected.x);
    EXPECT_FLOAT_EQ(actual.y, expected.y);
    EXPECT_FLOAT_EQ(actual.width, expected.width);
    EXPECT_FLOAT_EQ(actual.height, expected.height);
}

// One row of the table: a placement, listed as anchor, pivot, position and size, and the canvas
// rectangle it must produce.
struct PlacementCase {
    const char* label;
    Placement at;
    Rect expected;
    // GoogleTest finds this by argument lookup and prints the label in its output instead of the
    // raw bytes of the struct.
    friend void PrintTo(const PlacementCase& c, std::ostream* os) { *os << c.label; }
};

class UiRectPlacementTest : public ui_test::UiFixture,
                            public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(UiRectPlacementTest, LandsWhereAnchorPivotAndOffsetPutIt) {
    engine::SceneObject& canvas = makeCanvas("canvas");
    engine::SceneObject& e = element("e", canvas, GetParam().at);
    frames(1);
    expectRect(e.get<engine::UiRect>()->rectOnCanvas(), GetParam().expected);
}

// The corner is anchor times parent size, plus position, minus pivot times own size. For
// "anchorAndPivotDiffer", x is 0.25 * 1920 + 5 - 1 * 40 = 445 and y is 0.75 * 1080 - 5 - 0 * 20 =
// 805.
INSTANTIATE_TEST_SUITE_P(
    OnTheCanvas, UiRectPlacementTest,
    ::testing::Values(
        PlacementCase{
            "centred", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}}, {860, 490, 200, 100}},
        PlacementCase{"bottomLeft", {{0, 0}, {0, 0}, {10, 20}, {100, 50}}, {10, 20, 100, 50}},
        PlacementCase{
            "topRightInset", {{1, 1}, {1, 1}, {-10, -10}, {100, 50}}, {1810, 1020, 100, 50}},
        // Hanging from the top edge by its bottom: +y is up, so a negative offset goes down.
        PlacementCase{"topEdgePivotBottom",
                      {{0.5f, 1}, {0.5f, 0}, {0, -200}, {300, 100}},
                      {810, 880, 300, 100}},
        PlacementCase{"anchorAndPivotDiffer",
                      {{0.25f, 0.75f}, {1, 0}, {5, -5}, {40, 20}},
                      {445, 805, 40, 20}}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(UiRectTest, NestedRectsPlaceInTheirParentAndPlainObjectsPassTheRectThrough) {
    engine::SceneObject& canvas = makeCanvas("canvas");
    engine::SceneObject& panel = box("panel", canvas, 100, 100, 400, 300);
    // The panel's top-right corner is at (500, 400), and a pivot of (1, 1) hangs the 50 x 50 box
    // inward from it, to (450, 350).
    engine::SceneObject& corner = element("corner", panel, {{1, 1}, {1, 1}, {0, 0}, {50, 50}});
    engine::SceneObject& row = scene().create("row", &panel);  // no UiRect: panel's rect
    // Its parent has no rect, so the offset counts from the panel: 100 + 10 gives x = 110.
    engine::SceneObject& cell = box("cell", row, 10, 0, 20, 20);
    // The corner's centre is (475, 375); taking off half of 10 gives (470, 370).
    engine::SceneObject& deep =
        element("deep", corner, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, 10}});
    frames(1);

    expectRect(engine::rectOnCanvas(panel), {100, 100, 400, 300});
    expectRect(engine::rectOnCanvas(corner), {450, 350, 50, 50});
    expectRect(engine::rectOnCanvas(row), {100, 100, 400, 300});
    expectRect(engine::rectOnCanvas(cell), {110, 100, 20, 20});
    expectRect(engine::rectOnCanvas(deep), {470, 370, 10, 10});
    // The canvas is found through several levels of parents, not just the direct one.
    EXPECT_EQ(engine::canvasOf(deep), canvas.get<engine::Canvas>());
}

TEST_F(UiRectTest, MovingAParentMovesItsChildren) {
    engine::SceneObject& canvas = makeCanvas("canvas");
    engine::SceneObject& panel = box("panel", canvas, 0, 0, 400, 300);
    engine::SceneObject& child = box("child", panel, 10, 10, 20, 20);
    // No frame runs between this change and the check, so the child's rect must be worked out from
    // current positions when asked for: 500 + 10 and 200 + 10.
    panel.get<engine::UiRect>()->position = {500, 200};
    expectRect(engine::rectOnCanvas(child), {510, 210, 20, 20});
}

}  // namespace
