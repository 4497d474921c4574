/*
 * Works from the stored right-handed place, so repeated updates never drift: x 300 gives -300 on
 * each mirrored pass.
 */
#include "garageflow/ControlsLayout.h"

#include "platform/prefs/PreferenceStore.h"
#include "store/Keys.h"

namespace game::garageflow {

void ControlsLayout::update() {
    const float side = prefs().getInt(keys::sidecontrol) == 1 ? -1.0f : 1.0f;
    for (const Part& part : parts_) {
        if (part.rect) part.rect->position = {part.rightHanded.x * side, part.rightHanded.y};
    }
}

}  // namespace game::garageflow
