// Keeps each finished run of a timed level in its records, as a gameplay manager reports it,
// and fills the win panel's medal card from a win. Levels without a record (free roam, races,
// the guided first level) and runs whose clock never ran keep nothing.
#pragma once

#include "medals/MedalCard.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace game {

class RunRecorder : public engine::Behaviour<RunRecorder> {
public:
    bool garageFlow = false;  // whose modes and levels the numbers are
    engine::Ref<MedalCard> card;

    void record(int mode, int levelNumber, float seconds, bool won);

    static constexpr auto operations = engine::operations();
};

}  // namespace game
