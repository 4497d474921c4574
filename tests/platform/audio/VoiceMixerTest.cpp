// Mixing voices into stereo frames: gain, pitch and rate steps, loops, ends, following the
// sources' clocks, and silence while either pause of the listener is on.
#include <cmath>
#include <fstream>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/SoundBank.h"
#include "platform/audio/VoiceMixer.h"
#include "support/RuntimeFixture.h"
#include "support/TempDirectory.h"

namespace {

using engine::Sound;
using engine::VoiceMixer;
using engine::VoiceSnapshot;

// Feeds voices to the mixer and checks the samples that come out and where the play heads stand.
// The first tests hand-build snapshots from synthetic sounds: sync() tells the mixer what should
// be playing, mix() renders frames and moves the heads, and position() reports a head in seconds.
// The later ones go through a real scene, where snapshotVoices() turns sources into those
// snapshots and a sound bank supplies the samples from disk. Output is interleaved stereo, so
// frame f has its left sample at 2 * f and its right at 2 * f + 1.
std::shared_ptr<const Sound> constant(float value, int count, int rate = 22050) {
    return std::make_shared<const Sound>(Sound{rate, std::vector<float>(count, value)});
}

// Sample i holds i / count, so an output value tells where the play head was.
std::shared_ptr<const Sound> ramp(int count, int rate = 22050) {
    Sound s{rate, {}};
    for (int i = 0; i < count; ++i)
        s.samples.push_back(static_cast<float>(i) / count);
    return std::make_shared<const Sound>(std::move(s));
}

VoiceSnapshot voice(std::shared_ptr<const Sound> sound, float gain = 1.0f, float pitch = 1.0f,
                    bool loop = false, double position = 0.0, int cue = 1) {
    // The leading 7 is the voice's id, which the tests pass to position(). Two voices in one sync
    // need different ids.
    return {7, std::move(sound), position, cue, pitch, gain, loop};
}

std::vector<float> mixFrames(VoiceMixer& mixer, int frames, int rate) {
    // Filled with 99, far outside the clamped range, so a sample that mix() leaves unwritten makes
    // the checks fail instead of passing as silence.
    std::vector<float> out(static_cast<std::size_t>(frames) * 2, 99.0f);
    mixer.mix(out, rate);
    return out;
}

float peak(const std::vector<float>& stereo) {
    float top = 0.0f;
    for (const float s : stereo)
        top = std::max(top, std::abs(s));
    return top;
}

TEST(VoiceMixerTest, GainScalesBothChannelsAndLoudSumsAreClamped) {
    VoiceMixer mixer;
    mixer.sync({voice(constant(0.5f, 1000), 0.4f)});
    const auto quiet = mixFrames(mixer, 64, 22050);
    // 0.5 * 0.4 = 0.2 from the very first frame: a voice that starts at position 0 has no fade-in.
    for (const float s : quiet)
        EXPECT_FLOAT_EQ(s, 0.2f);

    VoiceMixer loud;
    auto a = voice(constant(0.9f, 1000));
    auto b = voice(constant(0.9f, 1000));
    // With its own id, b is a second voice beside a, and the sum 0.9 + 0.9 = 1.8 is clamped to
    // 1.0.
    b.id = 8;
    loud.sync({a, b});
    for (const float s : mixFrames(loud, 64, 22050))
        EXPECT_FLOAT_EQ(s, 1.0f);
}

struct StepCase {
    const char* name;
    int soundRate;
    int outputRate;
    float pitch;
    double headPerFrame;  // samples of the sound per output frame
};

class VoiceStepTest : public testing::TestWithParam<StepCase> {};

TEST_P(VoiceStepTest, ThePlayHeadMovesByPitchTimesTheRateRatio) {
    const StepCase& c = GetParam();
    // Long enough that no case reaches the end: the fastest head is at sample 3999 in the last
    // frame.
    constexpr int kCount = 20000;
    VoiceMixer mixer;
    mixer.sync({voice(ramp(kCount, c.soundRate), 1.0f, c.pitch)});
    constexpr int kFrames = 4000;
    const auto out = mixFrames(mixer, kFrames, c.outputRate);
    for (const int frame : {1, 999, 3999}) {
        const double head = frame * c.headPerFrame;
        // Neighbouring samples differ by 1 / 20000 = 5e-5, so this tolerance demands
        // interpolation. With "halfRateFile", frame 1 puts the head at 0.5 and expects 2.5e-5;
        // taking the nearest sample would give 0 or 5e-5, and both fail.
        EXPECT_NEAR(out[2 * frame], head / kCount, 1e-5) << "frame " << frame;
        EXPECT_FLOAT_EQ(out[2 * frame], out[2 * frame + 1]);
    }
    ASSERT_TRUE(mixer.position(7));
    // The position is in seconds of the sound, not of output: "doublePitch" gives 4000 * 1.0 /
    // 22050, about 0.181 s, though 4000 frames at 44100 last half that.
    EXPECT_NEAR(*mixer.position(7), kFrames * c.headPerFrame / c.soundRate, 1e-7);
}

INSTANTIATE_TEST_SUITE_P(Steps, VoiceStepTest,
                         testing::Values(StepCase{"sameRate", 44100, 44100, 1.0f, 1.0},
                                         StepCase{"halfRateFile", 22050, 44100, 1.0f, 0.5},
                                         StepCase{"doublePitch", 22050, 44100, 2.0f, 1.0},
                                         StepCase{"engineLow", 22050, 48000, 0.75f,
                                                  0.75 * 22050.0 / 48000.0},
                                         StepCase{"stopped", 22050, 44100, 0.0f, 0.0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(VoiceMixerTest, ALoopWrapsToItsStartAndAOneShotEndsInSilence) {
    VoiceMixer looping;
    looping.sync({voice(ramp(100), 1.0f, 1.0f, true)});
    const auto wrapped = mixFrames(looping, 250, 22050);
    EXPECT_FLOAT_EQ(wrapped[2 * 100], 0.0f);  // sample 0 again
    // Frame 230 of a 100-sample loop is sample 30, which holds 0.3. After 250 frames the head is
    // at sample 50.
    EXPECT_FLOAT_EQ(wrapped[2 * 230], 0.3f);
    EXPECT_NEAR(*looping.position(7), 50.0 / 22050, 1e-9);

    VoiceMixer once;
    once.sync({voice(constant(0.5f, 100))});
    const auto ended = mixFrames(once, 250, 22050);
    // Sample 99 is the last one and still sounds in full; silence begins with frame 100.
    EXPECT_FLOAT_EQ(ended[2 * 99], 0.5f);
    for (std::size_t i = 2 * 100; i < ended.size(); ++i)
        ASSERT_FLOAT_EQ(ended[i], 0.0f) << "sample " << i;
}

TEST(VoiceMixerTest, FollowsTheSourceOnlyWhenItJumpsOrDriftsTooFar) {
    constexpr int kRate = 22050;
    const auto tune = ramp(10 * kRate, kRate);
    VoiceMixer mixer;
    mixer.sync({voice(tune, 1.0f, 1.0f, false, 1.0, 1)});
    // A tenth of a second of output moves the head from 1.0 to 1.1.
    mixFrames(mixer, kRate / 10, kRate);
    EXPECT_NEAR(*mixer.position(7), 1.1, 1e-9);

    // A game frame whose clock lags the device a little: the head keeps going, no jump.
    mixer.sync({voice(tune, 1.0f, 1.0f, false, 1.05, 1)});
    EXPECT_NEAR(*mixer.position(7), 1.1, 1e-9);

    // Too far apart: back to the source.
    mixer.sync({voice(tune, 1.0f, 1.0f, false, 3.0, 1)});
    EXPECT_NEAR(*mixer.position(7), 3.0, 1e-9);

    // Played again from the start, however close: a new cue.
    mixFrames(mixer, kRate / 20, kRate);
    // The head is near 3.05 by now, a gap of about 0.05 like the one left alone above. It is the
    // cue going from 1 to 2 that moves the head back.
    mixer.sync({voice(tune, 1.0f, 1.0f, false, 3.0, 2)});
    EXPECT_NEAR(*mixer.position(7), 3.0, 1e-9);

    // Another clip on the same source starts where the source is, not where the old one was.
    mixFrames(mixer, kRate / 20, kRate);
    // The cue stays 2, but ramp() builds a new Sound, so the voice has another sound under the
    // same id.
    mixer.sync({voice(ramp(10 * kRate, kRate), 1.0f, 1.0f, false, 0.0, 2)});
    EXPECT_NEAR(*mixer.position(7), 0.0, 1e-9);
}

TEST(VoiceMixerTest, JoiningMidwayFadesInAndLeavingFadesOutThenIsGone) {
    constexpr int kRate = 22050;
    const int fade = static_cast<int>(VoiceMixer::kFadeSeconds * kRate);
    VoiceMixer mixer;
    // Starting at 0.25 s cuts into the middle of the wave, so the voice has to fade in to avoid a
    // click.
    mixer.sync({voice(constant(0.5f, kRate), 1.0f, 1.0f, false, 0.25)});
    const auto joining = mixFrames(mixer, 2 * fade, kRate);
    EXPECT_LT(joining[0], 0.05f);
    // Halfway through the fade the 0.5 tone should be near 0.25; the wide bounds leave the exact
    // curve open.
    EXPECT_GT(joining[2 * (fade / 2)], 0.1f);
    EXPECT_LT(joining[2 * (fade / 2)], 0.4f);
    EXPECT_FLOAT_EQ(joining[2 * (fade + 2)], 0.5f);

    // An empty sync does not cut the voice off. It stays to play its fade in the next mix, and is
    // gone from the count after that.
    mixer.sync({});
    const auto fading = mixFrames(mixer, 4 * fade, kRate);
    EXPECT_GT(fading[0], 0.4f);
    EXPECT_LT(fading[2 * (fade / 2)], 0.4f);
    EXPECT_FLOAT_EQ(fading.back(), 0.0f);
    EXPECT_EQ(mixer.voiceCount(), 0u);
    EXPECT_FLOAT_EQ(peak(mixFrames(mixer, 64, kRate)), 0.0f);
}

// The whole path from the scene: sources -> snapshots -> mixed frames.
class SnapshotTest : public testing_support::RuntimeFixture {
protected:
    SnapshotTest() {
        // A second of a steady tone on disk, as the shipped clips are.
        const int count = 22050;
        std::vector<std::uint8_t> bytes;
        // Appends the low n bytes of v, lowest first, as WAV files store their numbers.
        auto put = [&](std::uint32_t v, int n) {
            for (int i = 0; i < n; ++i)
                bytes.push_back(static_cast<std::uint8_t>((v >> (8 * i)) & 0xFF));
        };
        bytes.insert(bytes.end(), {'R', 'I', 'F', 'F'});
        // The RIFF size counts what follows it: 36 bytes of headers plus 2 bytes for each of the
        // 22050 samples, 44136 in all.
        put(36 + 2 * count, 4);
        bytes.insert(bytes.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
        put(16, 4);     // format chunk size
        put(1, 2);      // integer PCM
        put(1, 2);      // mono
        put(22050, 4);  // rate
        put(44100, 4);  // bytes per second
        put(2, 2);      // block
        put(16, 2);     // bits
        bytes.insert(bytes.end(), {'d', 'a', 't', 'a'});
        put(2 * count, 4);
        for (int i = 0; i < count; ++i)
            put(16384, 2);  // 0.5
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before the bank reads it.
        std::ofstream(dir.path() / "hum.wav", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));

        engine::Scene::BuildScope scope(scene());
        engine::AudioSource& s = scene().create("hum").add<engine::AudioSource>();
        // The name leads to hum.wav and the length matches it: 22050 samples at 22050 Hz last 1.0
        // s.
        s.clip = engine::AudioClip::make("hum", 1.0);
        s.loop = true;
        s.volume = 0.5f;
        source = &s;
    }

    std::vector<float> frameAndMix(int mixFramesCount = 1024) {
        // The order matters: the frame moves the sources' clocks, the snapshot passes their state
        // to the mixer, and only then is sound rendered. Mixing first would render the state of
        // the frame before.
        frames(1);
        mixer.sync(engine::snapshotVoices(*runtime, sounds));
        return mixFrames(mixer, mixFramesCount, 44100);
    }

    // Declared before sounds, which is built from its path; members are initialised in the order
    // of declaration.
    testing_support::TempDirectory dir;
    engine::SoundBank sounds{dir.path(), log};
    engine::AudioSource* source = nullptr;
    VoiceMixer mixer;
};

TEST_F(SnapshotTest, APlayingSourceIsHeardAtItsVolumeTimesTheListeners) {
    engine::AudioMixer::of(*runtime).setVolume(0.8f);
    const auto out = frameAndMix();
    // The tone's 0.5, the source's 0.5 and the listener's 0.8 multiply to 0.2.
    EXPECT_NEAR(out[2 * 1000], 0.5f * 0.5f * 0.8f, 1e-4f);  // past the fade-in
    // Snapshots use the source's address as the voice id.
    ASSERT_TRUE(mixer.position(reinterpret_cast<std::uintptr_t>(source)));
    EXPECT_NEAR(*mixer.position(reinterpret_cast<std::uintptr_t>(source)), source->time(),
                VoiceMixer::kDriftTolerance);
}

struct PauseCase {
    const char* name;
    // A pointer to the setter lets one test body run against both pauses.
    void (engine::AudioMixer::*set)(bool);
};

class PauseSilenceTest : public SnapshotTest, public testing::WithParamInterface<PauseCase> {};

TEST_P(PauseSilenceTest, SilencesEverythingAndResumesWhereTheClockStood) {
    frameAndMix();
    // Only the game runs here, not the mixer, so the source's clock gets ahead of the play head.
    runFor(0.3);
    engine::AudioMixer& listener = engine::AudioMixer::of(*runtime);
    (listener.*GetParam().set)(true);
    frameAndMix();  // fades out
    EXPECT_FLOAT_EQ(peak(frameAndMix()), 0.0f);
    const double heldAt = source->time();
    runFor(0.5);
    EXPECT_FLOAT_EQ(peak(frameAndMix()), 0.0f);

    (listener.*GetParam().set)(false);
    const auto back = frameAndMix();
    EXPECT_GT(peak(back), 0.1f);
    // The tolerance covers the frames run and the audio mixed since the release, 1024 frames at
    // 44100 or about 0.023 s. Had the clock run on during the pause, it would be off by 0.5 s or
    // so.
    EXPECT_NEAR(*mixer.position(reinterpret_cast<std::uintptr_t>(source)), heldAt, 0.1);
}

INSTANTIATE_TEST_SUITE_P(Pauses, PauseSilenceTest,
                         testing::Values(PauseCase{"soundKey", &engine::AudioMixer::setPaused},
                                         PauseCase{"focus", &engine::AudioMixer::setFocusPaused}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SnapshotTest, MutedStoppedAndFilelessSourcesAreNotMixed) {
    source->mute = true;
    // Muted before its first frame, the source has no voice yet, so there is no fade-out to wait
    // for.
    EXPECT_FLOAT_EQ(peak(frameAndMix()), 0.0f);
    source->mute = false;
    source->stop();
    EXPECT_FLOAT_EQ(peak(frameAndMix()), 0.0f);

    source->clip = engine::AudioClip::make("no such clip", 1.0);
    source->play();
    EXPECT_FLOAT_EQ(peak(frameAndMix()), 0.0f);
    frameAndMix();
    // Two frames asked for the missing clip, yet it is logged once: the bank does not report the
    // same name on each request.
    EXPECT_EQ(captured->count("'no such clip' stays silent"), 1);
}

}  // namespace
