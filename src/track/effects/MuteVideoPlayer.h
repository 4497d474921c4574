// Silences the video on its object: its first audio track is muted when it starts.
#pragma once

#include "platform/core/Component.h"

namespace game {

class MuteVideoPlayer : public engine::Behaviour<MuteVideoPlayer> {
public:
    void start() override;
};

}  // namespace game
