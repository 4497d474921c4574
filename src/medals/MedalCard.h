// The win panel's card of the run's time: the medal it earned, the level's best time with
// "NEW BEST" when this run set it, and the time the next medal up needs. Both front-ends show it.
#pragma once

#include <array>

#include <glm/glm.hpp>

#include "medals/LevelRecords.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace game {

class MedalCard : public engine::Behaviour<MedalCard> {
public:
    engine::Ref<engine::Text> runTime;
    engine::Ref<engine::Image> medalDisc;
    engine::Ref<engine::Text> medalText;
    engine::Ref<engine::Text> bestTime;
    engine::Ref<engine::SceneObject> newBest;
    engine::Ref<engine::Text> nextMedal;
    engine::Ref<engine::Text> earlierRuns;
    // The disc's colour by medal: none, bronze, silver, gold.
    std::array<glm::vec4, 4> colours{};

    static constexpr const char* kTopMedal = "TOP MEDAL WON";
    static constexpr const char* kNoMedalTimes = "NO MEDAL TIMES FOR THIS LEVEL";

    // Fills the card from a finished run and shows it.
    void show(const RunOutcome& outcome);

    // "SILVER AT 0:40.0", kTopMedal after gold, kNoMedalTimes for a level without them.
    static std::string nextMedalLine(const RunOutcome& outcome);
    // "BEFORE: 0:31.2 · FAILED · 0:29.0", newest first; empty for a first run.
    static std::string earlierRunsLine(const RunOutcome& outcome);

    static constexpr auto operations = engine::operations();
};

}  // namespace game
