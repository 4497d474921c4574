// SDL events, filled in by hand as SDL would deliver them, turned into the pointer, keys, pad
// and tilt the game reads and into UI presses. No SDL_Init: none of this needs a window.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/input/InputState.h"
#include "platform/input/PointerState.h"
#include "platform/input/SdlInput.h"
#include "platform/ui/Button.h"
#include "platform/ui/DragArea.h"
#include "platform/ui/InputField.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UiEvents.h"
#include "platform/ui/UiTestSupport.h"

namespace {

using engine::Key;
using engine::TouchPhase;

// Builds a left press or release from mouse 0 unless told otherwise. The event is zeroed first, so
// fields not set here read as 0. x and y are window pixels counted from the top-left corner, as in
// SDL; pass SDL_TOUCH_MOUSEID as `which` for the mouse copy SDL makes of a finger.
SDL_Event mouseButton(bool down, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = button;
    e.button.which = which;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event mouseMotion(int x, int y, int dx, int dy, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.xrel = dx;
    e.motion.yrel = dy;
    return e;
}

// SDL gives finger positions and movements as fractions of the window, with y growing downwards,
// so callers pass 0..1 and not pixels. The touch device is the same for each call, which leaves
// the finger id to tell two fingers apart.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y, float dx = 0.0f, float dy = 0.0f) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    e.tfinger.dx = dx;
    e.tfinger.dy = dy;
    return e;
}

// The scancode is the place on the keyboard, the keycode the letter printed there. Tests that
// don't care about the letter leave it unknown.
SDL_Event keyEvent(bool down, SDL_Scancode code, SDL_Keycode sym = SDLK_UNKNOWN) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.scancode = code;
    e.key.keysym.sym = sym;
    return e;
}

// The value is SDL's raw one: -32768..32767 for a stick, 0..32767 for a trigger.
SDL_Event padAxis(Uint8 axis, Sint16 value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.axis = axis;
    e.caxis.value = value;
    return e;
}

SDL_Event padButton(bool down, Uint8 button) {
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.button = button;
    return e;
}

// What game code sees of the pointer button during each frame.
class PointerProbe : public engine::Component {
public:
    // The defaulted comparison lets a test check a whole run of frames against one expected list.
    struct Seen {
        bool held;
        bool released;
        bool operator==(const Seen&) const = default;
    };
    std::vector<Seen> frames;
    // Runs within the runtime's frame, before SdlInput::endFrame, so each entry holds what a
    // component polling once per frame would get.
    void update() override {
        const auto& p = engine::PointerState::of(runtime());
        frames.push_back({p.buttonHeld(), p.buttonReleased()});
    }
};

// Hands made-up events to a real SdlInput and reads the results back from the runtime's
// PointerState and InputState, or from the UI callbacks. Events take effect within send(), so many
// checks need no frame at all; frame() is for what must last or end with a frame. The button and
// the drag area sit in the bottom corners, which leaves the middle of the window, (480, 270), as
// open world.
class SdlInputTest : public ui_test::UiFixture {
protected:
    SdlInputTest() {
        scaler.window = {960.0f, 540.0f};  // half the reference canvas: one window pixel is two
        sdl = std::make_unique<engine::SdlInput>(*runtime);
        engine::SceneObject& canvas = makeCanvas("canvas");
        // Bottom-left corner of the canvas, window x 0..200, y 340..540.
        button = &box("button", canvas, 0, 0, 400, 400).add<engine::Button>();
        button->onClick = [this] { ++clicks; };
        // Bottom-right corner: a showroom drag area, window x 760..960, y 340..540.
        area = &box("dragarea", canvas, 1520, 0, 400, 400).add<engine::DragArea>();
        area->onDrag = [this](glm::vec2 d) { dragged += d; };
        frames(1);
    }
    void send(const SDL_Event& e) { sdl->handle(e, scaler); }
    // One frame of the window loop: events were handled, the game runs, then the frame ends.
    void frame() {
        // The game must run before endFrame, which clears the movement and drops ended touches.
        // The other way round, components would find the frame's input already gone.
        runtime->frame();
        sdl->endFrame();
    }
    engine::PointerState& pointer() { return engine::PointerState::of(*runtime); }
    engine::InputState& input() { return engine::InputState::of(*runtime); }
    glm::vec2 axes() { return {pointer().axis("Mouse X"), pointer().axis("Mouse Y")}; }

