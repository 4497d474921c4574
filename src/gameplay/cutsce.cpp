/*
 * Shows four cameras in turn for 2, 2, 2 and 1 seconds, then calls the manager's skipButtonDelay()
 * if there is one and switches its own object off.
 */
#include "gameplay/cutsce.h"

#include "gameplay/GameManager.h"
#include "platform/core/SceneObject.h"

namespace game {

void cutsce::play() {
    startSequence<"wait">();
}

engine::Sequence cutsce::wait() {
    engine::show(cm1, true);
    co_await engine::after(2.0);
    engine::show(cm1, false);
    engine::show(cm2, true);
    co_await engine::after(2.0);
    // Earlier cameras are hidden again at each change, even those already off, before the next one
    // is shown.
    for (const Object& shown : {cm1, cm2})
        engine::show(shown, false);
    engine::show(cm3, true);
    co_await engine::after(2.0);
    for (const Object& shown : {cm1, cm2, cm3})
        engine::show(shown, false);
    engine::show(cm4, true);
    co_await engine::after(1.0);
    for (const Object& shown : {cm1, cm2, cm3, cm4})
        engine::show(shown, false);
    if (GameManager::instance) GameManager::instance->skipButtonDelay();
    object().setActive(false);
}

}  // namespace game
