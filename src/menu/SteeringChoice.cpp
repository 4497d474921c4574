/*
 * Derives the steering screen's visibility from the preferences on every update, so a stored pick
 * keeps it closed.
 */
#include "menu/SteeringChoice.h"

#include "platform/prefs/PreferenceStore.h"
#include "store/DriveSettings.h"
#include "store/Keys.h"

namespace game {

bool SteeringChoice::due() const {
    return !drive::steeringChosen(prefs()) && (afterKey.empty() || prefs().getInt(afterKey) != 0);
}

void SteeringChoice::chooseSteering(int control) {
    // An out-of-range control stores nothing and returns before the hide, leaving the screen up.
    if (control < 0 || control > 2) return;
    if (setSteering) {
        setSteering(control);
        prefs().setInt(keys::SteeringChosen, 1);
    } else {
        if (click) click();
        drive::chooseSteering(prefs(), control);
    }
    engine::show(panel, false);
}

void SteeringChoice::update() {
    engine::show(panel, due());
}

}  // namespace game
