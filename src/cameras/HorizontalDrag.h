// The shape both horizontal showroom drags share: turn the pivot about the vertical while a
// finger drags on the set's drag area, then let the turn coast out.
#pragma once

#include <cstdint>

#include "cameras/DragStep.h"
#include "platform/core/Clock.h"
#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/input/PointerState.h"

namespace game {

// Camera and Area are the set's orbit camera and drag area; SteersOrbit makes the sign of the
// last drag choose the direction the orbit camera circles in.
template <class Self, class Camera, class Area, bool SteersOrbit>
class HorizontalDrag : public engine::Behaviour<Self> {
public:
    engine::Ref<engine::SceneObject> target;
    float rotationSpeed = 0.0f;
    float lerpSpeed = 0.0f;
    float speed = 0.0f;
    float holdTimer = 0.0f;
    float xAxis = 0.0f;
    std::int32_t lastTouch = 0;

    static constexpr auto operations = engine::operations();

    // Put away mid-coast, the view must not carry on turning when it is shown again.
    void onDisable() override {
        speed = 0.0f;
        holdTimer = 0.0f;
    }

    void update() override {
        if constexpr (SteersOrbit) Camera::inverse = xAxis < 0.0f;

        const auto& pointer = engine::PointerState::of(this->runtime());
        const DragInput input =
            readDrag(pointer, pointer.axis("Mouse X"), Area::isdrag, this->time().deltaTime());
        if (!stepDrag(input, lerpSpeed, {speed, holdTimer, lastTouch, xAxis, Camera::isDrag})) {
            return;
        }
        // Per frame on purpose: the drag movement is already a per-frame amount.
        if (target)
            target->transform().rotate({0, 1, 0}, rotationSpeed * speed, engine::Space::World);
    }
};

}  // namespace game
