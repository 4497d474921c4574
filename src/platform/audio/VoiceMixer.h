// The mixing side of the audio: voices that follow the game's audio sources, mixed into
// interleaved stereo float frames. Pure data and arithmetic, so it runs the same on the device
// thread and in tests.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "platform/audio/Sound.h"

namespace engine {

class Runtime;
class SoundBank;

// What one audible source looks like at the end of a game frame.
struct VoiceSnapshot {
    std::uint64_t id = 0;  // the source it follows
    std::shared_ptr<const Sound> sound;
    double position = 0.0;  // seconds into the clip, from the source's clock
    int cue = 0;            // the source's cue count; a change means "jump to position"
    float pitch = 1.0f;
    float gain = 1.0f;  // source volume times the listener's volume
    bool loop = false;
};

// Every source that is heard now. Empty while either pause of the listener is on.
std::vector<VoiceSnapshot> snapshotVoices(Runtime& runtime, SoundBank& sounds);

class VoiceMixer {
public:
    // The game frame and the device run on separate clocks; a play head is only moved back to
    // its source when they part by more than this, since every jump is audible.
    static constexpr double kDriftTolerance = 0.12;  // seconds
    // Gain changes, voices joining midway and voices leaving take this long (from or to full
    // scale) instead of clicking.
    static constexpr double kFadeSeconds = 0.008;

    // The voices to play from now on; voices no longer listed fade out.
    void sync(std::vector<VoiceSnapshot> voices);
    // Overwrites `stereo` (left, right, left, ...) with the next frames at `outputRate`.
    void mix(std::span<float> stereo, int outputRate);

    std::size_t voiceCount() const { return voices_.size(); }
    // Seconds into its clip of the voice that follows `id`.
    std::optional<double> position(std::uint64_t id) const;

private:
    struct Voice {
        VoiceSnapshot target;
        double head = 0.0;  // in samples of the sound
        float gain = 0.0f;  // now, moving towards target.gain
        bool leaving = false;
        bool ended = false;
    };
    static void follow(Voice& voice, const VoiceSnapshot& snapshot);
    static void render(Voice& voice, std::span<float> stereo, int outputRate);

    std::vector<Voice> voices_;
};

}  // namespace engine
