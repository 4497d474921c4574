// Finding buttons, text inputs and drag areas by name or binding, and by a point on the canvas.
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "platform/ui/Button.h"
#include "platform/ui/DragArea.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/UiQuery.h"

namespace {

using UiTest = ui_test::UiFixture;

// Runs lookups of UI elements, by name or binding and by canvas point, against objects built in a
// live scene. Each test creates its elements, runs a frame, then compares what a query returns
// with the element made earlier. The name lookups use objects without a rect, while the point
// lookups lay boxes out on canvases, so that overlap, sort order and blocking decide the answer.
// Where an object is switched active or inactive, the tests run a frame before asking again; flags
// such as `interactable` and `raycastTarget` are expected to count at once.
class FindButtonTest : public ui_test::UiFixture {
protected:
    // Puts the button in the fixture's scene unless `in` names another one, which is how a test
    // places a button among the survivors.
    engine::Button& button(const char* name, const char* binding, engine::Scene* in = nullptr) {
        engine::SceneObject& o = (in ? *in : scene()).create(name);
        auto& b = o.add<engine::Button>();
        b.binding = binding;
        return b;
    }
};

TEST_F(FindButtonTest, MatchesTheBindingOrTheObjectName) {
    engine::Button& pause = button("pause", "allGamePlayButtonsClicks(\"pausebtn\")");
    engine::Button& play = button("playbtn", "playGame()");
    frames(1);
    EXPECT_EQ(engine::findButton(*runtime, "allGamePlayButtonsClicks(\"pausebtn\")"), &pause);
    EXPECT_EQ(engine::findButton(*runtime, "playbtn"), &play);
    EXPECT_EQ(engine::findButton(*runtime, "playGame()"), &play);
    // "pausebtn" occurs inside the first button's binding, but that object is named "pause", so a
    // match on part of a binding would return a button here.
    EXPECT_EQ(engine::findButton(*runtime, "pausebtn"), nullptr);
}

TEST_F(FindButtonTest, SkipsButtonsThatCannotBeTapped) {
    const char* bind = "select_level(4)";
    engine::Button& hidden = button("hidden", bind);
    engine::SceneObject& closedPanel = scene().create("closed");
    // This object stays active itself and is hidden through its parent alone, so the lookup has to
    // respect the state of ancestors too.
    engine::SceneObject& inClosed = scene().create("inClosed", &closedPanel);
    inClosed.add<engine::Button>().binding = bind;
    engine::Button& greyed = button("greyed", bind);
    engine::Button& off = button("off", bind);
    // Created last, so a lookup that stopped at the first matching binding would return one of the
    // unusable buttons instead.
    engine::Button& usable = button("usable", bind);
    hidden.object().setActive(false);
    closedPanel.setActive(false);
    greyed.interactable = false;
    off.setEnabled(false);
    frames(1);

    EXPECT_EQ(engine::findButton(*runtime, bind), &usable);
    // With the last usable button greyed out, the answer has to be null rather than a fallback to
    // an unusable match.
    usable.interactable = false;
    EXPECT_EQ(engine::findButton(*runtime, bind), nullptr);
}

TEST_F(FindButtonTest, LooksInTheActiveSceneFirstThenAmongTheSurvivors) {
    // The button lives in the persistent scene and nothing else has its name yet, so the first
    // query must reach beyond the active scene.
    engine::Button& survivor = button("consent.accept", "accept()", &runtime->persistentScene());
    frames(1);
    EXPECT_EQ(engine::findButton(*runtime, "consent.accept"), &survivor);

    // Now both scenes hold a usable button of the same name, and the one in the active scene has
    // to win.
    engine::Button& local = button("consent.accept", "accept()");
    frames(1);
    EXPECT_EQ(engine::findButton(*runtime, "consent.accept"), &local);
}

TEST_F(UiTest, FindsShownInputFieldsAndDragAreasByName) {
    auto& field = scene().create("field").add<engine::InputField>();
    // Shares the name "drag" with the shown one and is created first, so the lookup must pass over
    // a hidden match and keep searching.
    engine::SceneObject& hiddenDrag = scene().create("drag");
    hiddenDrag.add<engine::DragArea>();
    hiddenDrag.setActive(false);
    auto& drag = scene().create("drag").add<engine::DragArea>();
    frames(1);

    EXPECT_EQ(engine::findInputField(*runtime, "field"), &field);
    // Objects named "drag" exist but carry no input field: the name has to match together with the
    // component type.
    EXPECT_EQ(engine::findInputField(*runtime, "drag"), nullptr);
    EXPECT_EQ(engine::findDragArea(*runtime, "drag"), &drag);
    // Switching off the component alone, with its object still active, is enough to hide it, and
    // no frame is needed for that.
    drag.setEnabled(false);
    EXPECT_EQ(engine::findDragArea(*runtime, "drag"), nullptr);
}

class HitTest : public ui_test::UiFixture {
protected:
    // `x` and `y` give the bottom-left corner inside the parent, so a nested button's place on the
    // canvas is the sum of both offsets.
    engine::Button& buttonBox(const char* name, engine::SceneObject& parent, float x, float y,
                              float w, float h) {
        return box(name, parent, x, y, w, h).add<engine::Button>();
    }
    // Takes a point in canvas coordinates and gives null where no button would receive the tap.
    engine::Button* at(float x, float y) { return engine::buttonAt(*runtime, {x, y}); }
};

TEST_F(HitTest, LaterSiblingsAndChildrenAreOnTop) {
    engine::SceneObject& canvas = makeCanvas("canvas");
    // This one covers x 100..300 and the next x 250..450, both at y 100..200, so x = 275 lies in
    // the overlap and x = 500 is past both.
    engine::Button& under = buttonBox("under", canvas, 100, 100, 200, 100);
    engine::Button& over = buttonBox("over", canvas, 250, 100, 200, 100);
    // Offset 10 inside a parent at 100 puts it at 110..130 on both axes, so (115, 115) lies in the
    // parent and the child alike.
    engine::Button& inner = buttonBox("inner", under.object(), 10, 10, 20, 20);
    frames(1);

    EXPECT_EQ(at(150, 150), &under);
    EXPECT_EQ(at(275, 150), &over);   // both contain it; the later sibling wins
    EXPECT_EQ(at(115, 115), &inner);  // a child is drawn over its parent
    EXPECT_EQ(at(500, 150), nullptr);
}

TEST_F(HitTest, HigherSortOrderCanvasWinsWhateverTheCreationOrder) {
    // Created before the other canvas on purpose: if creation order decided, the later "hud" would
    // cover it.
    engine::SceneObject& popup = makeCanvas("popup", 10);
    engine::SceneObject& hud = makeCanvas("hud", 0);
    engine::Button& popupButton = buttonBox("ok", popup, 0, 0, 400, 400);
    buttonBox("steer", hud, 0, 0, 400, 400);
    frames(1);
    EXPECT_EQ(at(200, 200), &popupButton);

    popup.setActive(false);
    frames(1);
    // Stops the test here on null, because the next line dereferences the result.
    ASSERT_NE(at(200, 200), nullptr);
    EXPECT_EQ(at(200, 200)->object().name(), "steer");
}

TEST_F(HitTest, AnchorsAndPivotsDecideTheHitArea) {
    engine::SceneObject& canvas = makeCanvas("canvas");
    // Top-right corner, inset 20 px: covers x 1780..1900, y 1000..1060.
    engine::SceneObject& o = element("pausebtn", canvas, {{1, 1}, {1, 1}, {-20, -20}, {120, 60}});
    engine::Button& pause = o.add<engine::Button>();
    // Inside a centred panel, a button anchored to the panel's bottom-centre by its bottom edge.
    engine::SceneObject& panel =
        element("panel", canvas, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {600, 400}});
    engine::SceneObject& ok = element("ok", panel, {{0.5f, 0}, {0.5f, 0}, {0, 30}, {200, 80}});
    engine::Button& okButton = ok.add<engine::Button>();
    frames(1);

