// A checkpoint volume of a garage-flow level ("Savepoint"): remembers that the car collected it,
// so it counts once. Its first child is where a respawn puts the car.
#pragma once

#include "platform/core/Component.h"

namespace game::garageflow {

class Checkpoint : public engine::Component {
public:
    bool isCheckpointCollected = false;

    void start() override { isCheckpointCollected = false; }
};

}  // namespace game::garageflow
