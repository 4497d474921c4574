/*
 * Instantiates the template at the marker's position and rotation, unless either is unset.
 */
#include "track/effects/CAREFFECT.h"

#include "platform/core/Scene.h"

namespace game {

void CAREFFECT::onEnable() {
    if (!EFFECT || !POS) return;
    const engine::Transform& at = POS->transform();
    scene().instantiate(*EFFECT, at.position(), at.rotation());
}

}  // namespace game
