/*
 * Turns the player's keys, gamepad and on-screen controls into one drive command per physics step
 * and writes it to the car. Free functions take the readings through a snapshot, a mix of sources
 * and the driving aids, while the ramp carries on/off steering from step to step. The component
 * runs that chain in fixedUpdate, remembering whether it wrote last time and whether nitro is
 * held. An enabled autopilot cuts the chain short.
 */
#include "platform/vehicle/MobileCarInput.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Clock.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"
#include "platform/input/InputState.h"
#include "platform/input/TouchControls.h"
#include "platform/vehicle/Autopilot.h"
#include "platform/vehicle/CarController.h"

namespace engine {
namespace {

// Compares by size but keeps the sign, so 0.5 against -0.8 gives -0.8; on a tie the first argument
// wins.
float strongest(float a, float b) {
    return std::abs(b) > std::abs(a) ? b : a;
}

float pedal(bool key, float trigger, bool touch) {
    return std::clamp(std::max({key ? 1.0f : 0.0f, trigger, touch ? 1.0f : 0.0f}), 0.0f, 1.0f);
}

}  // namespace

PlayerControls readControls(const InputState& input, const TouchControls* touch) {
    PlayerControls c;
    c.keyGas = input.keyHeld(Key::Up) || input.keyHeld(Key::W);
    c.keyBrake = input.keyHeld(Key::Down) || input.keyHeld(Key::S);
    c.keyLeft = input.keyHeld(Key::Left) || input.keyHeld(Key::A);
    c.keyRight = input.keyHeld(Key::Right) || input.keyHeld(Key::D);
    c.keyHandbrake = input.keyHeld(Key::Space);
    c.keyNitro =
        input.keyHeld(Key::LeftShift) || input.keyHeld(Key::RightShift) || input.keyHeld(Key::N);
    c.stickX = input.gamepad.leftX;
    c.gasTrigger = input.gamepad.rightTrigger;
    c.brakeTrigger = input.gamepad.leftTrigger;
    c.padHandbrake = input.gamepad.south;
    c.padNitro = input.gamepad.west;
    // With no touch controls, or disabled ones, the touch fields keep their defaults of false and
    // 0 and so add nothing to the mix.
    if (touch && touch->isActiveAndEnabled()) {
        using Control = TouchControls::Control;
        c.touchLeft = touch->held(Control::Left);
        c.touchRight = touch->held(Control::Right);
        c.touchGas = touch->held(Control::Gas);
        c.touchBrake = touch->held(Control::Brake);
        c.wheelSteer = touch->wheel.steer();
    }
    c.tilt = input.tilt();
    c.tiltEmulated = !input.accelerometer.has_value();
    return c;
}

float digitalSteerTarget(const PlayerControls& c, MobileInputMode mode) {
    if (mode == MobileInputMode::Tilt && c.tiltEmulated) return 0.0f;
    bool left = c.keyLeft;
    bool right = c.keyRight;
    if (mode == MobileInputMode::TouchButtons) {
        left = left || c.touchLeft;
        right = right || c.touchRight;
    }
    // Left and right held together cancel to 0.
    return (right ? 1.0f : 0.0f) - (left ? 1.0f : 0.0f);
}

DriveCommand mixControls(const PlayerControls& c, MobileInputMode mode, float rampedDigitalSteer) {
    DriveCommand command;
    float steer = strongest(rampedDigitalSteer, c.stickX);
    if (mode == MobileInputMode::SteeringWheel) steer = strongest(steer, c.wheelSteer);
    if (mode == MobileInputMode::Tilt) steer = c.tiltEmulated ? c.tilt : strongest(steer, c.tilt);
    command.steer = std::clamp(steer, -1.0f, 1.0f);

    const float gas = pedal(c.keyGas, c.gasTrigger, c.touchGas);
    const float brake = pedal(c.keyBrake, c.brakeTrigger, c.touchBrake);
    // Both pedals share one signed axis: gas 1.0 with brake 0.4 gives 0.6, and two full pedals
    // give 0.
    command.throttle = gas - brake;
    command.handbrake = c.keyHandbrake || c.padHandbrake;
    command.nitro = c.keyNitro || c.padNitro;
    return command;
}

DriveCommand applyAssists(DriveCommand command, const DriveAssists& assists) {
    command.steer =
        std::clamp(command.steer * std::max(assists.steerSensitivity, 0.0f), -1.0f, 1.0f);
    // A throttle of exactly 0 counts as not braking, so equal gas and brake also become full gas.
    // The command is then never neutral while this aid is on.
    if (assists.autoAccelerate && command.throttle >= 0.0f) command.throttle = 1.0f;
    return command;
}

float SteerRamp::step(float target, float deltaTime) {
    // A negative step would turn the clamp's bounds round, which std::clamp does not allow.
    const float dt = std::max(deltaTime, 0.0f);
    // Heading back (or across) the middle uses the quicker rate, so letting go feels crisp.
    const bool outwards = target != 0.0f && (value_ == 0.0f || (target > 0.0f) == (value_ > 0.0f));
    const float rate = outwards && std::abs(target) >= std::abs(value_) ? kOutRate : kBackRate;
    const float limit = rate * dt;
    // At 0.02 s a step, 0 to full lock moves 0.05 each time and takes 0.4 s; the way back moves
    // 0.08. The clamp lands exactly on the target, which lets a released key reach a true 0.
    value_ += std::clamp(target - value_, -limit, limit);
    return value_;
}

bool MobileCarInput::autopilotDriving() const {
    const Autopilot* autopilot = object().get<Autopilot>();
    return autopilot && autopilot->isActiveAndEnabled();
}

void MobileCarInput::start() {
    if (touchControls) return;
    const auto found = runtime().activeScene().findComponents<TouchControls>(true);
    if (!found.empty()) touchControls = found.front();
}

void MobileCarInput::fixedUpdate() {
    CarController* car = object().get<CarController>();
    if (!car) return;
    if (autopilotDriving()) {
        // Nitro is let go before the autopilot takes over, and clearing the ramp and the write
        // flag means no old steering or neutral write follows when it hands back.
        nitro(false);
        ramp_.reset();
        last_ = DriveCommand{};
        wroteLastStep_ = false;
        return;
    }
    const ControllerSettings& settings = ControllerSettings::Instance();
    const MobileInputMode mode = settings.mobileInputMode();
    const PlayerControls controls = readControls(InputState::of(runtime()), touchControls.get());
    ramp_.step(digitalSteerTarget(controls, mode), time().fixedDeltaTime());
    last_ = applyAssists(mixControls(controls, mode, ramp_.value()), settings.driveAssists());
    nitro(last_.nitro);

    const bool driving = !last_.neutral();
    // The step after the last input still writes once, so the car doesn't keep the old command.
    // Steering that is still ramping back counts as input until it reaches 0.
    if (driving || wroteLastStep_) {
        car->setThrottle(last_.throttle);
        // Braking travels as negative throttle, so the separate brake is held at 0.
        car->setBrake(0.0f);
        car->setSteer(last_.steer);
        car->setHandbrake(last_.handbrake);
    }
    wroteLastStep_ = driving;
}

void MobileCarInput::onDisable() {
    // Gives a held nitro its closing onNitroUp, as fixedUpdate may not run again to do so.
    nitro(false);
}

void MobileCarInput::nitro(bool wanted) {
    // Callbacks run only on a change, not on every step the button is held.
    if (wanted == nitroHeld_) return;
    nitroHeld_ = wanted;
    const auto& call = wanted ? onNitroDown : onNitroUp;
    if (call) call();
}

}  // namespace engine
