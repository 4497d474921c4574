// The race read-outs on the driving panel: the player's position ("2nd / 4") and how far the
// car ahead is, or how far behind the nearest rival is while the player leads.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"

namespace game {

class RaceStandings;

class RaceHud : public engine::Component {
public:
    engine::Ref<engine::Text> positionText;
    engine::Ref<engine::Text> gapText;

    void update() override;

    // "2nd / 4"
    static std::string positionLine(int position, int cars);
    // "AHEAD 12 m" while leading, "BEHIND 12 m" otherwise; gap as RaceStandings::playerGap.
    static std::string gapLine(int position, float gap);
};

}  // namespace game
