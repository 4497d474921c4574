/*
 * Translates SDL events into the state that game code reads. handle picks a path by event type:
 * mouse and finger events go to the pointer router in window pixels, keys, gamepad and
 * accelerometer readings are written straight to InputState, and wheel and text go to the UI.
 * Events are handled before a frame runs and endFrame is called after it, so that the frame sees
 * their movement before it is cleared.
 */
#include "platform/input/SdlInput.h"

#include <algorithm>
#include <cmath>

#include "platform/input/InputState.h"
#include "platform/ui/UiEvents.h"

namespace engine {
namespace {

// Works on scancodes, which name physical positions, so the W, A, S, D cluster stays in place on
// other layouts. Keys without an entry give nullopt and are dropped by the caller.
std::optional<Key> keyFor(SDL_Scancode code) {
    switch (code) {
        case SDL_SCANCODE_UP:
            return Key::Up;
        case SDL_SCANCODE_DOWN:
            return Key::Down;
        case SDL_SCANCODE_LEFT:
            return Key::Left;
        case SDL_SCANCODE_RIGHT:
            return Key::Right;
        case SDL_SCANCODE_W:
            return Key::W;
        case SDL_SCANCODE_A:
            return Key::A;
        case SDL_SCANCODE_S:
            return Key::S;
        case SDL_SCANCODE_D:
            return Key::D;
        case SDL_SCANCODE_SPACE:
            return Key::Space;
        case SDL_SCANCODE_LSHIFT:
            return Key::LeftShift;
        case SDL_SCANCODE_RSHIFT:
            return Key::RightShift;
        case SDL_SCANCODE_N:
            return Key::N;
        case SDL_SCANCODE_ESCAPE:
        case SDL_SCANCODE_AC_BACK:  // a phone's back key
            return Key::Escape;
        default:
            return std::nullopt;
    }
}

float stick(Sint16 raw, float deadZone) {
    // The raw range is uneven: -32768 divides to slightly below -1, so it is clamped. With a dead
    // zone of 0.2, a reading of 0.6 comes out as (0.6 - 0.2) / 0.8 = 0.5.
    const float v = std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f);
    const float magnitude = std::abs(v);
    if (magnitude <= deadZone) return 0.0f;
    // Rescaled so the stick still reaches 1 at the rim and starts from 0 at the dead zone.
    return std::copysign((magnitude - deadZone) / (1.0f - deadZone), v);
}

// SDL triggers rest at 0 rather than at the middle of the range, so the result is 0 to 1 and no
// dead zone is taken off.
float trigger(Sint16 raw) {
    return std::clamp(static_cast<float>(raw) / 32767.0f, 0.0f, 1.0f);
}

glm::vec2 mousePoint(int x, int y) {
    return {static_cast<float>(x), static_cast<float>(y)};
}

// SDL's finger coordinates are 0..1 across the window, y down.
glm::vec2 fingerWindowPoint(const SDL_TouchFingerEvent& event, const CanvasScaler& scaler) {
    // Gives the same pixel units as the mouse: 0.25 across an 800 pixel window is 200.
    return {event.x * scaler.window.x, event.y * scaler.window.y};
}

}  // namespace

void SdlInput::ControllerCloser::operator()(SDL_GameController* controller) const {
    SDL_GameControllerClose(controller);
}

void SdlInput::SensorCloser::operator()(SDL_Sensor* sensor) const {
    SDL_SensorClose(sensor);
}

// The router looks up the same InputState and UiEvents from the runtime, so both layers write to
// one shared state.
SdlInput::SdlInput(Runtime& runtime)
    : input_(InputState::of(runtime)), ui_(UiEvents::of(runtime)), pointers_(runtime) {}

SdlInput::~SdlInput() = default;

