// On the player's car while a run lasts: notes its pose every few physics steps, from the moment
// the player got it, so a won run can become the ghost of the level.
#pragma once

#include "gameplay/ghost/GhostTrack.h"
#include "platform/core/Component.h"

namespace game {

class GhostRecorder : public engine::Component {
public:
    void fixedUpdate() override;

    // What was recorded so far; recording stops.
    GhostTrack stop();
    // A run longer than a ghost can hold was cut short: it is no ghost to keep.
    bool overflowed() const { return overflowed_; }

private:
    GhostTrack track_;
    long step_ = 0;
    bool recording_ = true;
    bool overflowed_ = false;
};

}  // namespace game
