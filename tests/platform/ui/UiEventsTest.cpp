// Pointer and text events reaching buttons, hold buttons, drag areas, sliders, text inputs and
// scroll views the way a player's mouse and fingers would.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "cameras/My_Drag.h"
#include "platform/ui/Button.h"
#include "platform/ui/DragArea.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiEvents.h"

namespace {

// Sends pointer, wheel and text calls straight to the runtime's UiEvents and checks the callbacks
// and component states that follow. Each test lays out its boxes and runs one frame before the
// first event; after that no frame runs, so effects must show immediately. A press is a down, any
// moves, and an up under the same pointer id, and the component it began on keeps it until it
// ends. The fixtures collect callbacks in vectors, which checks their number and order together.
// The mouse uses id 0, while the touch tests use 1 and 2.
constexpr int kMouse = 0;

class UiEventsTest : public ui_test::UiFixture {
protected:
    engine::UiEvents& events() { return engine::UiEvents::of(*runtime); }
    // Down and up at the same point with no move between, so a tap cannot turn into a drag.
    void tap(glm::vec2 at, int pointer = kMouse) {
        events().pointerDown(pointer, at);
        events().pointerUp(pointer, at);
    }
    // A button that records `tag` each time it is clicked.
    engine::Button& recordingButton(const std::string& name, engine::SceneObject& parent,
                                    glm::vec4 box, std::string tag) {
        // The parameter named box hides the fixture's method, hence this->box. Its four numbers
        // are x, y, width and height, with x and y relative to the parent.
        auto& button = this->box(name, parent, box.x, box.y, box.z, box.w).add<engine::Button>();
        button.onClick = [this, tag = std::move(tag)] { clicks.push_back(tag); };
        return button;
    }
    // Shared by all recording buttons and not cleared within a test, so an expected list covers
    // everything clicked since the test began.
    std::vector<std::string> clicks;
};

TEST_F(UiEventsTest, AClickInsideRunsThatButtonsHandlerOnce) {
    engine::SceneObject& canvas = makeCanvas("canvas");
    // A level grid: each button's handler gets its own number.
    for (int level = 1; level <= 3; ++level) {
        // Level n starts at x = 100 + 200 * n, so at 300, 500 and 700. A width of 180 leaves a 20
        // px gap between neighbours.
        recordingButton("level" + std::to_string(level), canvas,
                        {100.0f + 200.0f * static_cast<float>(level), 500, 180, 180},
                        "select_level(" + std::to_string(level) + ")");
    }
    frames(1);

    tap({700, 590});  // level 3 spans x 700..880
    // Level 1 covers x 300 to 480 and y 500 to 680, so this point hits it near its upper edge.
    tap({390, 510});
    tap({290, 590});  // just left of level 1, which starts at x 300
    EXPECT_EQ(clicks, (std::vector<std::string>{"select_level(3)", "select_level(1)"}));
}

TEST_F(UiEventsTest, NoClickUnlessTheUpLandsOnTheButtonItWentDownOn) {
    engine::SceneObject& canvas = makeCanvas("canvas");
    recordingButton("play", canvas, {0, 0, 200, 100}, "play");
    recordingButton("quit", canvas, {300, 0, 200, 100}, "quit");
    frames(1);

    struct Case {
        const char* what;
        glm::vec2 down;
        std::vector<glm::vec2> moves;
        glm::vec2 up;
    };
    const Case cases[] = {
        {"up outside", {50, 50}, {}, {250, 50}},
        {"up on another button", {50, 50}, {{350, 50}}, {350, 50}},
        {"down outside, up inside", {250, 50}, {{100, 50}}, {100, 50}},
    };
    for (const Case& c : cases) {
        // Names the running case in a failure message. That matters because clicks is shared, so a
        // stray click in one case also fails the cases after it.
        SCOPED_TRACE(c.what);
        events().pointerDown(kMouse, c.down);
        for (glm::vec2 m : c.moves)
            events().pointerMove(kMouse, m);
        events().pointerUp(kMouse, c.up);
        EXPECT_TRUE(clicks.empty());
    }
    // Sliding off and back on still clicks, as a mouse button does.
    events().pointerDown(kMouse, {50, 50});
    // Leaving the button does not give up the press. Where the up lands decides whether it counts
    // as a click.
    events().pointerMove(kMouse, {250, 50});
    events().pointerMove(kMouse, {60, 50});
    events().pointerUp(kMouse, {60, 50});
    EXPECT_EQ(clicks, std::vector<std::string>{"play"});
}

TEST_F(UiEventsTest, HiddenDisabledGreyedOrCoveredButtonsDoNothing) {
    engine::SceneObject& canvas = makeCanvas("canvas");
    engine::Button& hidden = recordingButton("hidden", canvas, {0, 0, 100, 100}, "hidden");
    engine::Button& off = recordingButton("off", canvas, {200, 0, 100, 100}, "off");
    engine::Button& greyed = recordingButton("greyed", canvas, {400, 0, 100, 100}, "greyed");
    recordingButton("covered", canvas, {600, 0, 100, 100}, "covered");
    // The button inside sits at 0,0 of this box, so on the canvas it starts at x 800 and the last
    // tap, at x 850, would hit it.
    engine::SceneObject& closed = box("closed", canvas, 800, 0, 200, 200);
    recordingButton("inClosed", closed, {0, 0, 100, 100}, "inClosed");
    // A popup backdrop drawn over "covered".
    box("backdrop", canvas, 550, 0, 200, 200).add<engine::Image>();
    hidden.object().setActive(false);
    off.setEnabled(false);
    greyed.interactable = false;
    closed.setActive(false);
    frames(1);

    // The taps aim at hidden, off, greyed, covered and inClosed in turn. The backdrop spans x 550
    // to 750 and has no handler, but it still catches the tap meant for "covered".
    for (glm::vec2 at : {glm::vec2{50, 50}, glm::vec2{250, 50}, glm::vec2{450, 50},
                         glm::vec2{650, 50}, glm::vec2{850, 50}})
        tap(at);
    EXPECT_TRUE(clicks.empty());

    // The same point now clicks, which shows that the earlier silence came from the flag and not
    // from a missed position.
    greyed.interactable = true;
    tap({450, 50});
    EXPECT_EQ(clicks, std::vector<std::string>{"greyed"});
}

TEST_F(UiEventsTest, TwoFingersHoldTwoButtonsIndependently) {
    engine::SceneObject& canvas = makeCanvas("controls");
    std::vector<std::string> log;
    auto hold = [&](const char* name, float x) -> engine::Button& {
        auto& b = box(name, canvas, x, 0, 200, 200).add<engine::Button>();
        b.onClick = [&log, name] { log.push_back(std::string(name) + " down"); };
        // Having an onRelease handler makes this a hold button: its onClick runs on the down, as
        // the first log check shows. Buttons with just an onClick wait for the up.
        b.onRelease = [&log, name] { log.push_back(std::string(name) + " up"); };
        return b;
    };
    engine::Button& gas = hold("gas", 1700);
    engine::Button& left = hold("left", 0);
    frames(1);

    events().pointerDown(1, {1800, 100});  // gas pressed and held
    EXPECT_EQ(log, std::vector<std::string>{"gas down"});
    events().pointerDown(2, {100, 100});  // steering while the gas stays down
    events().pointerMove(2, {400, 100});  // the steering finger slides off its button
    EXPECT_TRUE(events().pressed(gas));
    // Sliding off does not let go of a hold button. It stays pressed until its own pointer goes
    // up, wherever that happens.
    EXPECT_TRUE(events().pressed(left));
    events().pointerUp(2, {400, 100});
    EXPECT_EQ(log, (std::vector<std::string>{"gas down", "left down", "left up"}));
    // Lifting pointer 2 must release "left" alone, so presses have to be kept per pointer id.
    EXPECT_TRUE(events().pressed(gas));
    EXPECT_FALSE(events().pressed(left));
    events().pointerUp(1, {1800, 100});
    EXPECT_EQ(log.back(), "gas up");
    EXPECT_EQ(log.size(), 4u);
}

TEST_F(UiEventsTest, AHoldButtonIsLetGoWhenTheWindowLosesThePointers) {
    engine::SceneObject& canvas = makeCanvas("controls");
    auto& nitro = box("nitro", canvas, 0, 0, 200, 200).add<engine::Button>();
    int downs = 0;
    int ups = 0;
    nitro.onClick = [&] { ++downs; };
    nitro.onRelease = [&] { ++ups; };
    frames(1);

    events().pointerDown(1, {100, 100});
    // Cancelling runs onRelease for the held button. Without that, a control would stay on when
    // the up is never delivered.
    events().cancelPointers();
    events().pointerUp(1, {100, 100});  // the late up finds nothing held
    EXPECT_EQ(downs, 1);
    // One release in total: it came from the cancel, and the late up did not add a second.
    EXPECT_EQ(ups, 1);
}

TEST_F(UiEventsTest, ADragOnTheAreaRaisesTheGameFlagAndTheUpClearsIt) {
    engine::SceneObject& canvas = makeCanvas("canvas");
    engine::SceneObject& area = box("drag", canvas, 0, 0, 1920, 1080);
    area.add<engine::DragArea>();
    area.add<game::My_Drag>();
    // Added after the drag area, so it lies on top and takes presses in its corner.
    recordingButton("menu", canvas, {0, 980, 100, 100}, "menu");
    frames(1);
    // The flag is static and outlives a single test, so it is reset here to keep an earlier test
    // from deciding the first check.
    game::My_Drag::isdrag = false;

    events().pointerDown(kMouse, {900, 500});
    EXPECT_FALSE(game::My_Drag::isdrag);  // a press alone is no drag
    events().pointerMove(kMouse, {940, 500});
    EXPECT_TRUE(game::My_Drag::isdrag);
    events().pointerUp(kMouse, {940, 500});
    EXPECT_FALSE(game::My_Drag::isdrag);

    // A press on the button over the area never drags the view.
    events().pointerDown(kMouse, {50, 1030});
    // The move stays a press on the button, since the object that took the down keeps the pointer.
    // The area below hears nothing and the flag stays false.
    events().pointerMove(kMouse, {80, 1030});
    EXPECT_FALSE(game::My_Drag::isdrag);
    events().pointerUp(kMouse, {80, 1030});
}

TEST_F(UiEventsTest, DeltasAreTheMovementSinceTheLastMove) {
    engine::SceneObject& canvas = makeCanvas("canvas");
    auto& area = box("drag", canvas, 0, 0, 1000, 1000).add<engine::DragArea>();
    std::vector<glm::vec2> moves;
    area.onDrag = [&](glm::vec2 d) { moves.push_back(d); };
    frames(1);

    events().pointerDown(kMouse, {100, 100});
    events().pointerMove(kMouse, {110, 95});
    events().pointerMove(kMouse, {110, 95});   // no movement, no report
    events().pointerMove(kMouse, {1500, 95});  // off the area: the drag goes on
    events().pointerUp(kMouse, {1500, 95});
    // 110 - 100 = 10 and 95 - 100 = -5, then 1500 - 110 = 1390. Each delta counts from the
    // previous position and not from the press, so adding them up gives the full way.
    EXPECT_EQ(moves, (std::vector<glm::vec2>{{10, -5}, {1390, 0}}));
    EXPECT_FALSE(area.dragging());
}

class SliderEventsTest : public UiEventsTest {
protected:
    void SetUp() override {
        engine::SceneObject& canvas = makeCanvas("canvas");
        slider = &box("volume", canvas, 100, 100, 400, 40).add<engine::Slider>();
        slider->setRange(0, 10);
        // Attached after setRange, so anything the setup does to the value is not recorded in
        // values.
        slider->onValueChanged = [this](float v) { values.push_back(v); };
        frames(1);
    }
    engine::Slider* slider = nullptr;
    std::vector<float> values;
};

TEST_F(SliderEventsTest, PressAndDragSetTheValueFromThePointer) {
    events().pointerDown(kMouse, {200, 120});  // a quarter along
    // (200 - 100) / 400 = 0.25 of the track, and 0.25 of the range 0 to 10 is 2.5.
    EXPECT_FLOAT_EQ(slider->value(), 2.5f);
    // The pointer is also below the slider here, since y 300 is past its lower edge at 140. A held
    // slider goes on following x.
    events().pointerMove(kMouse, {700, 300});  // past the end: clamped
    EXPECT_FLOAT_EQ(slider->value(), 10.0f);
    events().pointerMove(kMouse, {0, 120});
    EXPECT_FLOAT_EQ(slider->value(), 0.0f);
    events().pointerUp(kMouse, {0, 120});
    events().pointerMove(kMouse, {300, 120});  // no longer held
    EXPECT_FLOAT_EQ(slider->value(), 0.0f);
    // Three changes, three reports: neither the up nor the move after it adds one.
    EXPECT_EQ(values, (std::vector<float>{2.5f, 10.0f, 0.0f}));
}

TEST_F(SliderEventsTest, AGreyedSliderKeepsItsValue) {
    slider->interactable = false;
    events().pointerDown(kMouse, {300, 120});
    events().pointerUp(kMouse, {300, 120});
    // On an interactable slider this press would set (300 - 100) / 400 * 10 = 5 and report it.
    EXPECT_TRUE(values.empty());
}

class InputFieldEventsTest : public UiEventsTest {
protected:
    void SetUp() override {
        engine::SceneObject& canvas = makeCanvas("canvas");
        field = &box("nameInput", canvas, 100, 500, 600, 90).add<engine::InputField>();
        field->setCharacterLimit(25);
        // Collects the text handed over at each end of an edit, so a doubled or missing report
        // shows up in the list.
        field->onEndEdit = [this](const std::string& t) { ended.push_back(t); };
        frames(1);
    }
    engine::InputField* field = nullptr;
    std::vector<std::string> ended;
};

TEST_F(InputFieldEventsTest, TypingNeedsFocusAndStopsAtTheLimit) {
    // No field has the focus yet, so the text is dropped and not kept for the field that gets it
    // later.
    events().textInput("ignored");
    EXPECT_FALSE(events().wantsText());
    EXPECT_EQ(field->text(), "");

    tap({300, 540});
    EXPECT_TRUE(events().wantsText());
    // Four characters but five bytes in UTF-8, as ë takes two. The limit of 25 counts characters,
    // which leaves room for 21 more.
    events().textInput("Zoë ");
    for (int i = 0; i < 30; ++i)
        events().textInput("é");
    // 4 + 21 characters; the last 9 are dropped whole, never half a character.
    EXPECT_EQ(
        field->text(), "Zoë " + [] {
            std::string s;
            for (int i = 0; i < 21; ++i)
                s += "é";
            return s;
        }());
}

TEST_F(InputFieldEventsTest, BackspaceDeletesOneCharacterNotOneByte) {
    tap({300, 540});
    events().textInput("Ana€");
    // The euro sign takes three bytes in UTF-8, and one backspace must remove them together.
    // Removing a single byte would leave broken text.
    events().backspace();
    EXPECT_EQ(field->text(), "Ana");
    events().backspace();
    events().backspace();
    events().backspace();
    // The fourth backspace on three letters: on an empty text it does nothing.
    events().backspace();  // nothing left to delete
    EXPECT_EQ(field->text(), "");
}

TEST_F(InputFieldEventsTest, SubmitOrAPressElsewhereEndsTheEditOnce) {
    tap({300, 540});
    events().textInput("Kai");
    tap({300, 540});  // a second press on the field keeps editing
    EXPECT_TRUE(ended.empty());
    events().submit();
    // The first submit already ended the edit, so this one has nothing to report.
    events().submit();
    EXPECT_EQ(ended, std::vector<std::string>{"Kai"});
    EXPECT_FALSE(events().wantsText());
    events().textInput("x");
    EXPECT_EQ(field->text(), "Kai");

    tap({300, 540});
    // Focusing the field again keeps the old text and typing goes on at its end, giving "Kai!".
    events().textInput("!");
    // A press on empty canvas takes the focus away and reports the edit. The second tap finds no
    // edit open and stays silent.
    tap({1500, 100});  // empty canvas
    tap({1500, 100});
    EXPECT_EQ(ended, (std::vector<std::string>{"Kai", "Kai!"}));
}

TEST_F(InputFieldEventsTest, AHiddenFieldLosesTheKeyboard) {
    tap({300, 540});
    field->object().setActive(false);
    // Hiding the field is enough to stop the request for text. No submit, press or frame is needed
    // in between.
    EXPECT_FALSE(events().wantsText());
    events().textInput("x");
    field->object().setActive(true);
    // Read after the field is shown again, so the "x" was dropped while it was hidden and not
    // saved up.
    EXPECT_EQ(field->text(), "");
    field->interactable = false;
    tap({300, 540});
    // A field that is not interactable does not take the focus from a tap, even though it is
    // visible again.
    EXPECT_FALSE(events().wantsText());
}

TEST_F(UiEventsTest, DraggingAScrollViewMovesItsContentWithThePointer) {
    engine::SceneObject& canvas = makeCanvas("canvas");
    engine::SceneObject& view = box("list", canvas, 0, 0, 1000, 300);
    auto& scroll = view.add<engine::ScrollRect>();
    // Sideways scrolling alone, so the 10 px the pointer drifts down during the swipe moves
    // nothing.
    scroll.vertical = false;
    engine::SceneObject& content = box("content", view, 0, 0, 3000, 300);
    scroll.content = &content;
    recordingButton("car2", content, {1000, 0, 300, 300}, "car2");
    recordingButton("car0", content, {0, 0, 300, 300}, "car0");
    frames(1);
    // Position 0 means the content's left edge lies on the view's left edge, which is the starting
    // point for the sums below.
    ASSERT_FLOAT_EQ(scroll.normalizedPosition().x, 0.0f);

    // A swipe that starts on a car scrolls and does not pick the car.
    events().pointerDown(kMouse, {500, 150});
    events().pointerMove(kMouse, {400, 150});
    // The two moves add up: 100 px and then 300 px make the 400 px swipe.
    events().pointerMove(kMouse, {100, 160});
    events().pointerUp(kMouse, {100, 160});
    EXPECT_TRUE(clicks.empty());
    // Content 2000 px wider than the view: a 400 px swipe left is a fifth of the way.
    EXPECT_NEAR(scroll.normalizedPosition().x, 0.2f, 1e-4f);
    EXPECT_NEAR(engine::rectOnCanvas(content).x, -400.0f, 1e-2f);

    // A tap inside the list still picks what is under it: car2 now spans x 600..900.
    tap({700, 150});
    EXPECT_EQ(clicks, std::vector<std::string>{"car2"});
}

TEST_F(UiEventsTest, TheWheelScrollsTheListUnderThePointer) {
    engine::SceneObject& canvas = makeCanvas("canvas");
    auto makeList = [&](const char* name, float y, bool sideways) -> engine::ScrollRect& {
        engine::SceneObject& view = box(name, canvas, 0, y, 1000, 300);
        auto& scroll = view.add<engine::ScrollRect>();
        scroll.horizontal = sideways;
        scroll.vertical = !sideways;
        // Both shapes leave 1200 px to scroll: 2200 - 1000 sideways and 1500 - 300 downwards. The
        // checks below divide by that number, so these sizes must change together with them.
        scroll.content = &box(std::string(name) + "content", view, 0, 0, sideways ? 2200 : 1000,
                              sideways ? 300 : 1500);
        return scroll;
    };
    engine::ScrollRect& strip = makeList("strip", 0, true);
    engine::ScrollRect& list = makeList("list", 500, false);
    frames(1);
    // Taken from the class and not written as a number, so the expected positions follow if the
    // step is changed.
    const float step = engine::UiEvents::kWheelStep;

    // Rolling towards the player moves a sideways strip on to the right: 2 notches of 1200 px
    // of slack.
    events().wheel({500, 150}, {0, -2});
    // The wheel turns on its y axis even for the sideways strip. Two notches of -1 move it by plus
    // two steps.
    EXPECT_NEAR(strip.normalizedPosition().x, 2 * step / 1200.0f, 1e-4f);
    // A list of 1200 px slack starts at its top; rolling towards the player goes down.
    events().wheel({500, 650}, {0, -1});
    // The vertical position is 1 at the top and falls towards 0 at the bottom, so scrolling down
    // subtracts.
    EXPECT_NEAR(list.normalizedPosition().y, 1.0f - step / 1200.0f, 1e-4f);
    events().wheel({500, 650}, {0, 5});  // back past the top: held there
    EXPECT_FLOAT_EQ(list.normalizedPosition().y, 1.0f);
    events().wheel({1500, 150}, {0, -3});  // nothing to scroll there
    // x 1500 is right of the strip, which ends at 1000, so its position is the one left by the
    // first wheel call.
    EXPECT_NEAR(strip.normalizedPosition().x, 2 * step / 1200.0f, 1e-4f);
}

TEST_F(UiEventsTest, OverUiIsTrueOnlyWhereSomethingCatchesThePointer) {
    engine::SceneObject& canvas = makeCanvas("hud");
    recordingButton("pause", canvas, {1800, 980, 100, 100}, "pause");
    // The image is visible but has raycastTarget off, so the pointer passes through it.
    box("label", canvas, 0, 0, 400, 100).add<engine::Image>().raycastTarget = false;
    frames(1);
    EXPECT_TRUE(events().overUi({1850, 1000}));
    EXPECT_FALSE(events().overUi({200, 50}));
    // Bare canvas does not count as UI; otherwise overUi would be true everywhere on the screen.
    EXPECT_FALSE(events().overUi({960, 540}));
}

}  // namespace
