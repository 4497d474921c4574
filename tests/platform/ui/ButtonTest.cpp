// A button runs its handler only when a player could tap it.
#include <ostream>
#include <stdexcept>

#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "platform/ui/Button.h"

namespace {

using UiTest = ui_test::UiFixture;

// Drives Button::click() through the states that allow or block a tap, and checks both its return
// value and how often onClick ran. In the table, one row leaves everything on and the others
// switch off a single condition, so a failure names the condition at fault. Two further tests
// cover a parent that is hidden and shown again, and a handler that throws.
struct ClickCase {
    const char* label;
    bool parentShown;
    bool shown;
    bool interactable;
    bool enabled;
    bool clicks;
    friend void PrintTo(const ClickCase& c, std::ostream* os) { *os << c.label; }
};

class ButtonClickTest : public ui_test::UiFixture,
                        public ::testing::WithParamInterface<ClickCase> {};

TEST_P(ButtonClickTest, ClicksOnlyWhenShownInteractableAndEnabled) {
    const ClickCase& c = GetParam();
    engine::SceneObject& canvas = makeCanvas("canvas");
    engine::SceneObject& panel = box("panel", canvas, 0, 0, 500, 500);
    engine::SceneObject& o = box("pausebtn", panel, 0, 0, 100, 50);
    auto& button = o.add<engine::Button>();
    int clicks = 0;
    button.onClick = [&] { ++clicks; };
    // The first frame runs with everything shown and enabled, so each row changes a button that is
    // already live.
    frames(1);

    // Hiding the panel leaves the button's own active flag alone; click() must take the ancestors
    // into account.
    panel.setActive(c.parentShown);
    o.setActive(c.shown);
    button.interactable = c.interactable;
    button.setEnabled(c.enabled);
    frames(1);

    EXPECT_EQ(button.click(), c.clicks);
    // The counter is checked as well as the result, so a refused click that still ran the handler
    // would fail here.
    EXPECT_EQ(clicks, c.clicks ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    States, ButtonClickTest,
    ::testing::Values(ClickCase{"usable", true, true, true, true, true},
                      ClickCase{"hidden", true, false, true, true, false},
                      ClickCase{"hiddenParent", false, true, true, true, false},
                      ClickCase{"notInteractable", true, true, false, true, false},
                      ClickCase{"disabled", true, true, true, false, false}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(UiTest, ShowingTheParentAgainMakesTheButtonClickable) {
    engine::SceneObject& panel = makeCanvas("panel");
    auto& button = scene().create("b", &panel).add<engine::Button>();
    int clicks = 0;
    button.onClick = [&] { ++clicks; };
    panel.setActive(false);
    frames(1);
    EXPECT_FALSE(button.click());
    panel.setActive(true);
    frames(1);
    EXPECT_TRUE(button.click());
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiTest, AThrowingHandlerIsLoggedAndTheGameGoesOn) {
    auto& button = scene().create("homebtn").add<engine::Button>();
    button.onClick = [] { throw std::runtime_error("no menu"); };
    frames(1);
    // A handler that throws still counts as a click: the exception stays inside click(), which
    // returns true and logs the object's name with the message.
    EXPECT_TRUE(button.click());
    EXPECT_TRUE(captured->contains("Button \"homebtn\" click failed: no menu"));
    frames(1);
}

}  // namespace
