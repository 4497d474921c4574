// Circles its own camera around the player's car at a steady rate.
#pragma once

#include "platform/core/Component.h"

namespace game {

class CameraRotateAround : public engine::Behaviour<CameraRotateAround> {
public:
    float speedMod = 0.0f;  // degrees per second

    static constexpr auto operations = engine::operations();

    void update() override;
};

}  // namespace game
