/*
 * Turns button and drag callbacks into held flags and a wheel angle, and redraws the controls from
 * them. The callbacks change state as they arrive; update() then picks the group for the current
 * steering mode, lets the wheel spring back and places the images. Disabling clears both the flags
 * and the wheel.
 */
#include "platform/input/TouchControls.h"

#include <cmath>

#include "platform/core/Clock.h"
#include "platform/core/SceneObject.h"
#include "platform/input/InputState.h"
#include "platform/ui/Button.h"
#include "platform/ui/DragArea.h"
#include "platform/ui/UiRect.h"
#include "platform/vehicle/ControllerSettings.h"

namespace engine {

void TouchControls::bind(Button& button, Control control) {
    // The callbacks test this Ref before each call and do nothing once it is empty.
    const Ref<TouchControls> self(this);
    button.onClick = [self, control] {
        if (self) self->press(control);
    };
    button.onRelease = [self, control] {
        if (self) self->release(control);
    };
}

void TouchControls::bindWheel(DragArea& area) {
    const Ref<TouchControls> self(this);
    area.onDrag = [self](glm::vec2 delta) {
        if (self) self->wheel.drag(delta);
    };
    area.onEndDrag = [self] {
        if (self) self->wheel.letGo();
    };
}

void TouchControls::update() {
    // Goes first, so a wheel reset by a mode change is drawn at zero in the same update.
    showMode();
    // Real time: the wheel comes back even while the game runs slowed down.
    wheel.step(time().unscaledDeltaTime());
    placeWheel();
    placeTiltMarker();
}

void TouchControls::onDisable() {
    held_.fill(false);
    wheel.reset();
    // Draws the wheel at zero now, without relying on another update().
    placeWheel();
}

void TouchControls::showMode() {
    const MobileInputMode mode = ControllerSettings::Instance().mobileInputMode();
    show(buttonsGroup, mode == MobileInputMode::TouchButtons);
    show(wheelGroup, mode == MobileInputMode::SteeringWheel);
    show(tiltGroup, mode == MobileInputMode::Tilt);
    // A control that vanished with its mode must not stay held.
    if (mode != MobileInputMode::TouchButtons) {
        release(Control::Left);
        release(Control::Right);
    }
    // A reset, not letGo(): outside its mode the wheel drops to zero at once, even with a finger
    // still on it.
    if (mode != MobileInputMode::SteeringWheel) wheel.reset();
}

void TouchControls::placeWheel() {
    // Clockwise on screen is a negative turn about the canvas normal (+y up, +x right).
    if (wheelImage) wheelImage->transform().setLocalEulerAngles({0.0f, 0.0f, -wheel.angle()});
    if (SceneObject* knob = wheelKnob.get()) {
        if (auto* rect = knob->get<UiRect>()) {
            const float a = glm::radians(wheel.angle());
            // Sine for x and cosine for y put angle zero at the top: at 90 degrees and radius 100
            // the knob sits at (100, 0), the right side.
            rect->position = wheelKnobRadius * glm::vec2(std::sin(a), std::cos(a));
        }
    }
}

void TouchControls::placeTiltMarker() {
    SceneObject* marker = tiltMarker.get();
    if (!marker) return;
    if (auto* rect = marker->get<UiRect>()) {
        rect->position.x = tiltTravel * InputState::of(runtime()).tilt();
    }
}

}  // namespace engine
