// Turns SDL events into PointerState, InputState and UiEvents calls: the mouse and each finger
// (one pointer each), keys, game controllers and the accelerometer. Only the windowed game makes
// one; headless runs set PointerState and InputState directly.
#pragma once

#include <SDL.h>

#include <map>
#include <memory>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Runtime.h"
#include "platform/input/PointerState.h"
#include "platform/ui/CanvasScaler.h"

namespace engine {

class InputState;
class UiEvents;

class SdlInput {
public:
    // "Mouse X" / "Mouse Y" per reference-canvas pixel moved, so a drag turns a view by the
    // same amount whatever the window size. +Y is up.
    static constexpr float kAxisPerCanvasPixel = 0.1f;
    // Stick travel ignored around the centre, so a worn stick does not steer on its own.
    static constexpr float kStickDeadZone = 0.15f;

    explicit SdlInput(Runtime& runtime);
    ~SdlInput();
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    void handle(const SDL_Event& event, const CanvasScaler& scaler);
    // After runtime.frame(): clears this frame's movement and lets ended touches go.
    void endFrame();

private:
    // A finger or the mouse while it is down. `world` is false when the press landed on UI
    // (other than a drag area): such a pointer never turns a camera.
    struct Press {
        int uiId = 0;
        bool world = true;
    };
    struct ControllerCloser {
        void operator()(SDL_GameController* controller) const;
    };
    struct SensorCloser {
        void operator()(SDL_Sensor* sensor) const;
    };

    void mouseButton(const SDL_MouseButtonEvent& event, bool down, const CanvasScaler& scaler);
    void mouseMotion(const SDL_MouseMotionEvent& event, const CanvasScaler& scaler);
    void fingerDown(const SDL_TouchFingerEvent& event, const CanvasScaler& scaler);
    void fingerMotion(const SDL_TouchFingerEvent& event, const CanvasScaler& scaler);
    void fingerUp(const SDL_TouchFingerEvent& event, const CanvasScaler& scaler);
    void dropFinger(SDL_FingerID finger, TouchPhase phase);
    void key(const SDL_KeyboardEvent& event, bool down);
    void controllerAdded(int deviceIndex);
    void controllerRemoved(SDL_JoystickID instance);
    void controllerAxis(const SDL_ControllerAxisEvent& event);
    void controllerButton(const SDL_ControllerButtonEvent& event, bool down);
    void focusLost();
    void openAccelerometer();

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
    std::map<SDL_FingerID, Press> fingers_;
    std::optional<SDL_FingerID> primaryFinger_;  // the first finger down acts as the mouse
    glm::vec2 axes_{0.0f};
    bool heldThisFrame_ = false;  // the button went down during this frame
    bool releaseAtFrameEnd_ = false;

    int controllersAdded_ = 0;
    std::vector<std::unique_ptr<SDL_GameController, ControllerCloser>> controllers_;
    bool sensorsLookedFor_ = false;
    std::unique_ptr<SDL_Sensor, SensorCloser> accelerometer_;
};

}  // namespace engine
