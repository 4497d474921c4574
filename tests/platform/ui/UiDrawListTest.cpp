// What the UI draw list holds: images cropped by their fill, button looks, texts, caret and
// scroll clipping, in the order the hit test uses.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiDrawList.h"
#include "platform/ui/UiEvents.h"

namespace {

using Kind = engine::UiDrawItem::Kind;

// Lays out small canvases through the fixture, runs a frame, and checks the flat list of quads and
// texts that buildUiDrawList makes from the runtime. The tests read position in the list as
// drawing order: what comes later lies on top. Each call to draw builds the list afresh, so a test
// can change a component or send a pointer event and read the effect at once, without another
// frame. The two parameterised suites reuse the same helpers for fill amounts and button looks.
class UiDrawListTest : public ui_test::UiFixture {
protected:
    std::vector<engine::UiDrawItem> draw() { return engine::buildUiDrawList(*runtime); }
    // The quads drawn in exactly this colour.
    std::vector<engine::UiDrawItem> quadsOf(glm::vec4 color) {
        std::vector<engine::UiDrawItem> found;
        for (const auto& item : draw()) {
            // The match is exact on all four channels, so a quad that was tinted or faded on its
            // way into the list is not found.
            if (item.kind == Kind::Quad && item.color == color) found.push_back(item);
        }
        return found;
    }
    std::vector<std::string> texts() {
        // List order is kept, so comparing the whole vector also checks which text is drawn over
        // which.
        std::vector<std::string> found;
        for (const auto& item : draw()) {
            if (item.kind == Kind::Text) found.push_back(item.text);
        }
        return found;
    }
};

// One row of the fill table. On the 800 px bar a fill of 0.25 gives 800 * 0.25 = 200 px. With
// quads at 0 the last two fields are not read.
struct FillCase {
    float fill;
    int quads;
    float width;  // of the drawn quad, canvas pixels
    float uvWidth;
};

class FillAmountTest : public UiDrawListTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(FillAmountTest, CropsTheRectAndThePictureFromTheLeft) {
    const FillCase& c = GetParam();
    engine::SceneObject& canvas = makeCanvas("loading");
    auto& bar = box("fill", canvas, 200, 100, 800, 40).add<engine::Image>();
    bar.sprite = "bar";
    bar.setFillAmount(c.fill);
    frames(1);

    const auto items = draw();
    // This must be an ASSERT, because the checks below index items[0]; the early return covers the
    // row that expects an empty list.
    ASSERT_EQ(static_cast<int>(items.size()), c.quads);
    if (c.quads == 0) return;
    EXPECT_EQ(items[0].sprite, "bar");
    EXPECT_FLOAT_EQ(items[0].rect.x, 200.0f);
    EXPECT_FLOAT_EQ(items[0].rect.y, 100.0f);
    EXPECT_FLOAT_EQ(items[0].rect.width, c.width);
    EXPECT_FLOAT_EQ(items[0].rect.height, 40.0f);
    EXPECT_FLOAT_EQ(items[0].uv.x, 0.0f);
    // The picture is cropped by the same share as the rect. With 200 of 800 px drawn, a uv width
    // still at 1 would squeeze the whole picture into a quarter of the bar.
    EXPECT_FLOAT_EQ(items[0].uv.width, c.uvWidth);
    EXPECT_FLOAT_EQ(items[0].uv.height, 1.0f);
}

// Covers both ends and a value between them. At fill 0 the list must hold no item at all, rather
// than a quad of zero width.
INSTANTIATE_TEST_SUITE_P(Fills, FillAmountTest,
                         ::testing::Values(FillCase{0.0f, 0, 0, 0}, FillCase{0.25f, 1, 200, 0.25f},
                                           FillCase{1.0f, 1, 800, 1.0f}));

TEST_F(UiDrawListTest, HiddenDisabledAndTransparentThingsAreNotDrawn) {
    const glm::vec4 red{1, 0, 0, 1};
    engine::SceneObject& canvas = makeCanvas("canvas");
    engine::SceneObject& shown = box("shown", canvas, 0, 0, 10, 10);
    shown.add<engine::Image>().color = red;
    engine::SceneObject& panel = box("panel", canvas, 0, 0, 500, 500);
    box("inPanel", panel, 0, 0, 10, 10).add<engine::Image>().color = red;
    box("off", canvas, 0, 0, 10, 10).add<engine::Image>().color = red;
    box("clear", canvas, 0, 0, 10, 10).add<engine::Image>().color = {1, 0, 0, 0};
    auto& label = box("label", canvas, 0, 0, 10, 10).add<engine::Text>();
    label.text = "hidden";
    engine::SceneObject& other = makeCanvas("closedCanvas");
    box("inClosedCanvas", other, 0, 0, 10, 10).add<engine::Image>().color = red;
    // The frame runs while everything is still switched on. What is turned off afterwards must
    // vanish from the very next list.
    frames(1);
    panel.setActive(false);
    // Index 2 is "off": the canvas's direct children are shown, panel, off, clear and label, and
    // inPanel belongs to panel. Adding a box before "off" would shift the index.
    canvas.transform().children()[2]->get<engine::Image>()->setEnabled(false);
    label.setEnabled(false);
    other.get<engine::Canvas>()->setEnabled(false);

    const auto items = draw();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].color, red);

    panel.setActive(true);
    // The two are "shown" and "inPanel", whose own state was not touched while its parent was
    // hidden. The disabled image and the one on the disabled canvas stay out.
    EXPECT_EQ(quadsOf(red).size(), 2u);
}

