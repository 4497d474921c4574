/*
 * Turns browser callbacks into pointer, key and text calls as they arrive, and polls the page's
 * gravity and back gestures once a frame. Emscripten calls the free functions onMouse, onTouch and
 * onKey with the object as user data, and they forward to its methods. The bool those return goes
 * back to Emscripten, where true suppresses the browser's default action. beginFrame() belongs
 * before the game's frame and endFrame() after it, so that a back gesture shows as a held Escape
 * in between.
 */
#include "platform/input/WebInput.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstring>
#include <optional>
#include <string_view>

#include "platform/input/InputState.h"
#include "platform/ui/UiEvents.h"

namespace engine {
namespace {

// Matches the browser's `code`, which names a key by its place on the keyboard, so the W, A, S and
// D places steer on other layouts too. A key outside the table gives nullopt.
std::optional<Key> keyFor(std::string_view code) {
    struct Entry {
        std::string_view code;
        Key key;
    };
    static constexpr Entry kKeys[] = {
        {"ArrowUp", Key::Up},
        {"ArrowDown", Key::Down},
        {"ArrowLeft", Key::Left},
        {"ArrowRight", Key::Right},
        {"KeyW", Key::W},
        {"KeyA", Key::A},
        {"KeyS", Key::S},
        {"KeyD", Key::D},
        {"Space", Key::Space},
        {"ShiftLeft", Key::LeftShift},
        {"ShiftRight", Key::RightShift},
        {"KeyN", Key::N},
        {"Escape", Key::Escape},
    };
    for (const Entry& entry : kKeys) {
        if (entry.code == code) return entry.key;
    }
    return std::nullopt;
}

// The page keeps what the game polls once a frame: the gravity the motion sensor reads (in the
// landscape frame the game expects, or null) and how many back gestures are waiting.
EM_JS(int, pageMotion, (float* out), {
    const page = Module.skywayPage;
    if (!page || !page.gravity) return 0;
    HEAPF32[(out >> 2) + 0] = page.gravity[0];
    HEAPF32[(out >> 2) + 1] = page.gravity[1];
    HEAPF32[(out >> 2) + 2] = page.gravity[2];
    return 1;
});

// Takes one gesture per call, so two that wait together become Escape in two successive frames.
EM_JS(int, pageTakeBack, (), {
    const page = Module.skywayPage;
    if (!page || !page.backs) return 0;
    page.backs -= 1;
    return 1;
});

EM_BOOL onMouse(int type, const EmscriptenMouseEvent* event, void* self) {
    return static_cast<WebInput*>(self)->mouse(type, *event);
}

EM_BOOL onTouch(int type, const EmscriptenTouchEvent* event, void* self) {
    return static_cast<WebInput*>(self)->touch(type, *event);
}

EM_BOOL onKey(int type, const EmscriptenKeyboardEvent* event, void* self) {
    return static_cast<WebInput*>(self)->key(type, *event);
}

}  // namespace

// Stores the selector pointer without copying the text, and the destructor uses it again, so the
// string must outlive this object.
WebInput::WebInput(Runtime& runtime, const char* canvasSelector)
    : input_(InputState::of(runtime)),
      ui_(UiEvents::of(runtime)),
      pointers_(runtime),
      canvas_(canvasSelector) {
    emscripten_set_mousedown_callback(canvas_, this, true, onMouse);
    // Ups and moves are taken from the whole window, so a drag that leaves the canvas still ends.
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, onMouse);
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, onMouse);
    emscripten_set_touchstart_callback(canvas_, this, true, onTouch);
    emscripten_set_touchmove_callback(canvas_, this, true, onTouch);
    emscripten_set_touchend_callback(canvas_, this, true, onTouch);
    emscripten_set_touchcancel_callback(canvas_, this, true, onTouch);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, onKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, onKey);
}

WebInput::~WebInput() {
    // A null callback unregisters the handler. Each target here matches the constructor's; a
    // handler left behind would be called with a destroyed object.
    emscripten_set_mousedown_callback(canvas_, nullptr, true, nullptr);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, true, nullptr);
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, true, nullptr);
    emscripten_set_touchstart_callback(canvas_, nullptr, true, nullptr);
    emscripten_set_touchmove_callback(canvas_, nullptr, true, nullptr);
    emscripten_set_touchend_callback(canvas_, nullptr, true, nullptr);
    emscripten_set_touchcancel_callback(canvas_, nullptr, true, nullptr);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, true, nullptr);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, true, nullptr);
}

