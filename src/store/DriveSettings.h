// The player's driving aids as the store keeps them (steering sensitivity, auto-accelerate,
// left-handed controls) and the first-launch steering pick, for both front-ends.
#pragma once

#include "platform/prefs/PreferenceStore.h"
#include "platform/vehicle/ControllerSettings.h"

namespace game::drive {

// The sensitivity steps a settings panel offers; an absent or unknown value reads as 1.
inline constexpr float kSensitivityMin = 0.5f;
inline constexpr float kSensitivityMax = 1.5f;
inline constexpr float kSensitivityStep = 0.25f;

float steerSensitivity(const engine::PreferenceStore& prefs);
// One step up (+1) or down (-1), kept within the range; returns the stored value.
float stepSteerSensitivity(engine::PreferenceStore& prefs, int direction);

bool autoAccelerate(const engine::PreferenceStore& prefs);
void setAutoAccelerate(engine::PreferenceStore& prefs, bool on);

bool leftHanded(const engine::PreferenceStore& prefs);
// Handedness is one fact about the player: the garage flow's pedal side follows it.
void setLeftHanded(engine::PreferenceStore& prefs, bool on);

// The aids as the player's car reads them.
engine::DriveAssists assists(const engine::PreferenceStore& prefs);
// Puts the stored aids in force for every car; cheap enough for every frame.
void applyAssists(const engine::PreferenceStore& prefs);

// The first-launch steering pick: asked until answered once.
bool steeringChosen(const engine::PreferenceStore& prefs);
// Stores the steering input (0 buttons, 1 wheel, 2 tilt) and that the pick was made.
void chooseSteering(engine::PreferenceStore& prefs, int control);

}  // namespace game::drive
