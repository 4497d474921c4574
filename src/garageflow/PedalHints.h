// Tells the guided level's hints when the player uses the pedals, by any input (keys, pad or
// the on-screen pedals), so "HOLD GAS TO RACE" goes once the player gives gas.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class TouchControls;
}

namespace game::garageflow {

class GamePlayManager;

class PedalHints : public engine::Component {
public:
    engine::Ref<GamePlayManager> manager;
    engine::Ref<engine::TouchControls> touchControls;
    // Panels over the pedals (pause, settings, results): while one shows, the pedals are not
    // in play and tell the hints nothing.
    std::vector<engine::Ref<engine::SceneObject>> covers;

    void update() override;

private:
    bool pedalsInPlay() const;

    bool gasBefore_ = false;
    bool brakeBefore_ = false;
};

}  // namespace game::garageflow
