/*
 * Keeps named axis values and the button state of the previous frame, against which buttonReleased
 * compares the current one.
 */
#include "platform/input/PointerState.h"

#include <memory>

namespace engine {

PointerState& PointerState::of(Runtime& runtime) {
    if (PointerState* state = runtime.service<PointerState>()) return *state;
    return runtime.addService(std::make_unique<PointerState>());
}

float PointerState::axis(std::string_view name) const {
    const auto found = axes_.find(name);
    return found == axes_.end() ? 0.0f : found->second;
}

void PointerState::setAxis(std::string_view name, float value) {
    // Looked up by view, so a string is built only for a new name.
    if (const auto found = axes_.find(name); found != axes_.end()) {
        found->second = value;
    } else {
        axes_.emplace(std::string(name), value);
    }
}

void PointerState::render(Runtime& runtime) {
    (void)runtime;
    // Until this copy runs, a released button still reads as just released.
    heldLastFrame_ = held_;
}

}  // namespace engine