    engine::CanvasScaler scaler;
    std::unique_ptr<engine::SdlInput> sdl;
    engine::Button* button = nullptr;
    engine::DragArea* area = nullptr;
    int clicks = 0;
    // The sum of the drags in canvas pixels, which are twice as many as window pixels at the size
    // set above.
    glm::vec2 dragged{0.0f};
};

// The expected axes imply 0.1 per canvas pixel. In a 960x540 window 10 pixels are 20 canvas
// pixels, so the axis reads 2.0. At 2880x1080 the width would allow a scale of 1.5 but the height
// allows 1, so 10 pixels stay 10 and give 1.0.
TEST_F(SdlInputTest, MouseMovementFillsTheAxesInCanvasUnitsForOneFrame) {
    struct Case {
        glm::vec2 window;
        int dx, dy;
        glm::vec2 axes;
    };
    const Case cases[] = {
        {{1920, 1080}, 10, 0, {1.0f, 0.0f}},
        {{960, 540}, 10, 0, {2.0f, 0.0f}},      // a smaller window: each pixel is more canvas
        {{960, 540}, 0, 10, {0.0f, -2.0f}},     // SDL's y grows downwards, the axis up
        {{2880, 1080}, 10, -10, {1.0f, 1.0f}},  // letterboxed: the height sets the scale
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.window.x << "x" << c.window.y);
        // The scaler goes along with each event, so a new window size counts from the very next
        // one.
        scaler.window = c.window;
        send(mouseMotion(5, 5, c.dx, c.dy));
        send(mouseMotion(5, 5, c.dx, c.dy));  // movements of one frame add up
        EXPECT_NEAR(axes().x, 2.0f * c.axes.x, 1e-4f);
        EXPECT_NEAR(axes().y, 2.0f * c.axes.y, 1e-4f);
        frame();
        // Compared exactly, since the axes are reset and do not fade out.
        EXPECT_EQ(axes(), glm::vec2(0.0f)) << "the movement lasts one frame";
    }
}

TEST_F(SdlInputTest, APressOnUiNeitherHoldsTheWorldPointerNorTurnsTheView) {
    // On the button: the UI gets the click, the world nothing.
    send(mouseButton(true, 100, 440));
    // The pointer really moves 20 pixels here, still inside the button, so a zero axis shows that
    // the press on UI kept the movement from the view.
    send(mouseMotion(120, 440, 20, 0));
    EXPECT_FALSE(pointer().buttonHeld());
    EXPECT_EQ(axes().x, 0.0f);
    send(mouseButton(false, 100, 440));
    EXPECT_EQ(clicks, 1);
    // Ends the frame so that nothing of the button press carries over into the world press below.
    frame();

    // On open world: held, and the drag turns the view.
    send(mouseButton(true, 480, 270));
    send(mouseMotion(490, 270, 10, 0));
    EXPECT_TRUE(pointer().buttonHeld());
    EXPECT_GT(axes().x, 0.0f);
    send(mouseButton(false, 490, 270));
    frame();

    // On a drag area: both the area and the view get the drag, since turning a view is its job.
    send(mouseButton(true, 800, 440));
    send(mouseMotion(810, 440, 10, 0));
    EXPECT_TRUE(pointer().buttonHeld());
    EXPECT_GT(axes().x, 0.0f);
    EXPECT_FLOAT_EQ(dragged.x, 20.0f);  // 10 window pixels are 20 canvas pixels
}

// Press and release arrive before the same frame. If the release counted at once, a component
// polling once per frame would miss a quick tap, so it is put off: idle, then held, then released,
// then idle again.
TEST_F(SdlInputTest, AClickWithinOneFrameIsHeldForThatFrameAndReleasedInTheNext) {
    auto& probe = scene().create("probe").add<PointerProbe>();
    // Gives the first, idle entry of the list before any event is sent.
    frame();
    send(mouseButton(true, 480, 270));
    send(mouseButton(false, 480, 270));
    frame();
    frame();
    frame();
    using Seen = PointerProbe::Seen;
    EXPECT_EQ(probe.frames,
              (std::vector<Seen>{{false, false}, {true, false}, {false, true}, {false, false}}));
}

