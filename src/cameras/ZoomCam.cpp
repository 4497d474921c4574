/*
 * In each frame with exactly two touches, compares the gap between the fingers with the gap before
 * they last moved, and adds the scaled change to the camera's field of view or orthographic size.
 */
#include "cameras/ZoomCam.h"

#include <algorithm>

#include <glm/glm.hpp>

#include "platform/input/PointerState.h"

namespace game {

void ZoomCam::update() {
    const auto& touches = engine::PointerState::of(runtime()).touches;
    if (touches.size() != 2 || !camera) return;

    const engine::Touch& a = touches[0];
    const engine::Touch& b = touches[1];
    // Taking each finger's own movement back off gives the earlier gap: fingers now 100 apart that
    // were 120 apart give +20, which at speed 0.5 widens the field of view by 10 degrees.
    const float before =
        glm::length((a.position - a.deltaPosition) - (b.position - b.deltaPosition));
    const float now = glm::length(a.position - b.position);
    // Positive when the fingers close: pinching in widens the view.
    const float difference = before - now;

    if (camera->orthographic) {
        camera->orthographicSize =
            std::max(camera->orthographicSize + difference * orthoZoomSpeed, kMinOrthographicSize);
    } else {
        camera->fieldOfView = std::clamp(camera->fieldOfView + difference * perspectiveZoomSpeed,
                                         kMinFieldOfView, kMaxFieldOfView);
    }
}

}  // namespace game