TEST_F(UiDrawListTest, FollowsTheHitTestOrderAcrossCanvases) {
    // The popup is created first but has the higher order number, so its text coming last shows
    // that canvases are sorted by number and not by creation.
    engine::SceneObject& popup = makeCanvas("popup", 5);
    engine::SceneObject& hud = makeCanvas("hud", 0);
    auto text = [&](engine::SceneObject& parent, const char* words) {
        box(words, parent, 0, 0, 100, 50).add<engine::Text>().text = words;
    };
    text(popup, "popup");
    text(hud, "speed");
    engine::SceneObject& panel = box("panel", hud, 0, 0, 500, 500);
    text(panel, "child");
    text(hud, "later sibling");
    frames(1);
    // Inside one canvas the walk goes depth first: the panel's child comes before the sibling
    // added after the panel.
    EXPECT_EQ(texts(), (std::vector<std::string>{"speed", "child", "later sibling", "popup"}));
}

TEST_F(UiDrawListTest, TextsKeepTheirSizeColourAlignmentAndRect) {
    engine::SceneObject& canvas = makeCanvas("canvas");
    auto& cash = box("cash", canvas, 100, 900, 400, 80).add<engine::Text>();
    cash.text = "$ 12,500";
    cash.fontSize = 48;
    cash.color = {1, 0.8f, 0, 1};
    cash.alignment = engine::TextAlignment::MiddleRight;
    frames(1);

    const auto items = draw();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].kind, Kind::Text);
    EXPECT_EQ(items[0].text, "$ 12,500");
    EXPECT_EQ(items[0].fontSize, 48);
    EXPECT_EQ(items[0].color, glm::vec4(1, 0.8f, 0, 1));
    EXPECT_EQ(items[0].alignment, engine::TextAlignment::MiddleRight);
    // The item carries the whole box along with the alignment, so placing the words inside the
    // rect is left to whoever draws the list.
    EXPECT_EQ(items[0].rect, (engine::Rect{100, 900, 400, 80}));
}

// Weighted brightness, with alpha left out. The weights add up to 1: the blue case gives 0.06 +
// 0.236 + 0.11 = 0.406, dark glass about 0.098.
float luminance(glm::vec4 c) {
    return glm::dot(glm::vec3(c), glm::vec3(0.3f, 0.59f, 0.11f));
}