void WebInput::beginFrame(glm::vec2 canvasCssSize) {
    // Events that arrive between frames are scaled with the size stored here, so it has to be
    // refreshed even when nothing else happens.
    scaler_.window = canvasCssSize;
    float gravity[3] = {0.0f, 0.0f, 0.0f};
    if (pageMotion(gravity) != 0) {
        input_.accelerometer = glm::vec3(gravity[0], gravity[1], gravity[2]);
    } else {
        // Clears the value so that an old reading does not go on counting once the page has none.
        input_.accelerometer.reset();
    }
    // The phone's back gesture is the back key: Escape for one frame.
    if (pageTakeBack() != 0) {
        input_.setKeyHeld(Key::Escape, true);
        backHeld_ = true;
    }
}

bool WebInput::mouse(int eventType, const EmscriptenMouseEvent& event) {
    const glm::vec2 point(static_cast<float>(event.targetX), static_cast<float>(event.targetY));
    switch (eventType) {
        case EMSCRIPTEN_EVENT_MOUSEDOWN:
            // Only button 0, the main one, acts as a pointer; presses of the others are left to
            // the browser.
            if (event.button != 0) return false;
            pointers_.mouseDown(point, scaler_);
            return true;
        case EMSCRIPTEN_EVENT_MOUSEUP:
            if (event.button != 0) return false;
            pointers_.mouseUp(point, scaler_);
            // Heard across the whole window, so it is not consumed: the rest of the page still
            // gets its default behaviour.
            return false;
        case EMSCRIPTEN_EVENT_MOUSEMOVE:
            pointers_.mouseMove(
                point, {static_cast<float>(event.movementX), static_cast<float>(event.movementY)},
                scaler_);
            return false;
        default:
            return false;
    }
}

bool WebInput::touch(int eventType, const EmscriptenTouchEvent& event) {
    for (int i = 0; i < event.numTouches; ++i) {
        const EmscriptenTouchPoint& t = event.touches[i];
        // The event also lists fingers that did not change. Without this test, lifting one of two
        // fingers would lift both.
        if (!t.isChanged) continue;
        const glm::vec2 point(static_cast<float>(t.targetX), static_cast<float>(t.targetY));
        switch (eventType) {
            case EMSCRIPTEN_EVENT_TOUCHSTART:
                fingerPositions_[t.identifier] = point;
                pointers_.fingerDown(t.identifier, point, scaler_);
                break;
            case EMSCRIPTEN_EVENT_TOUCHMOVE: {
                const auto last = fingerPositions_.find(t.identifier);
                // Touch events carry no movement, so it is worked out from the last place: from
                // (100, 50) to (112, 50) gives (12, 0). A finger with no stored place moves by
                // zero.
                const glm::vec2 delta =
                    last != fingerPositions_.end() ? point - last->second : glm::vec2(0.0f);
                fingerPositions_[t.identifier] = point;
                pointers_.fingerMove(t.identifier, point, delta, scaler_);
                break;
            }
            default:  // end and cancel: the finger has left
                fingerPositions_.erase(t.identifier);
                pointers_.fingerUp(t.identifier, point, scaler_);
                break;
        }
    }
    // Taken: no scrolling, zooming or copied mouse events behind the game's back.
    return true;
}

bool WebInput::key(int eventType, const EmscriptenKeyboardEvent& event) {
    const bool down = eventType == EMSCRIPTEN_EVENT_KEYDOWN;
    const std::string_view code(event.code);
    // While a text field wants input, keys go to it and none reach InputState.
    if (ui_.wantsText()) {
        // Typing a name must not drive the car.
        if (!down) return true;
        if (code == "Backspace") {
            ui_.backspace();
        } else if (code == "Enter" || code == "NumpadEnter") {
            ui_.submit();
        } else if (std::strlen(event.key) > 0 && std::strlen(event.key) <= 4 &&
                   static_cast<unsigned char>(event.key[0]) >= 0x20 && !event.ctrlKey &&
                   !event.metaKey) {
            // A printable key's `key` is its one character; named keys ("Tab") are longer.
            const std::string_view text(event.key);
            // The length test above counts bytes, so a short name such as "F1" gets through it and
            // is dropped here. One byte is a plain character; a first byte of 0x80 or more starts
            // a longer UTF-8 one, such as a two-byte accented letter.
            if (text.size() == 1 || static_cast<unsigned char>(text[0]) >= 0x80)
                ui_.textInput(text);
        }
        return true;
    }
    const auto k = keyFor(code);
    // Keys the game does not use stay with the browser, so F5 still reloads the page.
    if (!k) return false;
    input_.setKeyHeld(*k, down);
    return true;
}

void WebInput::focusLost() {
    // A finger that stays down through the loss then starts again with a zero delta instead of
    // jumping from an outdated place.
    fingerPositions_.clear();
    backHeld_ = false;
    pointers_.focusLost();
}

void WebInput::endFrame() {
    // Tied to the flag, so frames without a back gesture leave an Escape held on a real keyboard
    // alone.
    if (backHeld_) input_.setKeyHeld(Key::Escape, false);
    backHeld_ = false;
    pointers_.endFrame();
}

}  // namespace engine