// SDL also reports a finger as a mouse with the id SDL_TOUCH_MOUSEID. Since the finger events are
// handled themselves, taking the copies too would count each touch twice.
TEST_F(SdlInputTest, MouseCopiesOfFingersAndOtherButtonsAreIgnored) {
    send(mouseButton(true, 480, 270, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID));
    send(mouseMotion(480, 270, 30, 0, SDL_TOUCH_MOUSEID));
    send(mouseButton(true, 480, 270, SDL_BUTTON_RIGHT));
    EXPECT_FALSE(pointer().buttonHeld());
    EXPECT_EQ(axes().x, 0.0f);
    // A right click right on the button, where a left one would count as a click.
    send(mouseButton(true, 100, 440, SDL_BUTTON_RIGHT));
    send(mouseButton(false, 100, 440, SDL_BUTTON_RIGHT));
    EXPECT_EQ(clicks, 0);
}

TEST_F(SdlInputTest, FingersBecomeTouchesInWindowPixelsWithTheirPhases) {
    send(finger(SDL_FINGERDOWN, 7, 0.25f, 0.75f));
    ASSERT_EQ(pointer().touchCount(), 1);
    // 0.25 of 960 is 240. 0.75 of the way down leaves 0.25 of 540 below the finger, which is 135.
    EXPECT_EQ(pointer().touches[0].position, glm::vec2(240.0f, 135.0f));  // bottom-left origin
    EXPECT_EQ(pointer().touches[0].phase, TouchPhase::Began);
    EXPECT_TRUE(pointer().buttonHeld()) << "the first finger acts as the mouse";
    frame();
    // Began lasts for one frame; a finger that then rests is Stationary.
    EXPECT_EQ(pointer().touches[0].phase, TouchPhase::Stationary);

    // One finger dragging: a touch movement and the view axes.
    send(finger(SDL_FINGERMOTION, 7, 0.35f, 0.75f, 0.1f, 0.0f));
    EXPECT_EQ(pointer().touches[0].phase, TouchPhase::Moved);
    EXPECT_NEAR(pointer().touches[0].deltaPosition.x, 96.0f, 1e-3f);
    // 0.1 of the width is 96 window pixels, or 192 canvas pixels, so a finger turns the view by
    // the same measure as the mouse.
    EXPECT_NEAR(axes().x, 96.0f * 2.0f * engine::SdlInput::kAxisPerCanvasPixel, 1e-3f);
    frame();
    // The touch itself stays on the list; its movement is cleared with the frame.
    EXPECT_EQ(pointer().touches[0].deltaPosition, glm::vec2(0.0f));

    // Two fingers are a pinch: their movement does not turn the view.
    send(finger(SDL_FINGERDOWN, 9, 0.6f, 0.5f));
    // This finger moves as far as the first one did, so the zero axis comes from there being two
    // fingers.
    send(finger(SDL_FINGERMOTION, 9, 0.7f, 0.5f, 0.1f, 0.0f));
    EXPECT_EQ(pointer().touchCount(), 2);
    EXPECT_EQ(axes().x, 0.0f);
    // Ids keep the fingers apart, because a touch's index can change when another one ends.
    EXPECT_NE(pointer().touches[0].id, pointer().touches[1].id);
    frame();

    // The first finger lifts: ended for one frame; the second does not take over as the mouse.
    auto& probe = scene().create("probe").add<PointerProbe>();
    frame();
    send(finger(SDL_FINGERUP, 7, 0.35f, 0.75f));
    EXPECT_EQ(pointer().touchCount(), 2);
    EXPECT_EQ(pointer().touches[0].phase, TouchPhase::Ended);
    // The two halves of frame() are called apart here: the game's frame sees the release, and
    // endFrame then takes the ended touch off the list.
    runtime->frame();
    // Not held, although finger 9 is still down.
    EXPECT_EQ(probe.frames.back(), (PointerProbe::Seen{false, true}));
    sdl->endFrame();
    ASSERT_EQ(pointer().touchCount(), 1);
    // Index 0 is finger 9 now that finger 7 is gone.
    EXPECT_EQ(pointer().touches[0].phase, TouchPhase::Stationary);
}

