/*
 * Routes pointer, wheel and text input to the UI controls. pointerDown resolves what lies under
 * the point once and stores it in pointers_ under the pointer's id; later moves and the release
 * act on that record, not on what is under the pointer by then. A release, a repeated down or a
 * cancel takes the record out before calling into its controls. Text goes to the one focused
 * field, which all pointers share and a press elsewhere gives up.
 */
#include "platform/ui/UiEvents.h"

#include <cmath>
#include <memory>

#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/DragArea.h"
#include "platform/ui/InputField.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiQuery.h"
#include "platform/ui/UiRect.h"

namespace engine {

namespace {

// What a press at the point reaches: the nearest handler at or above the topmost object there,
// so a backdrop or a greyed button on top shields whatever lies beneath.
struct Target {
    Button* button = nullptr;
    Slider* slider = nullptr;
    InputField* field = nullptr;
    DragArea* dragArea = nullptr;
    ScrollRect* scroll = nullptr;  // the scroll view around it, if any
};

template <class T>
T* enabledOn(const SceneObject& object) {
    T* found = object.get<T>();
    return found && found->isActiveAndEnabled() ? found : nullptr;
}

Target targetAt(Runtime& runtime, glm::vec2 point) {
    Target target;
    bool handled = false;
    // The first object with an enabled handler settles the target; after that the climb goes on
    // only to find the enclosing scroll view. It ends at the nearest one, so handlers above a
    // scroll view are not reached from inside it.
    for (SceneObject* o = uiObjectAt(runtime, point); o; o = o->transform().parent()) {
        if (!handled) {
            target.button = enabledOn<Button>(*o);
            target.slider = enabledOn<Slider>(*o);
            target.field = enabledOn<InputField>(*o);
            target.dragArea = enabledOn<DragArea>(*o);
            handled = target.button || target.slider || target.field || target.dragArea;
        }
        if (ScrollRect* scroll = enabledOn<ScrollRect>(*o)) {
            target.scroll = scroll;
            break;
        }
    }
    // Checked after the climb on purpose: a control that cannot be used still counts as the
    // handler, so the press does not pass on to a button further up.
    if (target.button && !target.button->clickable()) target.button = nullptr;
    if (target.slider && !target.slider->interactable) target.slider = nullptr;
    if (target.field && !target.field->interactable) target.field = nullptr;
    return target;
}

}  // namespace

UiEvents& UiEvents::of(Runtime& runtime) {
    if (UiEvents* events = runtime.service<UiEvents>()) return *events;
    return runtime.addService(std::make_unique<UiEvents>(runtime));
}

void UiEvents::pointerDown(int pointerId, glm::vec2 canvasPoint) {
    if (const auto stale = pointers_.find(pointerId); stale != pointers_.end()) {
        // A down without its up (a lost event): let the old press go without a click.
        const Pointer old = stale->second;
        pointers_.erase(stale);
        letGo(old, pointerId);
    }
    // Looked up after the old press is let go, so the new one meets the UI as that release left
    // it.
    const Target target = targetAt(runtime_, canvasPoint);
    Pointer pointer;
    pointer.down = pointer.last = canvasPoint;
    pointer.scroll = target.scroll;

    // Pressing the field being edited keeps the edit; anything else ends it, bare space included,
    // where target.field is null. The old field is finished before a new one takes the focus.
    if (target.field != focusedField()) endEdit();
    if (target.field) focus(target.field);
    if (target.button) {
        pointer.button = target.button;
        // A hold button acts at the press, a plain one waits for pointerUp. The result of click()
        // is kept so that a release is sent only for a click that ran.
        if (target.button->onRelease) pointer.hold = target.button->click();
    }
    if (target.slider) {
        pointer.slider = target.slider;
        target.slider->held = true;
        // The slider jumps to the pressed point at once, without waiting for a move.
        slide(*target.slider, canvasPoint);
    }
    pointer.dragArea = target.dragArea;
    pointers_[pointerId] = pointer;
}

void UiEvents::pointerMove(int pointerId, glm::vec2 canvasPoint) {
    const auto found = pointers_.find(pointerId);
    // Moves without a press, such as a hovering mouse or a finger after cancelPointers(), have no
    // record and do nothing.
    if (found == pointers_.end()) return;
    Pointer& pointer = found->second;
    const glm::vec2 delta = canvasPoint - pointer.last;
    pointer.last = canvasPoint;

    if (Button* button = pointer.button.get()) {
        // Uses the full hit test, so a button that something else now covers counts as left.
        pointer.over = buttonAt(runtime_, canvasPoint) == button;
    }
    if (Slider* slider = pointer.slider.get()) slide(*slider, canvasPoint);
    if (DragArea* area = pointer.dragArea.get(); area && delta != glm::vec2(0.0f)) {
        area->drag(delta);
    }
    ScrollRect* scroll = pointer.scroll.get();
    // A slider, a drag area or a held button keeps the pointer to itself, so the list around it
    // stays still.
    if (!scroll || pointer.slider || pointer.dragArea || pointer.hold) return;
    // Measured from the point of the press, not per event, so slow moves add up: three steps of 5
    // pixels make 15 and pass the limit of 12.
    if (!pointer.scrolling && glm::length(canvasPoint - pointer.down) > kScrollSlop) {
        // The player is scrolling the list, not tapping the item the finger started on.
        pointer.scrolling = true;
        // Without the button, pointerUp() has nothing to click and pressed() stops reporting it.
        pointer.button = nullptr;
        // The first scroll covers the whole way from the press, so the content catches up with the
        // finger. Returning here keeps this event's delta from counting twice.
        scrollBy(*scroll, canvasPoint - pointer.down);
        return;
    }
    if (pointer.scrolling) scrollBy(*scroll, delta);
}

void UiEvents::pointerUp(int pointerId, glm::vec2 canvasPoint) {
    const auto found = pointers_.find(pointerId);
    if (found == pointers_.end()) return;
    const Pointer pointer = found->second;
    // The copy outlives the erase, and pressed() no longer counts this pointer while the controls
    // below react.
    pointers_.erase(found);
    // The release point does not move the slider; it reports the value left by the last down or
    // move.
    if (Slider* slider = pointer.slider.get()) {
        slider->held = false;
        if (slider->onReleased) slider->onReleased(slider->value());
    }

    // A held button is let go wherever the pointer ends up; a plain one clicks only if the release
    // still hits it.
    if (pointer.hold) {
        releaseHold(pointer, pointerId);
    } else if (Button* button = pointer.button.get()) {
        if (buttonAt(runtime_, canvasPoint) == button) button->click();
    }
    if (DragArea* area = pointer.dragArea.get()) area->endDrag();
}

void UiEvents::wheel(glm::vec2 canvasPoint, glm::vec2 notches) {
    ScrollRect* scroll = targetAt(runtime_, canvasPoint).scroll;
    if (!scroll) return;
    // As a drag of the content: rolling away from the player brings up what lies above.
    glm::vec2 drag = glm::vec2(-notches.x, -notches.y) * kWheelStep;
    // One notch away from the player gives such a list a drag of 120 to the right. A real sideways
    // notch keeps the general rule above.
    if (scroll->horizontal && !scroll->vertical && notches.x == 0.0f) {
        drag = {notches.y * kWheelStep, 0.0f};
    }
    scrollBy(*scroll, drag);
}

void UiEvents::cancelPointers() {
    const std::map<int, Pointer> pointers = std::move(pointers_);
    // A moved-from map has no promised contents, so it is emptied explicitly before any control is
    // called.
    pointers_.clear();
    for (const auto& [id, pointer] : pointers)
        letGo(pointer, id);
}

// Ends a press as pointerUp() does, except that a plain button gets no click.
void UiEvents::letGo(const Pointer& pointer, int pointerId) {
    if (pointer.hold) releaseHold(pointer, pointerId);
    if (Slider* slider = pointer.slider.get()) {
        slider->held = false;
        if (slider->onReleased) slider->onReleased(slider->value());
    }
    if (DragArea* area = pointer.dragArea.get()) area->endDrag();
}

void UiEvents::releaseHold(const Pointer& pointer, int pointerId) {
    Button* button = pointer.button.get();
    if (!button) return;
    // Two fingers on one hold button: it is let go with the last of them.
    for (const auto& [id, other] : pointers_) {
        if (id != pointerId && other.hold && other.button == button) return;
    }
    button->release();
}

void UiEvents::slide(Slider& slider, glm::vec2 canvasPoint) {
    const Rect track = rectOnCanvas(slider.object());
    // Guards the division below. A point 50 into a track 200 wide gives 0.25; a point beyond an
    // end gives a value outside 0..1, passed on as it is.
    if (track.width <= 0.0f) return;
    slider.setNormalizedValue((canvasPoint.x - track.x) / track.width);
}

void UiEvents::scrollBy(ScrollRect& scroll, glm::vec2 delta) {
    SceneObject* content = scroll.content.get();
    if (!content) return;
    const Rect view = rectOnCanvas(scroll.object());
    const Rect placed = rectOnCanvas(*content);
    // How far the content is larger than the view. On an axis where it fits there is nothing to
    // scroll, and the tests below avoid dividing by zero. With a slack of 240, dragging up by 60
    // changes the normalized position by -0.25.
    const glm::vec2 slack{placed.width - view.width, placed.height - view.height};
    // The content follows the finger: dragging up brings its lower part into view.
    glm::vec2 normalized{0.0f};
    if (slack.x > 0.0f) normalized.x = -delta.x / slack.x;
    if (slack.y > 0.0f) normalized.y = -delta.y / slack.y;
    scroll.scrollBy(normalized);
}

void UiEvents::focus(InputField* field) {
    // Focusing the same field again leaves focusTime_ alone, so the caret's blinking does not
    // restart.
    if (focused_ == field) return;
    focused_ = field;
    focusTime_ = runtime_.clock().realtimeSinceStartup();
}

void UiEvents::endEdit() {
    // Reads focused_ directly, so a field that was disabled during its edit is still ended. The
    // focus is cleared first, so whatever endEdit() sets off finds no focused field.
    InputField* field = focused_.get();
    focused_ = nullptr;
    if (field) field->endEdit();
}

void UiEvents::textInput(std::string_view utf8) {
    if (InputField* field = focusedField()) field->type(utf8);
}

void UiEvents::backspace() {
    if (InputField* field = focusedField()) field->backspace();
}

void UiEvents::submit() {
    if (focusedField()) endEdit();
}

InputField* UiEvents::focusedField() const {
    // A field that cannot be used counts as unfocused here, but focused_ keeps it, so it has the
    // focus again once it becomes usable.
    InputField* field = focused_.get();
    return field && field->interactable && field->isActiveAndEnabled() ? field : nullptr;
}

bool UiEvents::wantsText() const {
    return focusedField() != nullptr;
}

bool UiEvents::overUi(glm::vec2 canvasPoint) const {
    return uiObjectAt(runtime_, canvasPoint) != nullptr;
}

bool UiEvents::pressed(const Button& button) const {
    for (const auto& [id, pointer] : pointers_) {
        if (pointer.button == &button && (pointer.hold || pointer.over)) return true;
    }
    return false;
}

}  // namespace engine
