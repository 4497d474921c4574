// The per-frame hold, drag and coast rules that the horizontal and vertical showroom drags share.
#pragma once

#include <cstdint>

namespace engine {
class PointerState;
}

namespace game {

// What one drag reads of the frame.
struct DragInput {
    int touchCount = 0;
    bool held = false;      // the primary pointer is down
    bool released = false;  // the primary pointer went up this frame
    float movement = 0.0f;  // this frame's drag movement along the drag's own axis
    bool areaDragging = false;
    float deltaTime = 0.0f;
};

// A drag's own state, borrowed from the component's named fields.
struct DragState {
    float& speed;
    float& holdTimer;
    std::int32_t& lastTouch;
    float& lastMovement;
    bool& orbitDragging;  // the set's orbit camera `isDrag`
};

// Frames the pointer must be held before a drag counts, so a tap never turns the view.
inline constexpr float kTapFrames = 3.0f;

// One frame of the rules; false when two fingers are (or just were) down and the frame ends.
bool stepDrag(const DragInput& input, float lerpSpeed, DragState state);

DragInput readDrag(const engine::PointerState& pointer, float movement, bool areaDragging,
                   float deltaTime);

}  // namespace game
