// Keys, gamepad and device tilt as game code reads them. The windowed front-end writes it from
// SDL events; headless runs and tests set it directly, so nothing here touches SDL.
#pragma once

#include <array>
#include <cstddef>
#include <optional>

#include <glm/glm.hpp>

#include "platform/core/Runtime.h"

namespace engine {

// The keys the game listens to, by position on the keyboard (W is where W is on US layouts).
enum class Key {
    Up,
    Down,
    Left,
    Right,
    W,
    A,
    S,
    D,
    Space,
    LeftShift,
    RightShift,
    N,
    Escape,
    Count
};

struct GamepadState {
    bool connected = false;
    float leftX = 0.0f;         // -1 full left .. 1 full right, dead zone already removed
    float leftY = 0.0f;         // -1 full up .. 1 full down
    float leftTrigger = 0.0f;   // 0 .. 1
    float rightTrigger = 0.0f;  // 0 .. 1
    bool south = false;         // A on most pads
    bool west = false;          // X on most pads
    bool east = false;
    bool north = false;
    bool start = false;
};

class InputState : public RuntimeService {
public:
    // The tilt angle, either way, that counts as full steering lock.
    static constexpr float kFullTiltDegrees = 30.0f;
    // How fast the emulated tilt follows keys or stick, in full tilts per second.
    static constexpr float kEmulatedTiltRate = 2.0f;

    // The runtime's input state, created on first use.
    static InputState& of(Runtime& runtime);

    bool keyHeld(Key key) const { return keys_[index(key)]; }
    void setKeyHeld(Key key, bool held) { keys_[index(key)] = held; }
    // Went down since the frame before: a held key counts once, as a tap does.
    bool keyPressed(Key key) const { return pressed_[index(key)]; }
    // The player asked to go back one step: Escape, the phone's back key (which arrives as
    // Escape) or B on a pad, each counted once per press.
    bool backPressed() const { return keyPressed(Key::Escape) || padBackPressed_; }
    // Everything let go, as when the window loses focus.
    void releaseAll();

    GamepadState gamepad;

    // The accelerometer reading in m/s^2 on the device's axes, gravity included; empty on
    // devices without one.
    std::optional<glm::vec3> accelerometer;

    // Sideways tilt, -1 (tilted left) .. 1 (tilted right): from the accelerometer when there is
    // one, otherwise the emulated tilt that keys and the gamepad stick lean.
    float tilt() const;
    float emulatedTilt() const { return emulatedTilt_; }
    // Moves the emulated tilt towards what the keys and stick ask, at a limited rate, so that a
    // key press leans the "device" over rather than snapping it.
    void stepEmulatedTilt(float realDeltaTime);

    void beginFrame(Runtime& runtime) override;

private:
    static std::size_t index(Key key) { return static_cast<std::size_t>(key); }
    float emulatedTarget() const;

    using KeyFlags = std::array<bool, static_cast<std::size_t>(Key::Count)>;
    KeyFlags keys_{};
    KeyFlags keysBefore_{};  // as the previous frame saw them
    KeyFlags pressed_{};
    bool padBackBefore_ = false;
    bool padBackPressed_ = false;
    float emulatedTilt_ = 0.0f;
};

// Sideways tilt (-1 .. 1) from an accelerometer reading, for a device held in landscape with
// its top edge on the left: at rest the reading points away from the ground, along the device's
// +X. Turning the device clockwise, like a steering wheel to the right, gives positive values;
// a device lying flat gives 0.
float tiltFromAccelerometer(glm::vec3 reading);

}  // namespace engine
