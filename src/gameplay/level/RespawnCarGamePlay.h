// The give-up button: hands the level to the gameplay manager as failed.
#pragma once

#include "platform/core/Component.h"

namespace game {

class RespawnCarGamePlay : public engine::Behaviour<RespawnCarGamePlay> {
public:
    static constexpr const char* kGaveUp = "You gave up";

    void GamePlayRespawn();

    static constexpr auto operations = engine::operations(
        engine::operation("GamePlayRespawn", &RespawnCarGamePlay::GamePlayRespawn));
};

}  // namespace game
