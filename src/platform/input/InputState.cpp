#include "platform/input/InputState.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace engine {
namespace {

// Below this much gravity in the screen's plane the device lies flat and has no steering angle.
constexpr float kFlatReading = 2.0f;  // m/s^2

}  // namespace

InputState& InputState::of(Runtime& runtime) {
    if (InputState* state = runtime.service<InputState>()) return *state;
    return runtime.addService(std::make_unique<InputState>());
}

void InputState::releaseAll() {
    keys_.fill(false);
    const bool connected = gamepad.connected;
    gamepad = GamepadState{};
    gamepad.connected = connected;
}

float InputState::tilt() const {
    if (accelerometer) return tiltFromAccelerometer(*accelerometer);
    return emulatedTilt_;
}

float InputState::emulatedTarget() const {
    float target = 0.0f;
    if (keyHeld(Key::Left) || keyHeld(Key::A)) target -= 1.0f;
    if (keyHeld(Key::Right) || keyHeld(Key::D)) target += 1.0f;
    // The stick leans as far as it is pushed; keys lean all the way.
    if (std::abs(gamepad.leftX) > std::abs(target)) target = gamepad.leftX;
    return std::clamp(target, -1.0f, 1.0f);
}

void InputState::stepEmulatedTilt(float realDeltaTime) {
    const float target = emulatedTarget();
    const float step = kEmulatedTiltRate * std::max(realDeltaTime, 0.0f);
    emulatedTilt_ += std::clamp(target - emulatedTilt_, -step, step);
}

void InputState::beginFrame(Runtime& runtime) {
    for (std::size_t i = 0; i < keys_.size(); ++i)
        pressed_[i] = keys_[i] && !keysBefore_[i];
    keysBefore_ = keys_;
    padBackPressed_ = gamepad.east && !padBackBefore_;
    padBackBefore_ = gamepad.east;
    // Real time: a paused game (time scale 0) still shows the tilt the player leans.
    stepEmulatedTilt(runtime.clock().unscaledDeltaTime());
}

float tiltFromAccelerometer(glm::vec3 reading) {
    const float inPlane = std::hypot(reading.x, reading.y);
    if (inPlane < kFlatReading) return 0.0f;
    const float degrees = glm::degrees(std::atan2(reading.y, reading.x));
    return std::clamp(degrees / InputState::kFullTiltDegrees, -1.0f, 1.0f);
}

}  // namespace engine
