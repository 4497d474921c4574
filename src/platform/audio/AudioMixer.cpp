/*
 * Finds or creates the runtime's single mixer and works out how loud a source is heard.
 */
#include "platform/audio/AudioMixer.h"

#include <algorithm>
#include <memory>

#include "platform/audio/AudioSource.h"

namespace engine {

AudioMixer& AudioMixer::of(Runtime& runtime) {
    if (AudioMixer* mixer = runtime.service<AudioMixer>()) return *mixer;
    return runtime.addService(std::make_unique<AudioMixer>());
}

void AudioMixer::setVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
}

float AudioMixer::effectiveVolume(const AudioSource& source) const {
    if (silenced() || source.mute || !source.isPlaying()) return 0.0f;
    // Both factors lie in 0..1, so the product does too: a source at 0.5 under a mixer at 0.5
    // gives 0.25.
    return std::clamp(source.volume, 0.0f, 1.0f) * volume_;
}

}  // namespace engine
