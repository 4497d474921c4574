// Settings shared by every car in the process: the handling preset, the touch input mode and the
// player's driving aids.
#pragma once

#include "platform/vehicle/HandlingPreset.h"

namespace engine {

enum class MobileInputMode { TouchButtons = 0, SteeringWheel = 1, Tilt = 2 };

// How the player's own input is shaped before it reaches the car (the autopilot ignores it).
struct DriveAssists {
    float steerSensitivity = 1.0f;  // scales the steering asked for; 1 is as given
    bool autoAccelerate = false;    // full gas whenever the player is not braking
};

class ControllerSettings {
public:
    // One per process, made on first use; cars pick up a changed preset at their next step.
    static ControllerSettings& Instance();

    ControllerSettings(const ControllerSettings&) = delete;
    ControllerSettings& operator=(const ControllerSettings&) = delete;

    HandlingPreset behaviorPreset() const { return behaviorPreset_; }
    void setBehaviorPreset(HandlingPreset preset) { behaviorPreset_ = preset; }
    MobileInputMode mobileInputMode() const { return mobileInputMode_; }
    void setMobileInputMode(MobileInputMode mode) { mobileInputMode_ = mode; }
    const DriveAssists& driveAssists() const { return driveAssists_; }
    void setDriveAssists(const DriveAssists& assists) { driveAssists_ = assists; }

    // Back to the start-up values, for tests.
    void reset();

private:
    ControllerSettings() = default;

    HandlingPreset behaviorPreset_ = HandlingPreset::Racing;
    MobileInputMode mobileInputMode_ = MobileInputMode::TouchButtons;
    DriveAssists driveAssists_;
};

}  // namespace engine
