#include "platform/input/SdlInput.h"

#include <algorithm>
#include <cmath>

#include "platform/input/InputState.h"
#include "platform/ui/UiEvents.h"
#include "platform/ui/UiQuery.h"

namespace engine {
namespace {

constexpr int kMousePointer = 0;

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
    const float v = std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f);
    const float magnitude = std::abs(v);
    if (magnitude <= deadZone) return 0.0f;
    // Rescaled so the stick still reaches 1 at the rim and starts from 0 at the dead zone.
    return std::copysign((magnitude - deadZone) / (1.0f - deadZone), v);
}

float trigger(Sint16 raw) {
    return std::clamp(static_cast<float>(raw) / 32767.0f, 0.0f, 1.0f);
}

glm::vec2 mousePoint(int x, int y) {
    return {static_cast<float>(x), static_cast<float>(y)};
}

// SDL's finger coordinates are 0..1 across the window, y down.
glm::vec2 fingerWindowPoint(const SDL_TouchFingerEvent& event, const CanvasScaler& scaler) {
    return {event.x * scaler.window.x, event.y * scaler.window.y};
}

// Touch positions are kept like the rest of the world-facing pointer: origin bottom-left, +y up.
glm::vec2 upwards(glm::vec2 windowPoint, const CanvasScaler& scaler) {
    return {windowPoint.x, scaler.window.y - windowPoint.y};
}

}  // namespace

void SdlInput::ControllerCloser::operator()(SDL_GameController* controller) const {
    SDL_GameControllerClose(controller);
}

void SdlInput::SensorCloser::operator()(SDL_Sensor* sensor) const {
    SDL_SensorClose(sensor);
}

SdlInput::SdlInput(Runtime& runtime)
    : runtime_(runtime),
      pointer_(PointerState::of(runtime)),
      input_(InputState::of(runtime)),
      ui_(UiEvents::of(runtime)) {}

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
            glm::vec2 notches(event.wheel.preciseX, event.wheel.preciseY);
            if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
            ui_.wheel(scaler.toCanvas(glm::vec2(event.wheel.mouseX, event.wheel.mouseY)), notches);
            break;
        }
        case SDL_TEXTINPUT:
            if (ui_.wantsText()) ui_.textInput(event.text.text);
            break;
        case SDL_CONTROLLERDEVICEADDED:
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
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) focusLost();
            break;
        default:
            break;
    }
}

bool SdlInput::landsInWorld(glm::vec2 canvasPoint) const {
    // A drag area is UI that exists to turn a view, so a press there still reaches the world.
    return !ui_.overUi(canvasPoint) || dragAreaAt(runtime_, canvasPoint) != nullptr;
}

void SdlInput::mouseButton(const SDL_MouseButtonEvent& event, bool down,
                           const CanvasScaler& scaler) {
    // Fingers arrive as finger events; SDL's mouse copies of them would count twice.
    if (event.which == SDL_TOUCH_MOUSEID || event.button != SDL_BUTTON_LEFT) return;
    const glm::vec2 canvas = scaler.toCanvas(mousePoint(event.x, event.y));
    if (down) {
        mouse_ = Press{kMousePointer, landsInWorld(canvas)};
        ui_.pointerDown(kMousePointer, canvas);
    } else {
        if (!mouse_) return;
        mouse_.reset();
        ui_.pointerUp(kMousePointer, canvas);
    }
    updateHeld();
}

void SdlInput::mouseMotion(const SDL_MouseMotionEvent& event, const CanvasScaler& scaler) {
    if (event.which == SDL_TOUCH_MOUSEID) return;
    if (mouse_) ui_.pointerMove(kMousePointer, scaler.toCanvas(mousePoint(event.x, event.y)));
    if (mouse_ && !mouse_->world) return;
    addAxes(scaler.deltaToCanvas(mousePoint(event.xrel, event.yrel)));
}

int SdlInput::freeUiId() const {
    for (int id = 1;; ++id) {
        const bool taken = std::any_of(fingers_.begin(), fingers_.end(),
                                       [id](const auto& f) { return f.second.uiId == id; });
        if (!taken) return id;
    }
}

Touch* SdlInput::touch(int id) {
    for (Touch& t : pointer_.touches) {
        if (t.id == id) return &t;
    }
    return nullptr;
}

void SdlInput::fingerDown(const SDL_TouchFingerEvent& event, const CanvasScaler& scaler) {
    // A mouse pretending to be a finger is already handled as the mouse.
    if (event.touchId == SDL_MOUSE_TOUCHID) return;
    // A second down without an up between (a lost event): the old touch is cancelled and the
    // same UI pointer reused, so the UI lets its stale press go.
    const auto stale = fingers_.find(event.fingerId);
    const int uiId = stale != fingers_.end() ? stale->second.uiId : freeUiId();
    dropFinger(event.fingerId, TouchPhase::Canceled);
    const glm::vec2 window = fingerWindowPoint(event, scaler);
    const glm::vec2 canvas = scaler.toCanvas(window);
    const Press press{uiId, landsInWorld(canvas)};
    fingers_[event.fingerId] = press;
    if (!primaryFinger_) primaryFinger_ = event.fingerId;
    if (press.world) {
        pointer_.touches.push_back(
            {upwards(window, scaler), {0.0f, 0.0f}, TouchPhase::Began, press.uiId});
    }
    ui_.pointerDown(press.uiId, canvas);
    updateHeld();
}

