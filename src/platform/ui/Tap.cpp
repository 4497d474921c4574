/*
 * Finds buttons by binding or object name and taps them only where a pointer would land.
 * whyUnreachable() is the single judge: tapButton() and tappableButtons() both ask it, and an
 * empty answer means reachable. The tap travels as a pointer press and release through the UI
 * events, so nothing here runs a button's handler directly.
 */
#include "platform/ui/Tap.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiEvents.h"
#include "platform/ui/UiQuery.h"
#include "platform/ui/UiRect.h"

namespace engine {
namespace {

// Touches from tests and scripts use their own finger, so they never cut into a press that a
// real pointer holds.
constexpr int kScriptFinger = 99;

std::string inQuotes(std::string_view s) {
    return "\"" + std::string(s) + "\"";
}

std::string point(glm::vec2 p) {
    std::ostringstream out;
    out << "(" << std::lround(p.x) << ", " << std::lround(p.y) << ")";
    return out.str();
}

// Matches exactly and lists the active scene's buttons before the persistent scene's, which gives
// them the first chance at a tap. A button whose binding and name both match is listed once.
std::vector<Button*> matching(Runtime& runtime, std::string_view target) {
    std::vector<Button*> found;
    for (Scene* scene : {&runtime.activeScene(), &runtime.persistentScene()}) {
        for (Button* button : scene->findComponents<Button>(true)) {
            if (button->binding == target || button->object().name() == target)
                found.push_back(button);
        }
    }
    return found;
}

}  // namespace

std::string buttonLabel(const Button& button) {
    return button.binding.empty() ? button.object().name() : button.binding;
}

// State and box are settled before the hit test, so a failure there is left to be explained by
// what does or does not catch the tap at the centre.
std::optional<std::string> whyUnreachable(Runtime& runtime, const Button& button) {
    const std::string name = inQuotes(button.object().name());
    if (!button.isActiveAndEnabled()) return name + " is hidden";
    if (!button.interactable) return name + " is not interactable";
    const Rect box = rectOnCanvas(button.object());
    const glm::vec2 centre = box.center();
    if (box.width <= 0.0f || box.height <= 0.0f) return name + " has no size";
    if (!Canvas::referenceRect().contains(centre))
        return name + " lies off the canvas, its centre at " + point(centre);
    // Compared by address, so another button on top counts as a cover even if it has the same
    // binding.
    if (buttonAt(runtime, centre) == &button) return std::nullopt;
    const SceneObject* top = uiObjectAt(runtime, centre);
    if (!top) return name + " does not catch a tap at its centre " + point(centre);
    return name + " is covered at " + point(centre) + " by " + inQuotes(top->name());
}

std::optional<std::string> tapButton(Runtime& runtime, std::string_view target) {
    const std::vector<Button*> candidates = matching(runtime, target);
    if (candidates.empty()) return "no button " + inQuotes(target);
    std::optional<std::string> firstReason;
    bool shownReason = false;
    for (Button* button : candidates) {
        std::optional<std::string> why = whyUnreachable(runtime, *button);
        if (!why) {
            tapAt(runtime, rectOnCanvas(button->object()).center());
            // Success means the press and release were sent; what the handler then did is not
            // reported.
            return std::nullopt;
        }
        // A shown button explains more than one hidden on another panel.
        const bool shown = button->isActiveAndEnabled();
        // The kept reason is replaced at most once, by the first shown button's: hidden A, covered
        // B, covered C gives B's reason.
        if (!firstReason || (shown && !shownReason)) {
            firstReason = std::move(why);
            shownReason = shown;
        }
    }
    return firstReason;
}

void tapAt(Runtime& runtime, glm::vec2 canvasPoint) {
    UiEvents& events = UiEvents::of(runtime);
    events.pointerDown(kScriptFinger, canvasPoint);
    events.pointerUp(kScriptFinger, canvasPoint);
}

std::vector<Button*> tappableButtons(Runtime& runtime) {
    std::vector<Button*> found;
    const std::vector<SceneObject*> order = uiDrawOrder(runtime);
    // Walked backwards because what is drawn last lies on top.
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        Button* button = (*it)->get<Button>();
        if (button && !whyUnreachable(runtime, *button)) found.push_back(button);
    }
    return found;
}

}  // namespace engine
