/*
 * Runs a button's two callbacks: click answers whether the button took the press, while release
 * runs its callback without checking clickable.
 */
#include "platform/ui/Button.h"

#include <exception>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

namespace engine {

bool Button::clickable() const {
    return interactable && isActiveAndEnabled();
}

// False only when the button is not clickable; a missing or throwing onClick still counts as a
// click taken.
bool Button::click() {
    if (!clickable()) return false;
    if (!onClick) return true;
    try {
        onClick();
    } catch (const std::exception& e) {
        log().error("Button \"" + object().name() + "\" click failed: " + e.what());
    } catch (...) {
        log().error("Button \"" + object().name() + "\" click failed: unknown exception");
    }
    return true;
}

void Button::release() {
    if (!onRelease) return;
    try {
        onRelease();
    } catch (const std::exception& e) {
        log().error("Button \"" + object().name() + "\" release failed: " + e.what());
    }
}

}  // namespace engine
