// The mouse and each finger turned into PointerState, touches, "Mouse X"/"Mouse Y" and UiEvents
// presses, whatever delivers them: the desktop's SDL events and the browser's html5 events come
// here in window pixels (origin top-left, y down).
#pragma once

#include <cstdint>
#include <map>
#include <optional>

#include <glm/glm.hpp>

#include "platform/core/Runtime.h"
#include "platform/input/PointerState.h"
#include "platform/ui/CanvasScaler.h"

namespace engine {

class InputState;
class UiEvents;

class PointerRouter {
public:
    // "Mouse X" / "Mouse Y" per reference-canvas pixel moved, so a drag turns a view by the
    // same amount whatever the window size. +Y is up.
    static constexpr float kAxisPerCanvasPixel = 0.1f;

    using FingerId = std::int64_t;

    explicit PointerRouter(Runtime& runtime);

    void mouseDown(glm::vec2 window, const CanvasScaler& scaler);
    void mouseUp(glm::vec2 window, const CanvasScaler& scaler);
    void mouseMove(glm::vec2 window, glm::vec2 windowDelta, const CanvasScaler& scaler);
    void fingerDown(FingerId finger, glm::vec2 window, const CanvasScaler& scaler);
    void fingerMove(FingerId finger, glm::vec2 window, glm::vec2 windowDelta,
                    const CanvasScaler& scaler);
    void fingerUp(FingerId finger, glm::vec2 window, const CanvasScaler& scaler);
    // The window went to the background: whatever was held lifts without its up event.
    void focusLost();
    // After runtime.frame(): clears this frame's movement and lets ended touches go.
    void endFrame();

private:
    // A finger or the mouse while it is down. `world` is false when the press landed on UI
    // (other than a drag area): such a pointer never turns a camera.
    struct Press {
        int uiId = 0;
        bool world = true;
    };

    void dropFinger(FingerId finger, TouchPhase phase);
    bool landsInWorld(glm::vec2 canvasPoint) const;
    void addAxes(glm::vec2 canvasDelta);
    void updateHeld();
    int freeUiId() const;
    Touch* touch(int id);

    Runtime& runtime_;
    PointerState& pointer_;
    InputState& input_;
    UiEvents& ui_;

    std::optional<Press> mouse_;
    std::map<FingerId, Press> fingers_;
    std::optional<FingerId> primaryFinger_;  // the first finger down acts as the mouse
    glm::vec2 axes_{0.0f};
    bool heldThisFrame_ = false;  // the button went down during this frame
    bool releaseAtFrameEnd_ = false;
};

}  // namespace engine
