// The player's hands on the car: turns keys, gamepad and the on-screen controls of the current
// steering mode into the CarController's throttle, steer and handbrake at every physics step.
//
// Who drives: an enabled Autopilot on the car always does, and this component then keeps off the
// controls. Otherwise the player drives while giving any input; a player who gives none leaves
// the controls as they are (after one neutral write when letting go), so fixed inputs held by a
// play script, or anything else that sets the controller, are never overwritten by an idle
// player.
#pragma once

#include <functional>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/vehicle/ControllerSettings.h"

namespace engine {

class InputState;
class TouchControls;

// What the player asks for in one physics step, from every source at once.
struct PlayerControls {
    // Keyboard: arrows or WASD, space, shift or N.
    bool keyGas = false;
    bool keyBrake = false;
    bool keyLeft = false;
    bool keyRight = false;
    bool keyHandbrake = false;
    bool keyNitro = false;
    // Gamepad: left stick, triggers, south and west buttons.
    float stickX = 0.0f;
    float gasTrigger = 0.0f;
    float brakeTrigger = 0.0f;
    bool padHandbrake = false;
    bool padNitro = false;
    // On-screen controls.
    bool touchLeft = false;
    bool touchRight = false;
    bool touchGas = false;
    bool touchBrake = false;
    float wheelSteer = 0.0f;  // the steering wheel, -1 .. 1
    // Device tilt, -1 .. 1 (sensor or emulated).
    float tilt = 0.0f;
    // No accelerometer: keys and stick lean the tilt instead of steering by themselves.
    bool tiltEmulated = false;
};

PlayerControls readControls(const InputState& input, const TouchControls* touch);

struct DriveCommand {
    float throttle = 0.0f;  // -1 .. 1; negative brakes, then reverses
    float steer = 0.0f;     // -1 .. 1, positive right
    bool handbrake = false;
    bool nitro = false;
    bool neutral() const { return throttle == 0.0f && steer == 0.0f && !handbrake && !nitro; }
};

// The direction the on/off steering controls (keys, and the left/right buttons in their mode)
// ask for: -1, 0 or 1. In tilt mode without an accelerometer the keys steer through the
// emulated tilt only, so they ask for nothing here.
float digitalSteerTarget(const PlayerControls& controls, MobileInputMode mode);

// One step's command. `rampedDigitalSteer` is the on/off steering after its ramp; the strongest
// of it, the stick and the mode's own steering (wheel or tilt) wins. An emulated tilt already
// carries the keys and stick, so in that case it steers alone.
DriveCommand mixControls(const PlayerControls& controls, MobileInputMode mode,
                         float rampedDigitalSteer);

// The player's driving aids on one step's command: the steering scaled by the sensitivity (and
// kept within full lock), and with auto-accelerate full gas unless the player brakes.
DriveCommand applyAssists(DriveCommand command, const DriveAssists& assists);

// Moves on/off steering towards its target at a limited rate, so a key press does not snap the
// wheels to full lock: out towards lock at kOutRate, back towards the middle at kBackRate.
class SteerRamp {
public:
    static constexpr float kOutRate = 2.5f;   // full locks per second
    static constexpr float kBackRate = 4.0f;  // full locks per second
    float step(float target, float deltaTime);
    float value() const { return value_; }
    void reset() { value_ = 0.0f; }

private:
    float value_ = 0.0f;
};

class MobileCarInput : public Component {
public:
    // The nitro hold of the game: run when the nitro key or button goes down and up.
    std::function<void()> onNitroDown;
    std::function<void()> onNitroUp;
    // The on-screen controls read; found in the scene when the component starts if not set.
    Ref<TouchControls> touchControls;

    // An enabled Autopilot on the car drives it; the player's input waits.
    bool autopilotDriving() const;
    const DriveCommand& lastCommand() const { return last_; }

    void start() override;
    void fixedUpdate() override;
    void onDisable() override;

private:
    void nitro(bool wanted);

    SteerRamp ramp_;
    DriveCommand last_;
    bool wroteLastStep_ = false;
    bool nitroHeld_ = false;
};

}  // namespace engine
