/*
 * Sets each live part's position again from its two stored places every frame, so a changed
 * preference needs no notification.
 */
#include "gameplay/ControlsLayout.h"

#include "platform/prefs/PreferenceStore.h"

namespace game {

bool ControlsLayout::mirrored() const {
    return !sideKey.empty() && prefs().getInt(sideKey) == 1;
}

void ControlsLayout::update() {
    const bool left = mirrored();
    for (const Part& part : parts_) {
        if (part.rect) part.rect->position = left ? part.leftHanded : part.rightHanded;
    }
}

}  // namespace game
