// The listener: one overall volume and one pause switch for every sound in the game.
#pragma once

#include "platform/core/Runtime.h"

namespace engine {

class AudioSource;

class AudioMixer : public RuntimeService {
public:
    // The runtime's mixer, created on first use.
    static AudioMixer& of(Runtime& runtime);

    float volume() const { return volume_; }
    void setVolume(float volume);  // clamped to 0..1
    bool paused() const { return paused_; }
    void setPaused(bool paused) { paused_ = paused; }

    // How loud a source is heard now: 0 unless it is playing, unmuted and the mixer runs.
    float effectiveVolume(const AudioSource& source) const;

private:
    float volume_ = 1.0f;
    bool paused_ = false;
};

}  // namespace engine
