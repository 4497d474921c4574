#include "platform/input/PointerRouter.h"

#include <algorithm>

#include "platform/input/InputState.h"
#include "platform/ui/UiEvents.h"
#include "platform/ui/UiQuery.h"

namespace engine {
namespace {

constexpr int kMousePointer = 0;

// Touch positions are kept like the rest of the world-facing pointer: origin bottom-left, +y up.
glm::vec2 upwards(glm::vec2 windowPoint, const CanvasScaler& scaler) {
    return {windowPoint.x, scaler.window.y - windowPoint.y};
}

}  // namespace

PointerRouter::PointerRouter(Runtime& runtime)
    : runtime_(runtime),
      pointer_(PointerState::of(runtime)),
      input_(InputState::of(runtime)),
      ui_(UiEvents::of(runtime)) {}

bool PointerRouter::landsInWorld(glm::vec2 canvasPoint) const {
    // A drag area is UI that exists to turn a view, so a press there still reaches the world.
    return !ui_.overUi(canvasPoint) || dragAreaAt(runtime_, canvasPoint) != nullptr;
}

void PointerRouter::mouseDown(glm::vec2 window, const CanvasScaler& scaler) {
    const glm::vec2 canvas = scaler.toCanvas(window);
    mouse_ = Press{kMousePointer, landsInWorld(canvas)};
    ui_.pointerDown(kMousePointer, canvas);
    updateHeld();
}

void PointerRouter::mouseUp(glm::vec2 window, const CanvasScaler& scaler) {
    if (!mouse_) return;
    mouse_.reset();
    ui_.pointerUp(kMousePointer, scaler.toCanvas(window));
    updateHeld();
}

void PointerRouter::mouseMove(glm::vec2 window, glm::vec2 windowDelta, const CanvasScaler& scaler) {
    if (mouse_) ui_.pointerMove(kMousePointer, scaler.toCanvas(window));
    if (mouse_ && !mouse_->world) return;
    addAxes(scaler.deltaToCanvas(windowDelta));
}

int PointerRouter::freeUiId() const {
    for (int id = 1;; ++id) {
        const bool taken = std::any_of(fingers_.begin(), fingers_.end(),
                                       [id](const auto& f) { return f.second.uiId == id; });
        if (!taken) return id;
    }
}

Touch* PointerRouter::touch(int id) {
    for (Touch& t : pointer_.touches) {
        if (t.id == id) return &t;
    }
    return nullptr;
}

void PointerRouter::fingerDown(FingerId finger, glm::vec2 window, const CanvasScaler& scaler) {
    // A second down without an up between (a lost event): the old touch is cancelled and the
    // same UI pointer reused, so the UI lets its stale press go.
    const auto stale = fingers_.find(finger);
    const int uiId = stale != fingers_.end() ? stale->second.uiId : freeUiId();
    dropFinger(finger, TouchPhase::Canceled);
    const glm::vec2 canvas = scaler.toCanvas(window);
    const Press press{uiId, landsInWorld(canvas)};
    fingers_[finger] = press;
    if (!primaryFinger_) primaryFinger_ = finger;
    if (press.world) {
        pointer_.touches.push_back(
            {upwards(window, scaler), {0.0f, 0.0f}, TouchPhase::Began, press.uiId});
    }
    ui_.pointerDown(press.uiId, canvas);
    updateHeld();
}

void PointerRouter::fingerMove(FingerId finger, glm::vec2 window, glm::vec2 windowDelta,
                               const CanvasScaler& scaler) {
    const auto found = fingers_.find(finger);
    if (found == fingers_.end()) return;
    const Press press = found->second;
    ui_.pointerMove(press.uiId, scaler.toCanvas(window));
    if (!press.world) return;
    if (Touch* t = touch(press.uiId)) {
        t->position = upwards(window, scaler);
        t->deltaPosition += glm::vec2(windowDelta.x, -windowDelta.y);
        if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
    }
    // Only a lone finger drags the view; two are a pinch.
    if (pointer_.touchCount() == 1) addAxes(scaler.deltaToCanvas(windowDelta));
}

void PointerRouter::fingerUp(FingerId finger, glm::vec2 window, const CanvasScaler& scaler) {
    const auto found = fingers_.find(finger);
    if (found == fingers_.end()) return;
    const int uiId = found->second.uiId;
    if (Touch* t = touch(uiId)) t->position = upwards(window, scaler);
    dropFinger(finger, TouchPhase::Ended);
    ui_.pointerUp(uiId, scaler.toCanvas(window));
    updateHeld();
}

void PointerRouter::dropFinger(FingerId finger, TouchPhase phase) {
    const auto found = fingers_.find(finger);
    if (found == fingers_.end()) return;
    if (Touch* t = touch(found->second.uiId)) {
        t->phase = phase;
        t->id = -1;  // the id may go to the next finger within this frame
    }
    fingers_.erase(found);
    if (primaryFinger_ == finger) primaryFinger_.reset();
}

void PointerRouter::updateHeld() {
    const bool primaryInWorld = primaryFinger_ && fingers_.at(*primaryFinger_).world;
    const bool held = (mouse_ && mouse_->world) || primaryInWorld;
    if (held && !pointer_.buttonHeld()) heldThisFrame_ = true;
    if (!held && heldThisFrame_) {
        // Down and up within one frame: the game still sees one held frame, then the release.
        releaseAtFrameEnd_ = true;
        return;
    }
    if (held) releaseAtFrameEnd_ = false;
    pointer_.setButtonHeld(held);
}

void PointerRouter::addAxes(glm::vec2 canvasDelta) {
    axes_ += canvasDelta * kAxisPerCanvasPixel;
    pointer_.setAxis("Mouse X", axes_.x);
    pointer_.setAxis("Mouse Y", axes_.y);
}

void PointerRouter::focusLost() {
    // Nothing held survives the window going to the background: keys and fingers lift
    // without their up events reaching us.
    input_.releaseAll();
    ui_.cancelPointers();
    mouse_.reset();
    fingers_.clear();
    primaryFinger_.reset();
    for (Touch& t : pointer_.touches) {
        t.phase = TouchPhase::Canceled;
        t.id = -1;
    }
    heldThisFrame_ = false;
    releaseAtFrameEnd_ = false;
    pointer_.setButtonHeld(false);
}

void PointerRouter::endFrame() {
    axes_ = glm::vec2(0.0f);
    pointer_.setAxis("Mouse X", 0.0f);
    pointer_.setAxis("Mouse Y", 0.0f);
    std::erase_if(pointer_.touches, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (Touch& t : pointer_.touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = glm::vec2(0.0f);
    }
    if (releaseAtFrameEnd_) pointer_.setButtonHeld(false);
    releaseAtFrameEnd_ = false;
    heldThisFrame_ = false;
}

}  // namespace engine
