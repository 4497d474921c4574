/*
 * Turns the state of the audio sources into stereo samples in two steps. snapshotVoices copies
 * what is audible out of the scenes, and sync matches those snapshots to the running voices,
 * starting, correcting or releasing them. mix then renders the voices by advancing their play
 * heads and gains, and drops those that have faded out. Between syncs a voice runs on by its last
 * snapshot, so mix can be called several times per sync.
 */
#include "platform/audio/VoiceMixer.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/SoundBank.h"
#include "platform/core/Runtime.h"

namespace engine {

std::vector<VoiceSnapshot> snapshotVoices(Runtime& runtime, SoundBank& sounds) {
    std::vector<VoiceSnapshot> voices;
    const AudioMixer& mixer = AudioMixer::of(runtime);
    if (mixer.silenced()) return voices;
    for (Scene* scene : {&runtime.activeScene(), &runtime.persistentScene()}) {
        for (AudioSource* source : scene->findComponents<AudioSource>()) {
            const float gain = mixer.effectiveVolume(*source);
            if (gain <= 0.0f || !source->clip) continue;
            // Looked up only after the gain and clip tests, so a silent source does not cause a
            // file to be read.
            auto sound = sounds.find(source->clip->name);
            if (!sound || sound->samples.empty()) continue;
            voices.push_back({reinterpret_cast<std::uintptr_t>(source), std::move(sound),
                              source->time(), source->cueCount(), std::max(source->pitch, 0.0f),
                              gain, source->loop});
        }
    }
    return voices;
}

void VoiceMixer::sync(std::vector<VoiceSnapshot> snapshots) {
    for (Voice& v : voices_)
        v.leaving = true;
    for (VoiceSnapshot& s : snapshots) {
        // The sound is part of the match: a source that switches clips gets a new voice while the
        // old one fades out.
        auto it = std::find_if(voices_.begin(), voices_.end(), [&](const Voice& v) {
            return v.target.id == s.id && v.target.sound == s.sound;
        });
        if (it == voices_.end()) {
            Voice fresh;
            // From the top a clip carries its own attack; joined midway (after a pause, a
            // seek) it fades in rather than clicking.
            fresh.gain = s.position > 0.0 ? 0.0f : s.gain;
            fresh.head = s.position * s.sound->sampleRate;
            fresh.target = std::move(s);
            voices_.push_back(std::move(fresh));
        } else {
            // Must run before target is replaced, because it compares the new cue with the old
            // one.
            follow(*it, s);
            it->target = std::move(s);
            it->leaving = false;
        }
    }
}

void VoiceMixer::follow(Voice& voice, const VoiceSnapshot& snapshot) {
    const Sound& sound = *snapshot.sound;
    const double length = sound.length();
    const double at = voice.head / sound.sampleRate;
    double apart = std::abs(at - snapshot.position);
    // On a loop the distance is taken the short way round: in a 2 s clip, 1.98 and 0.03 are 1.95
    // apart directly but 0.05 across the seam, which is within tolerance.
    if (snapshot.loop && length > 0.0) apart = std::min(apart, length - apart);
    if (snapshot.cue != voice.target.cue || apart > kDriftTolerance) {
        voice.head = snapshot.position * sound.sampleRate;
        voice.ended = false;
    }
}

void VoiceMixer::mix(std::span<float> stereo, int outputRate) {
    std::fill(stereo.begin(), stereo.end(), 0.0f);
    if (outputRate <= 0) return;
    for (Voice& v : voices_)
        render(v, stereo, outputRate);
    // A voice that merely ended stays while its source is listed; without it the next sync would
    // start a new one.
    std::erase_if(voices_, [](const Voice& v) { return v.leaving && v.gain <= 0.0f; });
    for (float& s : stereo)
        s = std::clamp(s, -1.0f, 1.0f);
}

void VoiceMixer::render(Voice& v, std::span<float> stereo, int outputRate) {
    const std::vector<float>& samples = v.target.sound->samples;
    const auto count = static_cast<double>(samples.size());
    // Samples to advance per output frame: a 22050 Hz sound at pitch 1 on a 44100 Hz output moves
    // by 0.5.
    const double step = v.target.pitch * v.target.sound->sampleRate / outputRate;
    const float goal = v.leaving ? 0.0f : v.target.gain;
    const float fadeStep = static_cast<float>(1.0 / (kFadeSeconds * outputRate));
    for (std::size_t i = 0; i + 1 < stereo.size(); i += 2) {
        // Gain moves before the ended test, so a finished voice that is leaving still reaches zero
        // and can be erased.
        if (v.gain < goal) v.gain = std::min(goal, v.gain + fadeStep);
        if (v.gain > goal) v.gain = std::max(goal, v.gain - fadeStep);
        if (v.ended) continue;
        if (v.head >= count) {
            if (!v.target.loop) {
                v.ended = true;
                continue;
            }
            // Keeps the overshoot, so the loop stays in time: with 1000 samples, 1000.5 becomes
            // 0.5.
            v.head = std::fmod(v.head, count);
        }
        const auto index = static_cast<std::size_t>(v.head);
        const double frac = v.head - static_cast<double>(index);
        // At the last sample a loop blends into the first one, while a one-shot holds its last
        // value.
        const std::size_t next =
            index + 1 < samples.size() ? index + 1 : (v.target.loop ? 0 : index);
        const float value =
            static_cast<float>(samples[index] * (1.0 - frac) + samples[next] * frac);
        stereo[i] += value * v.gain;
        stereo[i + 1] += value * v.gain;
        v.head += step;
    }
}

// Leaving voices are passed over, since one may still be fading out an earlier clip of the same
// source.
std::optional<double> VoiceMixer::position(std::uint64_t id) const {
    for (const Voice& v : voices_) {
        if (v.target.id == id && !v.leaving) return v.head / v.target.sound->sampleRate;
    }
    return std::nullopt;
}

}  // namespace engine
