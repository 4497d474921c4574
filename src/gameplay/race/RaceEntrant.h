// Tells the race standings when the player's car crosses its finish line ("EndPoint"); the
// rivals' own finish rule reports theirs.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace game {

class RaceStandings;

class RaceEntrant : public engine::Component {
public:
    engine::Ref<RaceStandings> standings;

    void onTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
