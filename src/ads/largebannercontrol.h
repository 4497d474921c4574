// Put on a panel: the rectangle banner shows exactly while the panel is shown.
#pragma once

#include "platform/core/Component.h"

namespace game {

class largebannercontrol : public engine::Behaviour<largebannercontrol> {
public:
    void onEnable() override;
    void onDisable() override;

    static constexpr auto operations = engine::operations();
};

}  // namespace game