TEST_F(SdlInputTest, EachFingerIsItsOwnUiPointerSoTwoHoldButtonsWorkTogether) {
    engine::SceneObject& canvas = *runtime->find("canvas");
    int gasDown = 0, gasUp = 0, leftDown = 0, leftUp = 0;
    auto& gas = box("gas", canvas, 1500, 500, 200, 200).add<engine::Button>();
    // With onRelease set as well, a button calls onClick on the press, so the counts below are 1
    // before either finger lifts.
    gas.onClick = [&] { ++gasDown; };
    gas.onRelease = [&] { ++gasUp; };
    auto& left = box("left", canvas, 200, 500, 200, 200).add<engine::Button>();
    left.onClick = [&] { ++leftDown; };
    left.onRelease = [&] { ++leftUp; };
    frame();

    // Canvas (1600, 600) is window (800, 240); canvas (300, 600) is window (150, 240).
    send(finger(SDL_FINGERDOWN, 1, 800.0f / 960.0f, 240.0f / 540.0f));
    send(finger(SDL_FINGERDOWN, 2, 150.0f / 960.0f, 240.0f / 540.0f));
    EXPECT_EQ(gasDown, 1);
    EXPECT_EQ(leftDown, 1);
    EXPECT_EQ(pointer().touchCount(), 0) << "fingers on UI are not world touches";
    EXPECT_FALSE(pointer().buttonHeld());

    // The finger that came down last lifts first, so a release sent to the wrong pointer would
    // show up in gasUp.
    send(finger(SDL_FINGERUP, 2, 150.0f / 960.0f, 240.0f / 540.0f));
    EXPECT_EQ(leftUp, 1);
    EXPECT_EQ(gasUp, 0) << "the gas is still held by the other finger";
    send(finger(SDL_FINGERUP, 1, 800.0f / 960.0f, 240.0f / 540.0f));
    EXPECT_EQ(gasUp, 1);
}

TEST_F(SdlInputTest, TheMouseWheelScrollsTheListUnderThePointer) {
    engine::SceneObject& canvas = *scene().find("canvas");
    // Top-left quarter of the canvas, window x 0..480, y 0..270; content twice as tall.
    engine::SceneObject& view = box("list", canvas, 0, 540, 960, 540);
    auto& scroll = view.add<engine::ScrollRect>();
    // With sideways scrolling off, the roll can move the list in y alone.
    scroll.horizontal = false;
    scroll.content = box("content", view, 0, 0, 960, 1080);
    // 1 is the top of the list, so there is room to scroll down but none to scroll up.
    scroll.setNormalizedPosition({0.0f, 1.0f});
    frames(1);

    // A zeroed direction is SDL_MOUSEWHEEL_NORMAL. The event is sent three times, with one field
    // changed each time.
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.preciseY = -1.0f;  // rolled towards the player
    // The wheel event brings its own pointer position, so no mouse movement has to come first. The
    // list ends at x 480.
    e.wheel.mouseX = 600;      // beside the list: nothing moves
    e.wheel.mouseY = 100;
    send(e);
    EXPECT_FLOAT_EQ(scroll.normalizedPosition().y, 1.0f);

    e.wheel.mouseX = 100;
    send(e);
    // The size of one step is left open: the test asks that the list moves, and that the opposite
    // roll undoes it.
    const float once = scroll.normalizedPosition().y;
    EXPECT_LT(once, 1.0f);
    e.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;  // the same roll on a flipped wheel goes back
    send(e);
    EXPECT_FLOAT_EQ(scroll.normalizedPosition().y, 1.0f);
}

