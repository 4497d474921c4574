// Removes a hammer-impact effect a short while after the car spawned it.
#pragma once

#include "platform/core/Component.h"

namespace game {

class HammerCracksDestroy : public engine::Behaviour<HammerCracksDestroy> {
public:
    static constexpr double kLifetime = 2.5;  // seconds of game time

    void start() override;
    void destroyownobject();

    static constexpr auto operations = engine::operations(
        engine::operation("destroyownobject", &HammerCracksDestroy::destroyownobject));
};

}  // namespace game
