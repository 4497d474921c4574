/*
 * Lets the player change driving settings held in the preference store. The handlers do not touch
 * the widgets: they change the setting and call announce(), and update() reads the store again on
 * each call, so changes made elsewhere show up too.
 */
#include "menu/DriveSettingsPanel.h"

#include <cmath>
#include <string>

#include "platform/prefs/PreferenceStore.h"
#include "store/DriveSettings.h"

namespace game {

void DriveSettingsPanel::open() {
    object().setActive(true);
}

void DriveSettingsPanel::close() {
    clicked();
    object().setActive(false);
}

void DriveSettingsPanel::openDriving() {
    clicked();
    open();
}

// close() already calls clicked(), so adding a call here would click twice.
void DriveSettingsPanel::closeDriving() {
    close();
}

// With a setSteering callback the choice is handed over and only the chosen flag is written here;
// without one, the panel clicks and stores the choice itself.
void DriveSettingsPanel::pickSteering(int control) {
    if (setSteering) {
        setSteering(control);
        // Picking here answers the first-launch question too.
        prefs().setInt(keys::SteeringChosen, 1);
    } else {
        clicked();
        drive::chooseSteering(prefs(), control);
    }
    announce();
}

void DriveSettingsPanel::steerSensitivityStep(int direction) {
    clicked();
    drive::stepSteerSensitivity(prefs(), direction);
    announce();
}

void DriveSettingsPanel::toggleAutoAccelerate() {
    clicked();
    drive::setAutoAccelerate(prefs(), !drive::autoAccelerate(prefs()));
    announce();
}

void DriveSettingsPanel::toggleLeftHanded() {
    clicked();
    // Any stored value other than 1 counts as off, so the toggle turns it to on. update() uses the
    // same test.
    drive::setLeftHanded(prefs(), prefs().getInt(leftHandedKey) != 1);
    announce();
}

void DriveSettingsPanel::update() {
    if (sensitivityValue) {
        // Rounded rather than truncated, so a product just under a whole percent does not show one
        // too low.
        const int percent =
            static_cast<int>(std::lround(drive::steerSensitivity(prefs()) * 100.0f));
        sensitivityValue->text = std::to_string(percent) + "%";
    }
    show(autoAccelerate, drive::autoAccelerate(prefs()));
    show(leftHanded, prefs().getInt(leftHandedKey) == 1);
    const int control = prefs().getInt(keys::carcontrols);
    // A stored control outside the list lights no highlight. The engine qualifier is needed
    // because the member show() hides that function.
    for (std::size_t i = 0; i < steeringHighlights.size(); ++i)
        engine::show(steeringHighlights[i], static_cast<int>(i) == control);
}

void DriveSettingsPanel::clicked() const {
    if (click) click();
}

void DriveSettingsPanel::announce() const {
    if (changed) changed();
}

void DriveSettingsPanel::show(const Toggle& toggle, bool on) const {
    if (toggle.face) toggle.face->color = on ? onColour : offColour;
    if (toggle.label) toggle.label->text = on ? "ON" : "OFF";
}

}  // namespace game
