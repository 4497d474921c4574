// A sprite that keeps facing the main camera, upright or fully.
#pragma once

#include "platform/core/Component.h"
#include "platform/render/Camera.h"

namespace game {

class billboard_ : public engine::Behaviour<billboard_> {
public:
    bool rotateY_only = false;
    engine::Ref<engine::Camera> cam_;

    void start() override;
    void update() override;
};

}  // namespace game
