/*
 * Gives a back press to the first step whose screen is showing; an empty action still uses up the
 * press, so screens below do not react.
 */
#include "garageflow/BackKey.h"

#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"
#include "platform/input/InputState.h"

namespace game::garageflow {

void BackKey::update() {
    if (!engine::InputState::of(runtime()).backPressed()) return;
    for (const Step& step : steps) {
        if (!step.whileShown || !step.whileShown->activeInHierarchy()) continue;
        if (step.back) step.back();
        return;
    }
}

}  // namespace game::garageflow
