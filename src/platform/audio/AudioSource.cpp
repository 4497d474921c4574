/*
 * Keeps a small playback state machine and moves its position on each update by real elapsed time
 * times pitch. Reaching the clip's end either wraps the position or stops the source.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioMixer.h"
#include "platform/core/Runtime.h"

namespace engine {

void AudioSource::play() {
    if (!clip || !isActiveAndEnabled()) return;
    state_ = State::Playing;
    position_ = 0.0;
    ++cues_;
}

void AudioSource::stop() {
    state_ = State::Stopped;
    position_ = 0.0;
}

void AudioSource::pause() {
    if (state_ == State::Playing) state_ = State::Paused;
}

void AudioSource::unPause() {
    if (state_ == State::Paused) state_ = State::Playing;
}

void AudioSource::setTime(double seconds) {
    const double length = clip ? clip->length : 0.0;
    position_ = std::clamp(seconds, 0.0, std::max(length, 0.0));
    // Counted even when the position did not change, so a repeated seek is still noticed.
    ++cues_;
}

void AudioSource::start() {
    if (playOnAwake) play();
}

void AudioSource::onEnable() {
    // The first showing plays from start(), after the scene builder has set the clip.
    if (started() && playOnAwake) play();
}

void AudioSource::onDisable() {
    stop();
}

void AudioSource::update() {
    if (state_ != State::Playing || AudioMixer::of(runtime()).silenced()) return;
    // A negative pitch counts as 0: the source holds its position and never runs backwards.
    advance(static_cast<double>(runtime().clock().unscaledDeltaTime()) * std::max(pitch, 0.0f));
}

void AudioSource::advance(double seconds) {
    if (!clip) {
        stop();
        return;
    }
    const double length = clip->length;
    position_ += seconds;
    if (position_ < length) return;
    if (loop && length > 0.0) {
        // Keeps the overshoot: 2.5 s in a 2 s clip goes on at 0.5. A wrap is not counted as a cue.
        position_ = std::fmod(position_, length);
    } else {
        stop();
    }
}

}  // namespace engine
