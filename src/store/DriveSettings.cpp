/*
 * Reads and writes the driving aids and the steering pick straight from the preference store, with
 * no copy kept here. Stored sensitivity passes through one range check, which both stepping and
 * the aids bundle rely on. A changed aid reaches the controller settings when applyAssists is next
 * called.
 */
#include "store/DriveSettings.h"

#include <algorithm>
#include <cmath>

#include "store/Keys.h"

namespace game::drive {

float steerSensitivity(const engine::PreferenceStore& prefs) {
    const float stored = prefs.getFloat(keys::SteerSensitivity);
    // Absent reads 0; anything outside the panel's range is not a value a build wrote.
    if (!std::isfinite(stored) || stored < kSensitivityMin || stored > kSensitivityMax) return 1.0f;
    return stored;
}

float stepSteerSensitivity(engine::PreferenceStore& prefs, int direction) {
    // Counts in whole steps, so an off-grid value snaps first: 1.1 / 0.25 rounds to 4, and one
    // step up gives 5 * 0.25 = 1.25. From 1.5 the seventh step would be 1.75 and is clamped back.
    const float steps = std::round(steerSensitivity(prefs) / kSensitivityStep) +
                        static_cast<float>(std::clamp(direction, -1, 1));
    const float value = std::clamp(steps * kSensitivityStep, kSensitivityMin, kSensitivityMax);
    // Compared with the raw stored number, so a step at the end of the range writes nothing.
    if (value != prefs.getFloat(keys::SteerSensitivity))
        prefs.setFloat(keys::SteerSensitivity, value);
    return value;
}

bool autoAccelerate(const engine::PreferenceStore& prefs) {
    return prefs.getInt(keys::AutoAccelerate) == 1;
}

void setAutoAccelerate(engine::PreferenceStore& prefs, bool on) {
    prefs.setInt(keys::AutoAccelerate, on ? 1 : 0);
}

bool leftHanded(const engine::PreferenceStore& prefs) {
    return prefs.getInt(keys::LeftHanded) == 1;
}

void setLeftHanded(engine::PreferenceStore& prefs, bool on) {
    prefs.transaction([&] {
        prefs.setInt(keys::LeftHanded, on ? 1 : 0);
        prefs.setInt(keys::sidecontrol, on ? 1 : 0);
    });
}

engine::DriveAssists assists(const engine::PreferenceStore& prefs) {
    return {steerSensitivity(prefs), autoAccelerate(prefs)};
}

void applyAssists(const engine::PreferenceStore& prefs) {
    engine::ControllerSettings::Instance().setDriveAssists(assists(prefs));
}

bool steeringChosen(const engine::PreferenceStore& prefs) {
    return prefs.getInt(keys::SteeringChosen) != 0;
}

void chooseSteering(engine::PreferenceStore& prefs, int control) {
    // An unknown control leaves the pick unmade.
    if (control < 0 || control > 2) return;
    prefs.transaction([&] {
        prefs.setInt(keys::carcontrols, control);
        prefs.setInt(keys::SteeringChosen, 1);
    });
}

}  // namespace game::drive
