// Marks a checkpoint of a level; the flag is there for the level's own use.
#pragma once

#include "platform/core/Component.h"

namespace game {

class Checkpoint : public engine::Behaviour<Checkpoint> {
public:
    bool isCheckpointCollected = false;

    static constexpr auto operations = engine::operations();

    void start() override;
};

}  // namespace game
