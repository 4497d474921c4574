// The give-up button: hands the level to the gameplay manager as failed.
#pragma once

#include "platform/core/Component.h"

namespace game {

class RespawnCarGamePlay : public engine::Behaviour<RespawnCarGamePlay> {
public:
    static constexpr const char* kGaveUp = "You gave up";
    static constexpr auto operations = engine::operations();

    void GamePlayRespawn();
};

}  // namespace game
