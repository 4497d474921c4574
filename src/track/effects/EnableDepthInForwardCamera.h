// Makes its camera render a depth texture for effects that need one, when shown.
#pragma once

#include "platform/core/Component.h"

namespace game {

class EnableDepthInForwardCamera : public engine::Behaviour<EnableDepthInForwardCamera> {
public:
    static constexpr unsigned kDepth = 1;  // the depth bit of Camera::depthTextureMode

    void onEnable() override;
};

}  // namespace game