void SdlInput::handle(const SDL_Event& event, const CanvasScaler& scaler) {
    // The sensor subsystem may come up after this object; look once it is there.
    if (!sensorsLookedFor_ && SDL_WasInit(SDL_INIT_SENSOR) != 0) openAccelerometer();

    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
            mouseButton(event.button, true, scaler);
            break;
        case SDL_MOUSEBUTTONUP:
            mouseButton(event.button, false, scaler);
            break;
        case SDL_MOUSEMOTION:
            mouseMotion(event.motion, scaler);
            break;
        case SDL_FINGERDOWN:
            fingerDown(event.tfinger, scaler);
            break;
        case SDL_FINGERMOTION:
            fingerMotion(event.tfinger, scaler);
            break;
        case SDL_FINGERUP:
            fingerUp(event.tfinger, scaler);
            break;
        case SDL_KEYDOWN:
            key(event.key, true);
            break;
        case SDL_KEYUP:
            key(event.key, false);
            break;
        case SDL_MOUSEWHEEL: {
            // The precise values keep the fractions of a notch that smooth wheels and trackpads
            // send.
            glm::vec2 notches(event.wheel.preciseX, event.wheel.preciseY);
            // A flipped wheel reports both axes with the opposite sign; negating them gives the UI
            // one convention.
            if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
            ui_.wheel(scaler.toCanvas(glm::vec2(event.wheel.mouseX, event.wheel.mouseY)), notches);
            break;
        }
        case SDL_TEXTINPUT:
            if (ui_.wantsText()) ui_.textInput(event.text.text);
            break;
        case SDL_CONTROLLERDEVICEADDED:
            // For this event SDL puts a device index in which, valid for opening the pad; the
            // removal event below carries an instance id instead. The two must not be mixed.
            controllerAdded(event.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            controllerRemoved(event.cdevice.which);
            break;
        case SDL_CONTROLLERAXISMOTION:
            controllerAxis(event.caxis);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
            controllerButton(event.cbutton, true);
            break;
        case SDL_CONTROLLERBUTTONUP:
            controllerButton(event.cbutton, false);
            break;
        case SDL_SENSORUPDATE:
            // SDL reports only the sensors that were opened, and only the accelerometer is.
            input_.accelerometer =
                glm::vec3(event.sensor.data[0], event.sensor.data[1], event.sensor.data[2]);
            break;
        case SDL_WINDOWEVENT:
            // This also lets go of keys and gamepad values, because the router calls
            // InputState::releaseAll.
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) pointers_.focusLost();
            break;
        default:
            break;
    }
}

void SdlInput::mouseButton(const SDL_MouseButtonEvent& event, bool down,
                           const CanvasScaler& scaler) {
    // Fingers arrive as finger events; SDL's mouse copies of them would count twice.
    if (event.which == SDL_TOUCH_MOUSEID || event.button != SDL_BUTTON_LEFT) return;
    if (down) {
        pointers_.mouseDown(mousePoint(event.x, event.y), scaler);
    } else {
        pointers_.mouseUp(mousePoint(event.x, event.y), scaler);
    }
}

void SdlInput::mouseMotion(const SDL_MouseMotionEvent& event, const CanvasScaler& scaler) {
    // Same rule as for buttons: a finger's mouse copy would move the axes a second time.
    if (event.which == SDL_TOUCH_MOUSEID) return;
    pointers_.mouseMove(mousePoint(event.x, event.y), mousePoint(event.xrel, event.yrel), scaler);
}

void SdlInput::fingerDown(const SDL_TouchFingerEvent& event, const CanvasScaler& scaler) {
    // A mouse pretending to be a finger is already handled as the mouse.
    if (event.touchId == SDL_MOUSE_TOUCHID) return;
    pointers_.fingerDown(event.fingerId, fingerWindowPoint(event, scaler), scaler);
}

void SdlInput::fingerMotion(const SDL_TouchFingerEvent& event, const CanvasScaler& scaler) {
    // SDL's deltas are fractions of the window too: 0.01 across 1280 pixels is 12.8.
    const glm::vec2 windowDelta{event.dx * scaler.window.x, event.dy * scaler.window.y};
    // The router ignores an id it holds no press for, so a finger that fingerDown turned away has
    // no effect here or in fingerUp.
    pointers_.fingerMove(event.fingerId, fingerWindowPoint(event, scaler), windowDelta, scaler);
}

void SdlInput::fingerUp(const SDL_TouchFingerEvent& event, const CanvasScaler& scaler) {
    pointers_.fingerUp(event.fingerId, fingerWindowPoint(event, scaler), scaler);
}

