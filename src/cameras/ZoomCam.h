// Two-finger pinch zoom of a showroom camera: field of view, or size for an orthographic one.
#pragma once

#include "platform/core/Component.h"
#include "platform/render/Camera.h"

namespace game {

class ZoomCam : public engine::Behaviour<ZoomCam> {
public:
    static constexpr float kMinFieldOfView = 30.0f;
    static constexpr float kMaxFieldOfView = 60.0f;
    static constexpr float kMinOrthographicSize = 0.1f;

    float perspectiveZoomSpeed = 0.5f;
    float orthoZoomSpeed = 0.5f;
    engine::Ref<engine::Camera> camera;

    static constexpr auto operations = engine::operations();

    void update() override;
};

}  // namespace game
