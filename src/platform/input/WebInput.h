// Turns a browser page's events into PointerState, InputState and UiEvents calls, as SdlInput
// does on the desktop: the mouse and each finger on the canvas (through the same PointerRouter),
// keys, the phone's motion sensor and the back gesture that the page hands over.
#pragma once

#include <map>

#include <glm/glm.hpp>

#include "platform/core/Runtime.h"
#include "platform/input/PointerRouter.h"
#include "platform/ui/CanvasScaler.h"

struct EmscriptenMouseEvent;
struct EmscriptenTouchEvent;
struct EmscriptenKeyboardEvent;

namespace engine {

class InputState;
class UiEvents;

class WebInput {
public:
    // Listens on the canvas of the given CSS selector and on the window's keys.
    WebInput(Runtime& runtime, const char* canvasSelector);
    ~WebInput();
    WebInput(const WebInput&) = delete;
    WebInput& operator=(const WebInput&) = delete;

    // Before each frame: the canvas's CSS size the events' positions are in, the motion sensor
    // and a back gesture waiting on the page.
    void beginFrame(glm::vec2 canvasCssSize);
    void focusLost();
    void endFrame();

    bool mouse(int eventType, const EmscriptenMouseEvent& event);
    bool touch(int eventType, const EmscriptenTouchEvent& event);
    bool key(int eventType, const EmscriptenKeyboardEvent& event);

private:
    InputState& input_;
    UiEvents& ui_;
    PointerRouter pointers_;
    CanvasScaler scaler_;
    const char* canvas_;
    std::map<long, glm::vec2> fingerPositions_;  // the last place of each finger, for deltas
    bool backHeld_ = false;                      // the back gesture held Escape for a frame
};

}  // namespace engine
