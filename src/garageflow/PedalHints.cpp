/*
 * Folds keys, touch and triggers into one gas and one brake state per update and reports a change
 * from released to pressed to the manager, provided the demo is running and nothing covers the
 * pedals.
 */
#include "garageflow/PedalHints.h"

#include "garageflow/GamePlayManager.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"
#include "platform/input/InputState.h"
#include "platform/input/TouchControls.h"
#include "platform/vehicle/MobileCarInput.h"

namespace game::garageflow {

bool PedalHints::pedalsInPlay() const {
    if (!manager || !manager->inDemo()) return false;
    if (!manager->vehicleControlsCanvas || !manager->vehicleControlsCanvas->activeInHierarchy())
        return false;
    for (const auto& cover : covers) {
        if (cover && cover->activeInHierarchy()) return false;
    }
    return true;
}

void PedalHints::update() {
    const engine::PlayerControls c =
        engine::readControls(engine::InputState::of(runtime()), touchControls.get());
    const bool gas = c.keyGas || c.touchGas || c.gasTrigger > 0.0f;
    const bool brake = c.keyBrake || c.touchBrake || c.brakeTrigger > 0.0f;
    // Acting on the press only: a pedal held through a hint change does not skip the next hint.
    if (pedalsInPlay()) {
        if (gas && !gasBefore_) manager->racepressdemo();
        if (brake && !brakeBefore_) manager->brakepressdemo();
    }
    // Stored even while the pedals are out of play: gas held while a cover closes is already old,
    // so it sends no racepressdemo until it is let go and pressed again.
    gasBefore_ = gas;
    brakeBefore_ = brake;
}

}  // namespace game::garageflow
