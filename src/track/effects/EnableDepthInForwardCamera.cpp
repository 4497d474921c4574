#include "track/effects/EnableDepthInForwardCamera.h"

#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"

namespace game {

void EnableDepthInForwardCamera::onEnable() {
    auto* camera = object().get<engine::Camera>();
    // A camera that already asks for any buffer keeps what it asked for.
    if (camera && camera->depthTextureMode == 0) camera->depthTextureMode = kDepth;
}

}  // namespace game
