// Plays one clip at a time on its object. Headless runs keep the playback state and clock that
// an audio backend would follow; the clock runs in real time, so slow motion does not stretch
// the sound, and it stands still while the mixer is paused.
#pragma once

#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"

namespace engine {

class AudioSource : public Component {
public:
    std::shared_ptr<const AudioClip> clip;
    float volume = 1.0f;  // 0..1
    float pitch = 1.0f;   // playback speed; 2 plays a clip in half its length
    bool loop = false;
    bool mute = false;
    // Plays when the component first starts, and again each time it is shown after being
    // hidden (hiding stops it).
    bool playOnAwake = true;

    // From the beginning; does nothing without a clip or while hidden or disabled.
    void play();
    void stop();
    void pause();
    void unPause();
    bool isPlaying() const { return state_ == State::Playing; }
    bool isPaused() const { return state_ == State::Paused; }
    // Playback position in the clip, seconds. (Hides Component::time(); reach the clock
    // through runtime().clock() here.)
    double time() const { return position_; }
    void setTime(double seconds);
    // Goes up at every jump of the playback position (play from the start, a seek), so a
    // backend that keeps its own play head knows when to follow this clock.
    int cueCount() const { return cues_; }

    void start() override;
    void onEnable() override;
    void onDisable() override;
    void update() override;

private:
    enum class State { Stopped, Playing, Paused };
    void advance(double seconds);

    State state_ = State::Stopped;
    double position_ = 0.0;
    int cues_ = 0;
};

}  // namespace engine