TEST_F(SdlInputTest, KeysArePlacesOnTheKeyboard) {
    struct Case {
        SDL_Scancode code;
        Key key;
    };
    const Case cases[] = {
        {SDL_SCANCODE_UP, Key::Up},
        {SDL_SCANCODE_DOWN, Key::Down},
        {SDL_SCANCODE_LEFT, Key::Left},
        {SDL_SCANCODE_RIGHT, Key::Right},
        {SDL_SCANCODE_W, Key::W},
        {SDL_SCANCODE_A, Key::A},
        {SDL_SCANCODE_S, Key::S},
        {SDL_SCANCODE_D, Key::D},
        {SDL_SCANCODE_SPACE, Key::Space},
        {SDL_SCANCODE_LSHIFT, Key::LeftShift},
        {SDL_SCANCODE_RSHIFT, Key::RightShift},
        {SDL_SCANCODE_N, Key::N},
        {SDL_SCANCODE_ESCAPE, Key::Escape},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(SDL_GetScancodeName(c.code));
        // A French keyboard's Z sits where W is: the place counts, not the letter.
        send(keyEvent(true, c.code, SDLK_z));
        EXPECT_TRUE(input().keyHeld(c.key));
        send(keyEvent(false, c.code, SDLK_z));
        EXPECT_FALSE(input().keyHeld(c.key));
    }
}

// SDL reports typing twice: the characters as SDL_TEXTINPUT and the keys as SDL_KEYDOWN. The field
// takes its letters from the first and backspace and return from the second, while the driving
// keys must not see the key events as long as the field has focus.
TEST_F(SdlInputTest, WhileANameIsTypedKeysGoToTheFieldAndDoNotDrive) {
    engine::SceneObject& canvas = *runtime->find("canvas");
    auto& field = box("name", canvas, 600, 600, 600, 100).add<engine::InputField>();
    frame();
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    // Both letters are also driving keys, and the copy is bounded by the event's fixed-size
    // buffer.
    SDL_strlcpy(text.text.text, "wd", sizeof(text.text.text));
    send(text);
    EXPECT_EQ(field.text(), "") << "no field has focus yet";

    // Canvas (900, 650) is window (450, 215).
    send(mouseButton(true, 450, 215));
    send(mouseButton(false, 450, 215));
    // An assert, because without focus the checks below would say nothing.
    ASSERT_TRUE(engine::UiEvents::of(*runtime).wantsText());
    send(keyEvent(true, SDL_SCANCODE_W, SDLK_w));
    send(text);
    EXPECT_EQ(field.text(), "wd");
    EXPECT_FALSE(input().keyHeld(Key::W));
    send(keyEvent(true, SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE));
    EXPECT_EQ(field.text(), "w");
    // Return ends the edit and gives up the focus, which hands the keys back to driving.
    send(keyEvent(true, SDL_SCANCODE_RETURN, SDLK_RETURN));
    EXPECT_FALSE(engine::UiEvents::of(*runtime).wantsText());

    // The edit is over: the same key drives again.
    send(keyEvent(true, SDL_SCANCODE_W, SDLK_w));
    EXPECT_TRUE(input().keyHeld(Key::W));
}

// A stick value v beyond the dead zone becomes (v - dz) / (1 - dz), so it starts from 0 at the
// edge of the zone without a jump and still reaches 1 at the end. The triggers have no dead zone:
// 8192 of 32767 comes out as about 0.25.
TEST_F(SdlInputTest, StickAndTriggersAreScaledWithADeadZone) {
    struct Case {
        Uint8 axis;
        Sint16 value;
        float expected;
        // A pointer to member lets one table check different fields of the pad.
        float engine::GamepadState::*field;
    };
    const float dz = engine::SdlInput::kStickDeadZone;
    const Case cases[] = {
        {SDL_CONTROLLER_AXIS_LEFTX, 32767, 1.0f, &engine::GamepadState::leftX},
        {SDL_CONTROLLER_AXIS_LEFTX, -32768, -1.0f, &engine::GamepadState::leftX},
        {SDL_CONTROLLER_AXIS_LEFTX, 3000, 0.0f, &engine::GamepadState::leftX},  // inside the zone
        {SDL_CONTROLLER_AXIS_LEFTX, 16384, (16384.0f / 32767.0f - dz) / (1.0f - dz),
         &engine::GamepadState::leftX},
        {SDL_CONTROLLER_AXIS_LEFTY, -32768, -1.0f, &engine::GamepadState::leftY},
        {SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767, 1.0f, &engine::GamepadState::rightTrigger},
        {SDL_CONTROLLER_AXIS_TRIGGERLEFT, 8192, 8192.0f / 32767.0f,
         &engine::GamepadState::leftTrigger},
        {SDL_CONTROLLER_AXIS_TRIGGERLEFT, 0, 0.0f, &engine::GamepadState::leftTrigger},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.axis) << " " << c.value);
        // The cases share one pad and each overwrites its axis, so the 3000 case also shows a
        // stick returning to 0 after full left.
        send(padAxis(c.axis, c.value));
        EXPECT_NEAR(input().gamepad.*(c.field), c.expected, 1e-4f);
    }
}

