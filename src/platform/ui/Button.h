// A tappable UI element. The scene records what it is bound to as text (the handler and its
// argument as a call), so scripts and people can name it; the click itself runs `onClick`.
#pragma once

#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {

class Button : public Component {
public:
    bool interactable = true;
    std::string binding;  // e.g. allGamePlayButtonsClicks("pausebtn")
    std::function<void()> onClick;
    // A hold button (nitro, gas) acts when pressed and again when let go: onClick runs on the
    // press and onRelease on the release, recorded as `releaseBinding` (e.g. NosUp()).
    std::function<void()> onRelease;
    std::string releaseBinding;

    // Shown, enabled and interactable: what a player could tap.
    bool clickable() const;
    // Runs the handler if the button is clickable; false when the click was refused. A handler
    // that throws is logged, as a faulty hook is, and the click still counts.
    bool click();
    // Lets go of a hold button; runs onRelease even when the button was hidden meanwhile, so a
    // held boost never sticks.
    void release();
};

// Lets a referenced button take taps or not; an empty reference does nothing.
inline void setUsable(const Ref<Button>& button, bool usable) {
    if (button) button->interactable = usable;
}

}  // namespace engine
