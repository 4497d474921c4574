#include "cameras/DragStep.h"

#include "cameras/OrbitMath.h"
#include "platform/input/PointerState.h"

namespace game {

bool stepDrag(const DragInput& input, float lerpSpeed, DragState state) {
    // A pinch must not also turn the view; wait one frame after the second finger lifts.
    if (input.touchCount > 1 || state.lastTouch > 1) {
        state.lastTouch = input.touchCount;
        state.speed = 0.0f;
        return false;
    }
    if (input.touchCount == 0) state.lastTouch = 0;
    if (input.held) state.holdTimer += 1.0f;

    if (input.held && state.holdTimer > kTapFrames) {
        // A hold outside the drag area keeps the last rate: no new movement, no coasting.
        if (input.areaDragging) {
            state.lastMovement = input.movement;
            state.speed = input.movement;
            state.orbitDragging = true;
        }
    } else {
        state.orbitDragging = false;
        state.speed *= 1.0f - clamp01(input.deltaTime * lerpSpeed);
    }
    if (input.released) state.holdTimer = 0.0f;
    return true;
}

DragInput readDrag(const engine::PointerState& pointer, float movement, bool areaDragging,
                   float deltaTime) {
    return {pointer.touchCount(),
            pointer.buttonHeld(),
            pointer.buttonReleased(),
            movement,
            areaDragging,
            deltaTime};
}

}  // namespace game