TEST_F(SdlInputTest, PadButtonsAndUnpluggingThePad) {
    SDL_Event added{};
    added.type = SDL_CONTROLLERDEVICEADDED;
    send(added);
    EXPECT_TRUE(input().gamepad.connected);

    send(padButton(true, SDL_CONTROLLER_BUTTON_A));
    send(padButton(true, SDL_CONTROLLER_BUTTON_X));
    EXPECT_TRUE(input().gamepad.south);
    EXPECT_TRUE(input().gamepad.west);
    // Letting go of one button must leave the other one held.
    send(padButton(false, SDL_CONTROLLER_BUTTON_A));
    EXPECT_FALSE(input().gamepad.south);
    EXPECT_TRUE(input().gamepad.west);

    // Pulled out mid-turn: nothing stays pressed or steered.
    send(padAxis(SDL_CONTROLLER_AXIS_LEFTX, -32768));
    SDL_Event removed{};
    removed.type = SDL_CONTROLLERDEVICEREMOVED;
    // No button-up or centred axis is sent before this. X is still down and the stick fully left,
    // so the removal alone has to clear them.
    send(removed);
    EXPECT_FALSE(input().gamepad.connected);
    EXPECT_FALSE(input().gamepad.west);
    EXPECT_EQ(input().gamepad.leftX, 0.0f);
}

TEST_F(SdlInputTest, TheAccelerometerReadingArrives) {
    // Empty until a reading arrives; while it is, tilt() is emulated from the keys and the stick.
    EXPECT_FALSE(input().accelerometer.has_value());
    SDL_Event e{};
    e.type = SDL_SENSORUPDATE;
    // Three different values, so that swapped axes or a changed sign would show. The reading is
    // passed on as it came.
    e.sensor.data[0] = 9.0f;
    e.sensor.data[1] = 2.5f;
    e.sensor.data[2] = -1.0f;
    send(e);
    ASSERT_TRUE(input().accelerometer.has_value());
    EXPECT_EQ(*input().accelerometer, glm::vec3(9.0f, 2.5f, -1.0f));
}

// Once the window has lost focus, the ups for held inputs may never arrive, so the event itself
// must release them. One input of each kind is held first: key, pad button, trigger, world finger
// and UI finger.
TEST_F(SdlInputTest, LosingFocusLetsGoOfEverything) {
    int released = 0;
    button->onRelease = [&] { ++released; };  // a hold button now
    send(keyEvent(true, SDL_SCANCODE_UP));
    send(padButton(true, SDL_CONTROLLER_BUTTON_X));
    send(padAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767));
    // The middle of the window is open world, so this finger holds the pointer.
    send(finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f));
    send(finger(SDL_FINGERDOWN, 4, 100.0f / 960.0f, 440.0f / 540.0f));  // on the hold button
    ASSERT_TRUE(pointer().buttonHeld());

    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    send(focus);
    EXPECT_FALSE(input().keyHeld(Key::Up));
    EXPECT_FALSE(input().gamepad.west);
    EXPECT_EQ(input().gamepad.rightTrigger, 0.0f);
    EXPECT_FALSE(pointer().buttonHeld());
    // The hold button gets its release as if the finger had lifted; without it the held action
    // would stay on.
    EXPECT_EQ(released, 1);
    // The world touch leaves the list by the end of this frame.
    frame();
    EXPECT_EQ(pointer().touchCount(), 0);
    // The lost fingers' late ups change nothing.
    send(finger(SDL_FINGERUP, 4, 100.0f / 960.0f, 440.0f / 540.0f));
    // Still 1: the finger was forgotten when the focus went, so its late up does not release the
    // button a second time.
    EXPECT_EQ(released, 1);
}

}  // namespace
