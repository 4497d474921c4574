// The on-screen driving controls on the controls panel: hold buttons for left, right, gas,
// brake and handbrake, the steering wheel and the tilt read-out. Shows the group of the current
// steering mode (ControllerSettings) and keeps what the player holds for MobileCarInput to read.
#pragma once

#include <array>
#include <cstddef>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/input/SteeringWheel.h"

namespace engine {

class Button;
class DragArea;
class SceneObject;

class TouchControls : public Component {
public:
    enum class Control { Left, Right, Gas, Brake, Handbrake, Count };

    // Shown only in their own mode; everything else on the panel (pedals, handbrake, nitro) always.
    Ref<SceneObject> buttonsGroup;   // touch-button mode: left and right
    Ref<SceneObject> wheelGroup;     // steering-wheel mode
    Ref<SceneObject> tiltGroup;      // tilt mode
    Ref<SceneObject> wheelImage;     // turned with the wheel
    Ref<SceneObject> wheelKnob;      // a mark on the wheel's rim, moved round with it
    float wheelKnobRadius = 100.0f;  // canvas pixels
    Ref<SceneObject> tiltMarker;     // slides along the tilt bar
    float tiltTravel = 200.0f;       // canvas pixels from the middle to either end

    SteeringWheel wheel;

    void press(Control control) { held_[index(control)] = true; }
    void release(Control control) { held_[index(control)] = false; }
    bool held(Control control) const { return held_[index(control)]; }

    // Makes a hold button hold `control` while a finger is on it.
    void bind(Button& button, Control control);
    // Makes a drag area turn the wheel.
    void bindWheel(DragArea& area);

    void update() override;
    // Hidden controls hold nothing: the car must not keep the gas down behind a result panel.
    void onDisable() override;

private:
    static std::size_t index(Control c) { return static_cast<std::size_t>(c); }
    void showMode();
    void placeWheel();
    void placeTiltMarker();

    std::array<bool, static_cast<std::size_t>(Control::Count)> held_{};
};

}  // namespace engine