void SdlInput::key(const SDL_KeyboardEvent& event, bool down) {
    // Only presses are swallowed. Releases pass through, so a key already held when the text field
    // took over does not stay stuck down. Escape is swallowed as well, so it does not count as a
    // back press while typing.
    if (down && ui_.wantsText()) {
        // Typing a name must not drive the car.
        const SDL_Keycode code = event.keysym.sym;
        // Editing keys go by keycode, the key's meaning in the current layout, while game keys
        // below go by position.
        if (code == SDLK_BACKSPACE) ui_.backspace();
        if (code == SDLK_RETURN || code == SDLK_KP_ENTER) ui_.submit();
        return;
    }
    // SDL's auto-repeat only sets the flag to true again, so keyPressed still counts one press.
    if (const auto k = keyFor(event.keysym.scancode)) input_.setKeyHeld(*k, down);
}

void SdlInput::controllerAdded(int deviceIndex) {
    // Counted apart from controllers_, so the pad shows as connected even if the subsystem is down
    // or opening fails.
    ++controllersAdded_;
    input_.gamepad.connected = true;
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0) return;
    // SDL sends axis and button events only for pads that are open, so the handle is kept until
    // removal.
    if (SDL_GameController* opened = SDL_GameControllerOpen(deviceIndex)) {
        controllers_.emplace_back(opened);
    }
}

void SdlInput::controllerRemoved(SDL_JoystickID instance) {
    // Matched by instance id, as device indices shift when pads come and go.
    std::erase_if(controllers_, [instance](const auto& c) {
        return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c.get())) == instance;
    });
    // Stays at 0 if a removal arrives without a counted add.
    controllersAdded_ = std::max(controllersAdded_ - 1, 0);
    // A pad pulled out mid-turn must not leave the car steering.
    input_.gamepad = GamepadState{};
    // Set after the reset, which clears it: with two pads counted, removing one leaves this true.
    input_.gamepad.connected = controllersAdded_ > 0;
}

void SdlInput::controllerAxis(const SDL_ControllerAxisEvent& event) {
    // One state serves whichever pad reports, so the latest event wins. SDL's stick Y grows
    // downwards, as leftY does.
    GamepadState& pad = input_.gamepad;
    switch (event.axis) {
        case SDL_CONTROLLER_AXIS_LEFTX:
            pad.leftX = stick(event.value, kStickDeadZone);
            break;
        case SDL_CONTROLLER_AXIS_LEFTY:
            pad.leftY = stick(event.value, kStickDeadZone);
            break;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
            pad.leftTrigger = trigger(event.value);
            break;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
            pad.rightTrigger = trigger(event.value);
            break;
        default:
            break;
    }
}

void SdlInput::controllerButton(const SDL_ControllerButtonEvent& event, bool down) {
    GamepadState& pad = input_.gamepad;
    // SDL names buttons after an Xbox pad, so A is the bottom one whatever its label.
    switch (event.button) {
        case SDL_CONTROLLER_BUTTON_A:
            pad.south = down;
            break;
        case SDL_CONTROLLER_BUTTON_X:
            pad.west = down;
            break;
        case SDL_CONTROLLER_BUTTON_B:
            pad.east = down;
            break;
        case SDL_CONTROLLER_BUTTON_Y:
            pad.north = down;
            break;
        case SDL_CONTROLLER_BUTTON_START:
            pad.start = down;
            break;
        default:
            break;
    }
}

void SdlInput::openAccelerometer() {
    // Set before the search, so a device without an accelerometer is scanned once and not again on
    // each event.
    sensorsLookedFor_ = true;
    for (int i = 0; i < SDL_NumSensors(); ++i) {
        if (SDL_SensorGetDeviceType(i) != SDL_SENSOR_ACCEL) continue;
        accelerometer_.reset(SDL_SensorOpen(i));
        // The first one that opens is kept; a failed open moves on to the next. InputState::tilt
        // stays on the emulated tilt until a first reading arrives.
        if (accelerometer_) return;
    }
}

// Must follow the frame: run earlier, it would clear mouse movement and drop ended touches before
// the game reads them.
void SdlInput::endFrame() {
    pointers_.endFrame();
}

}  // namespace engine