void SdlInput::fingerMotion(const SDL_TouchFingerEvent& event, const CanvasScaler& scaler) {
    const auto found = fingers_.find(event.fingerId);
    if (found == fingers_.end()) return;
    const Press press = found->second;
    const glm::vec2 window = fingerWindowPoint(event, scaler);
    ui_.pointerMove(press.uiId, scaler.toCanvas(window));
    if (!press.world) return;
    const glm::vec2 windowDelta{event.dx * scaler.window.x, event.dy * scaler.window.y};
    if (Touch* t = touch(press.uiId)) {
        t->position = upwards(window, scaler);
        t->deltaPosition += glm::vec2(windowDelta.x, -windowDelta.y);
        if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
    }
    // Only a lone finger drags the view; two are a pinch.
    if (pointer_.touchCount() == 1) addAxes(scaler.deltaToCanvas(windowDelta));
}

void SdlInput::fingerUp(const SDL_TouchFingerEvent& event, const CanvasScaler& scaler) {
    const auto found = fingers_.find(event.fingerId);
    if (found == fingers_.end()) return;
    const int uiId = found->second.uiId;
    const glm::vec2 window = fingerWindowPoint(event, scaler);
    if (Touch* t = touch(uiId)) t->position = upwards(window, scaler);
    dropFinger(event.fingerId, TouchPhase::Ended);
    ui_.pointerUp(uiId, scaler.toCanvas(window));
    updateHeld();
}

void SdlInput::dropFinger(SDL_FingerID finger, TouchPhase phase) {
    const auto found = fingers_.find(finger);
    if (found == fingers_.end()) return;
    if (Touch* t = touch(found->second.uiId)) {
        t->phase = phase;
        t->id = -1;  // the id may go to the next finger within this frame
    }
    fingers_.erase(found);
    if (primaryFinger_ == finger) primaryFinger_.reset();
}

void SdlInput::updateHeld() {
    const bool primaryInWorld = primaryFinger_ && fingers_.at(*primaryFinger_).world;
    const bool held = (mouse_ && mouse_->world) || primaryInWorld;
    if (held && !pointer_.buttonHeld()) heldThisFrame_ = true;
    if (!held && heldThisFrame_) {
        // Down and up within one frame: the game still sees one held frame, then the release.
        releaseAtFrameEnd_ = true;
        return;
    }
    if (held) releaseAtFrameEnd_ = false;
    pointer_.setButtonHeld(held);
}

void SdlInput::addAxes(glm::vec2 canvasDelta) {
    axes_ += canvasDelta * kAxisPerCanvasPixel;
    pointer_.setAxis("Mouse X", axes_.x);
    pointer_.setAxis("Mouse Y", axes_.y);
}

void SdlInput::key(const SDL_KeyboardEvent& event, bool down) {
    if (down && ui_.wantsText()) {
        // Typing a name must not drive the car.
        const SDL_Keycode code = event.keysym.sym;
        if (code == SDLK_BACKSPACE) ui_.backspace();
        if (code == SDLK_RETURN || code == SDLK_KP_ENTER) ui_.submit();
        return;
    }
    if (const auto k = keyFor(event.keysym.scancode)) input_.setKeyHeld(*k, down);
}

void SdlInput::controllerAdded(int deviceIndex) {
    ++controllersAdded_;
    input_.gamepad.connected = true;
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0) return;
    if (SDL_GameController* opened = SDL_GameControllerOpen(deviceIndex)) {
        controllers_.emplace_back(opened);
    }
}

void SdlInput::controllerRemoved(SDL_JoystickID instance) {
    std::erase_if(controllers_, [instance](const auto& c) {
        return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c.get())) == instance;
    });
    controllersAdded_ = std::max(controllersAdded_ - 1, 0);
    // A pad pulled out mid-turn must not leave the car steering.
    input_.gamepad = GamepadState{};
    input_.gamepad.connected = controllersAdded_ > 0;
}

void SdlInput::controllerAxis(const SDL_ControllerAxisEvent& event) {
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

void SdlInput::focusLost() {
    // Nothing held survives the window going to the background: keys and fingers lift
    // without their up events reaching us.
    input_.releaseAll();
    ui_.cancelPointers();
    mouse_.reset();
    fingers_.clear();
    primaryFinger_.reset();
    for (Touch& t : pointer_.touches) {
        t.phase = TouchPhase::Canceled;
        t.id = -1;
    }
    heldThisFrame_ = false;
    releaseAtFrameEnd_ = false;
    pointer_.setButtonHeld(false);
}

void SdlInput::openAccelerometer() {
    sensorsLookedFor_ = true;
    for (int i = 0; i < SDL_NumSensors(); ++i) {
        if (SDL_SensorGetDeviceType(i) != SDL_SENSOR_ACCEL) continue;
        accelerometer_.reset(SDL_SensorOpen(i));
        if (accelerometer_) return;
    }
}

void SdlInput::endFrame() {
    axes_ = glm::vec2(0.0f);
    pointer_.setAxis("Mouse X", 0.0f);
    pointer_.setAxis("Mouse Y", 0.0f);
    std::erase_if(pointer_.touches, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (Touch& t : pointer_.touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = glm::vec2(0.0f);
    }
    if (releaseAtFrameEnd_) pointer_.setButtonHeld(false);
    releaseAtFrameEnd_ = false;
    heldThisFrame_ = false;
}

}  // namespace engine
