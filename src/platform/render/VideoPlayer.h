// A video on an object. Nothing decodes video yet; the player keeps what the game sets on it,
// such as which of its audio tracks are muted.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace engine {

class VideoPlayer : public Component {
public:
    std::string clip;
    bool playOnAwake = true;
    bool isLooping = false;

    int audioTrackCount() const { return static_cast<int>(mutedTracks_.size()); }
    void setAudioTrackCount(int count) { mutedTracks_.assign(count > 0 ? count : 0, false); }
    // A track the clip does not have is ignored.
    void setDirectAudioMute(int track, bool mute);
    bool directAudioMute(int track) const;

private:
    std::vector<bool> mutedTracks_ = std::vector<bool>(1, false);
};

}  // namespace engine
