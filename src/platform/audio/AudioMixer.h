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
    // The player's "sound" switch.
    bool paused() const { return paused_; }
    void setPaused(bool paused) { paused_ = paused; }
    // The window lost focus. Kept apart from the player's switch so regaining focus never
    // turns the sound back on against the player's choice.
    bool focusPaused() const { return focusPaused_; }
    void setFocusPaused(bool paused) { focusPaused_ = paused; }
    // Either pause holds every playback clock and silences every source.
    bool silenced() const { return paused_ || focusPaused_; }

    // How loud a source is heard now: 0 unless it is playing, unmuted and the mixer runs.
    float effectiveVolume(const AudioSource& source) const;

private:
    float volume_ = 1.0f;
    bool paused_ = false;
    bool focusPaused_ = false;
};

}  // namespace engine