    // The probes sit one unit either side of an edge, such as x = 1781 inside and 1779 outside, so
    // an error of a few units in anchor or pivot handling shows up.
    EXPECT_EQ(at(1781, 1001), &pause);
    EXPECT_EQ(at(1899, 1059), &pause);
    EXPECT_EQ(at(1779, 1030), nullptr);
    EXPECT_EQ(at(1850, 1061), nullptr);
    // The panel spans x 660..1260, y 340..740, so ok spans x 860..1060, y 370..450.
    EXPECT_EQ(at(861, 371), &okButton);
    EXPECT_EQ(at(1059, 449), &okButton);
    EXPECT_EQ(at(960, 369), nullptr);
    EXPECT_EQ(at(960, 451), nullptr);
}

TEST_F(HitTest, WhatIsDrawnOnTopBlocksTheButtonsBeneath) {
    engine::SceneObject& canvas = makeCanvas("canvas");
    engine::Button& beneath = buttonBox("beneath", canvas, 0, 0, 300, 300);
    // A later sibling that covers x and y 0..200 of the 300-wide button, leaving (220, 100)
    // uncovered as the control point.
    engine::SceneObject& backdrop = box("backdrop", canvas, 0, 0, 200, 200);
    auto& image = backdrop.add<engine::Image>();
    engine::Button& greyed = buttonBox("greyed", canvas, 250, 250, 40, 40);
    greyed.interactable = false;
    frames(1);

    EXPECT_EQ(at(100, 100), nullptr);
    EXPECT_EQ(at(260, 260), nullptr);  // a greyed-out button is still in the way
    EXPECT_EQ(at(220, 100), &beneath);
    // Clearing the flag lets taps through while the picture stays active. It is set back below, so
    // that the next check depends on the deactivation alone.
    image.raycastTarget = false;
    EXPECT_EQ(at(100, 100), &beneath);
    image.raycastTarget = true;
    backdrop.setActive(false);
    frames(1);
    EXPECT_EQ(at(100, 100), &beneath);
}

