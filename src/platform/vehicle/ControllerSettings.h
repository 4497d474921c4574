// Settings shared by every car in the process: the handling preset and the touch input mode.
#pragma once

#include "platform/vehicle/HandlingPreset.h"

namespace engine {

enum class MobileInputMode { TouchButtons = 0, SteeringWheel = 1, Tilt = 2 };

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

    // Back to the start-up values, for tests.
    void reset();

private:
    ControllerSettings() = default;

    HandlingPreset behaviorPreset_ = HandlingPreset::Racing;
    MobileInputMode mobileInputMode_ = MobileInputMode::TouchButtons;
};

}  // namespace engine