struct LookCase {
    // Becomes the suffix of the test's name, so it must be unique and hold just letters, digits or
    // underscores.
    const char* name;
    glm::vec4 color;
    bool pressLightens;  // a dark button lights up when held, a light one darkens
};

class ButtonLookTest : public UiDrawListTest, public ::testing::WithParamInterface<LookCase> {
protected:
    // The button's face: the last quad drawn; a see-through shadow lies under it.
    engine::UiDrawItem face() {
        std::vector<engine::UiDrawItem> quads;
        for (const auto& item : draw()) {
            if (item.kind == Kind::Quad) quads.push_back(item);
        }
        // EXPECT plus an early return is used because gtest's ASSERT macros need a void function.
        // Without the return, front and back would be called on a list that may be empty.
        EXPECT_EQ(quads.size(), 2u);
        if (quads.size() != 2u) return {};
        // The shadow is told from the face by its lower alpha, which confirms that the last quad
        // really is the face.
        EXPECT_LT(quads.front().color.a, quads.back().color.a);
        EXPECT_GT(quads.back().cornerRadius, 0.0f);
        return quads.back();
    }
};

TEST_P(ButtonLookTest, PressedWhileHeldOverItAndGreyWhenNotInteractable) {
    const glm::vec4 colour = GetParam().color;
    engine::SceneObject& canvas = makeCanvas("canvas");
    engine::SceneObject& o = box("play", canvas, 100, 100, 300, 100);
    o.add<engine::Image>().color = colour;
    auto& button = o.add<engine::Button>();
    auto& label = box("label", o, 0, 0, 300, 100).add<engine::Text>();
    label.text = "PLAY";
    label.color = {1, 1, 1, 1};
    frames(1);
    EXPECT_EQ(face().color, colour);

    auto& events = engine::UiEvents::of(*runtime);
    // The button spans x 100 to 400 and y 100 to 200, so this point is inside. The up is held back
    // so the pressed look can be read.
    events.pointerDown(0, {200, 150});
    const glm::vec4 pressed = face().color;
    EXPECT_FLOAT_EQ(pressed.a, colour.a);
    if (GetParam().pressLightens) {
        EXPECT_GT(luminance(pressed), luminance(colour) + 0.05f);
    } else {
        EXPECT_LT(luminance(pressed), luminance(colour) - 0.05f);
    }
    events.pointerMove(0, {900, 150});  // slid off: no longer looks pressed
    EXPECT_EQ(face().color, colour);
    // Ends the press before the greyed look is tested, so the two states do not mix.
    events.pointerUp(0, {900, 150});

    button.interactable = false;
    const glm::vec4 grey = face().color;
    EXPECT_LT(grey.a, colour.a);
    // Drained of colour: the channels lie much closer together than before.
    const auto spread = [](glm::vec4 c) {
        return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b});
    };
    // Blue has a spread of 1.0 - 0.2 = 0.8, so the grey must stay under about 0.4. The small extra
    // term leaves room for rounding.
    EXPECT_LT(spread(grey), spread(colour) * 0.5f + 1e-4f);
    EXPECT_LT(draw().back().color.a, 1.0f);  // the label greys with it
}

