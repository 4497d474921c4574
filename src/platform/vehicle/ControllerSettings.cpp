/*
 * Builds the one shared settings object on first use and restores its defaults, which must match
 * the header's initialisers.
 */
#include "platform/vehicle/ControllerSettings.h"

namespace engine {

ControllerSettings& ControllerSettings::Instance() {
    static ControllerSettings settings;
    return settings;
}

void ControllerSettings::reset() {
    behaviorPreset_ = HandlingPreset::Racing;
    mobileInputMode_ = MobileInputMode::TouchButtons;
    driveAssists_ = {};
}

}  // namespace engine