TEST_F(HitTest, APictureOnAButtonPassesTheTapToTheButton) {
    engine::SceneObject& canvas = makeCanvas("canvas");
    engine::Button& button = buttonBox("nextbtn", canvas, 0, 0, 200, 100);
    // The picture is a child of the button here, not a sibling, which is what makes the tap reach
    // the button instead of being blocked.
    box("icon", button.object(), 10, 10, 50, 50).add<engine::Image>();
    frames(1);
    EXPECT_EQ(at(20, 20), &button);
    // The topmost object at the point really is the icon, so the button result above was found by
    // way of its child.
    EXPECT_EQ(engine::uiObjectAt(*runtime, {20, 20})->name(), "icon");
}

TEST_F(HitTest, SurvivorsCanvasesAreHitToo) {
    engine::SceneObject& consent = makeCanvas("consent", 0, &runtime->persistentScene());
    engine::Button& accept = buttonBox("consent.accept", consent, 0, 0, 100, 100);
    engine::SceneObject& hud = makeCanvas("hud");
    // Covers x 500..1000 and y 0..500, clear of the button on the other canvas, so each query has
    // one possible answer.
    auto& drag = box("carDragPanel", hud, 500, 0, 500, 500).add<engine::DragArea>();
    frames(1);
    EXPECT_EQ(at(50, 50), &accept);
    EXPECT_EQ(engine::dragAreaAt(*runtime, {600, 100}), &drag);
    // This point hits the accept button, and a button must not be reported as a drag area.
    EXPECT_EQ(engine::dragAreaAt(*runtime, {50, 50}), nullptr);
}

}  // namespace
