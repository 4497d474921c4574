// The level intro and start countdown of "FinalScene": lets the intro camera show the level,
// counts down with sound, then hands the car's controls and the play panel to the player.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace game::garageflow {

class UiAnimation;

class StartCounterSoundPlay : public engine::Behaviour<StartCounterSoundPlay> {
public:
    static constexpr double kIntroSeconds = 15.0;
    static constexpr double kCountdownSeconds = 6.0;

    std::vector<engine::Ref<UiAnimation>> countersprites;  // 3, 2, 1; disabled until the count

    void start() override;
    engine::Sequence delayfun();

    static constexpr auto operations =
        engine::operations(engine::operation("delayfun", &StartCounterSoundPlay::delayfun));
};

}  // namespace game::garageflow
