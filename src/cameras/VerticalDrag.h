// The shape both vertical showroom drags share: raise and lower the pivot between two limits
// while a finger drags on the set's drag area, keeping a tilt angle beyond two thresholds.
#pragma once

#include <cstdint>

#include "cameras/DragStep.h"
#include "cameras/OrbitMath.h"
#include "platform/core/Clock.h"
#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/input/PointerState.h"

namespace game {

template <class Self, class Camera, class Area>
class VerticalDrag : public engine::Behaviour<Self> {
public:
    engine::Ref<engine::SceneObject> target;
    float cameraTopLimit = 0.0f;
    float cameraBottomLimit = 0.0f;
    float thresholdTop = 0.0f;
    float thresholdBottom = 0.0f;
    float moveSpeed = 0.0f;
    float rotationSpeed = 0.0f;
    float lerpSpeed = 0.0f;
    float holdTimer = 0.0f;
    float yaxis = 0.0f;
    float speed = 0.0f;
    float minimumTilt = -30.0f;
    float maximumTilt = 30.0f;
    // Kept up to date but applied to nothing yet: the pivot does not tilt.
    float rotationY = 0.0f;
    std::int32_t lastTouch = 0;

    static constexpr auto operations = engine::operations();

    static float ClampAngle(float angle, float min, float max) {
        if (angle < -360.0f) angle += 360.0f;
        if (angle > 360.0f) angle -= 360.0f;
        return clampRange(angle, min, max);
    }

    // Put away mid-coast, the view must not carry on turning when it is shown again.
    void onDisable() override {
        speed = 0.0f;
        holdTimer = 0.0f;
    }

    void update() override {
        const auto& pointer = engine::PointerState::of(this->runtime());
        // Screen y grows downwards, the pivot's upwards.
        const DragInput input =
            readDrag(pointer, -pointer.axis("Mouse Y"), Area::isdrag, this->time().deltaTime());
        if (!stepDrag(input, lerpSpeed, {speed, holdTimer, lastTouch, yaxis, Camera::isDrag})) {
            return;
        }
        if (!target) return;

        auto& pivot = target->transform();
        glm::vec3 position = pivot.position();
        position.y = clampRange(position.y + speed * moveSpeed, cameraBottomLimit, cameraTopLimit);
        pivot.setPosition(position);

        const float y = position.y;
        if (y > thresholdBottom && y < thresholdTop) return;
        rotationY += speed * rotationSpeed * -0.8f;
        if (y > thresholdTop) {
            rotationY = ClampAngle(rotationY, -maximumTilt, 1.0f);
        } else if (y < thresholdBottom) {
            rotationY = ClampAngle(rotationY, 1.0f, -minimumTilt);
        }
    }
};

}  // namespace game
