// Turns SDL events into PointerState, InputState and UiEvents calls: the mouse and each finger
// (one pointer each), keys, game controllers and the accelerometer. Only the windowed game makes
// one; headless runs set PointerState and InputState directly.
#pragma once

#include <SDL.h>

#include <memory>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Runtime.h"
#include "platform/input/PointerRouter.h"
#include "platform/ui/CanvasScaler.h"

namespace engine {

class InputState;
class UiEvents;

class SdlInput {
public:
    static constexpr float kAxisPerCanvasPixel = PointerRouter::kAxisPerCanvasPixel;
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
    void key(const SDL_KeyboardEvent& event, bool down);
    void controllerAdded(int deviceIndex);
    void controllerRemoved(SDL_JoystickID instance);
    void controllerAxis(const SDL_ControllerAxisEvent& event);
    void controllerButton(const SDL_ControllerButtonEvent& event, bool down);
    void openAccelerometer();

    InputState& input_;
    UiEvents& ui_;
    PointerRouter pointers_;

    int controllersAdded_ = 0;
    std::vector<std::unique_ptr<SDL_GameController, ControllerCloser>> controllers_;
    bool sensorsLookedFor_ = false;
    std::unique_ptr<SDL_Sensor, SensorCloser> accelerometer_;
};

}  // namespace engine