INSTANTIATE_TEST_SUITE_P(Colours, ButtonLookTest,
                         ::testing::Values(LookCase{"blue", {0.2f, 0.4f, 1.0f, 1.0f}, false},
                                           LookCase{
                                               "darkGlass", {0.08f, 0.1f, 0.14f, 0.55f}, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiDrawListTest, PicturesOfAnObjectDrawInOrderAndUnderItsText) {
    engine::SceneObject& canvas = makeCanvas("canvas");
    engine::SceneObject& o = box("avatar", canvas, 0, 0, 170, 170);
    // The text is added before both images and still has to come out last, while the images keep
    // the order they were added in.
    auto& label = o.add<engine::Text>();
    label.text = "3";
    o.add<engine::Image>().color = {0.3f, 0.3f, 0.3f, 1};
    auto& picture = o.add<engine::Image>();
    picture.sprite = "avatar3";
    picture.cornerRadius = 500.0f;  // more than half the side: a circle
    frames(1);

    const auto items = draw();
    ASSERT_EQ(items.size(), 3u);
    EXPECT_TRUE(items[0].sprite.empty());
    EXPECT_EQ(items[1].sprite, "avatar3");
    // The radius is limited to half the side: 170 / 2 = 85, not the 500 that was set.
    EXPECT_FLOAT_EQ(items[1].cornerRadius, 85.0f);
    EXPECT_EQ(items[2].kind, Kind::Text);
}

TEST_F(UiDrawListTest, ScrollContentIsClippedToItsView) {
    engine::SceneObject& canvas = makeCanvas("canvas");
    engine::SceneObject& view = box("list", canvas, 100, 100, 600, 200);
    view.add<engine::ScrollRect>().content = &box("content", view, 0, 0, 1800, 200);
    auto& item =
        box("car", *view.get<engine::ScrollRect>()->content, 700, 0, 200, 200).add<engine::Image>();
    item.color = {0, 1, 0, 1};
    // Added after the content, yet expected first in the list: an object's own picture is drawn
    // before its children.
    view.add<engine::Image>().color = {0, 0, 0, 0.5f};
    frames(1);

    const auto items = draw();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_FALSE(items[0].clip.has_value());  // the view's own backdrop
    ASSERT_TRUE(items[1].clip.has_value());
    EXPECT_EQ(*items[1].clip, (engine::Rect{100, 100, 600, 200}));
    // 100 + 700 = 800, while the view ends at x 700. The item stays in the list at its true place
    // and relies on its clip.
    EXPECT_FLOAT_EQ(items[1].rect.x, 800.0f);  // outside the view: the clip hides it
}

TEST_F(UiDrawListTest, AFocusedFieldShowsABlinkingCaretAfterItsText) {
    engine::SceneObject& canvas = makeCanvas("canvas");
    auto& field = box("nameInput", canvas, 100, 100, 600, 90).add<engine::InputField>();
    field.setText("Kai");
    // The profile keeps a text inside the field that mirrors the name: drawn once, not twice.
    box("Name", field.object(), 0, 0, 600, 90).add<engine::Text>().text = "Kai";
    frames(1);
    EXPECT_EQ(texts(), std::vector<std::string>{"Kai"});

    engine::UiEvents::of(*runtime).pointerDown(0, {300, 140});
    engine::UiEvents::of(*runtime).pointerUp(0, {300, 140});
    EXPECT_EQ(texts(), std::vector<std::string>{"Kai|"});  // visible as soon as focus begins
    // The caret is gone at 0.6 s and back at 1.1 s after focus, so both waits count from the press
    // and changing one shifts the other.
    runFor(0.6);
    EXPECT_EQ(texts(), std::vector<std::string>{"Kai"});
    runFor(0.5);
    EXPECT_EQ(texts(), std::vector<std::string>{"Kai|"});

    engine::UiEvents::of(*runtime).submit();
    // Submitting ends the focus, and the caret goes at once although it was in its visible phase.
    EXPECT_EQ(texts(), std::vector<std::string>{"Kai"});
}

TEST_F(UiDrawListTest, ASliderDrawsTrackFillAndHandleAtItsValue) {
    engine::SceneObject& canvas = makeCanvas("canvas");
    auto& slider = box("volume", canvas, 100, 100, 400, 40).add<engine::Slider>();
    slider.setValue(0.75f);
    frames(1);
    const auto items = draw();
    ASSERT_EQ(items.size(), 3u);
    EXPECT_FLOAT_EQ(items[0].rect.width, 400.0f);             // track
    // 0.75 of the 400 px track is 300 px; the handle's centre sits where this fill ends, at x 400.
    EXPECT_FLOAT_EQ(items[1].rect.width, 300.0f);             // fill to the value
    EXPECT_FLOAT_EQ(items[2].rect.center().x, 100.0f + 300);  // handle on the value
}

}  // namespace
