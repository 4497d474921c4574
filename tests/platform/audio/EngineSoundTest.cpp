// The engine note follows the car: near the bottom of its ranges at idle, near the top flat out,
// never outside them, and it restarts when the car re-initialises its sounds.
#include <gtest/gtest.h>

#include "platform/audio/AudioMixer.h"
#include "platform/vehicle/CarScene.h"
#include "platform/vehicle/EngineSound.h"

namespace {

using engine::HandlingPreset;

// Drives a car with an engine note attached and checks the pitch and volume that reach its audio
// source. The parameterised test runs the same drive for several sets of ranges: car() copies the
// set into the controller, the car idles, then holds full throttle while the note is sampled. A
// separate test checks that reinitializeSounds() sends the note's clock back to the start.
struct Ranges {
    const char* name;
    float minPitch, maxPitch, minVolume, maxVolume;
};

class EngineSoundTest : public vehicle_test::CarFixture,
                        public testing::WithParamInterface<Ranges> {
protected:
    engine::CarController& car() {
        vehicle_test::ground(scene(), 15);  // room for ten seconds flat out
        engine::CarController& c =
            vehicle_test::car(scene(), {0.0f, 0.6f, -550.0f}, HandlingPreset::Racing);
        // The ranges are in place before EngineSound is added, so it never runs with the preset's
        // own values.
        const Ranges& r = GetParam();
        c.minEngineSoundPitch = r.minPitch;
        c.maxEngineSoundPitch = r.maxPitch;
        c.minEngineSoundVolume = r.minVolume;
        c.maxEngineSoundVolume = r.maxVolume;
        c.object().add<engine::EngineSound>();
        return c;
    }
    static engine::AudioSource& note(engine::CarController& c) {
        // The source is dereferenced unchecked, so call this after frames have run and EngineSound
        // has its source.
        return *c.object().get<engine::EngineSound>()->source;
    }
};

TEST_P(EngineSoundTest, IdlesLowAndRisesToTheTopOfItsRangesFlatOut) {
    const Ranges& r = GetParam();
    engine::CarController& c = car();
    seconds(1.5f);
    engine::AudioSource& s = note(c);
    ASSERT_TRUE(s.isPlaying());
    EXPECT_TRUE(s.loop);
    ASSERT_TRUE(s.clip);
    EXPECT_EQ(s.clip->name, engine::EngineSound::kClipName);
    // Tolerances scale with the width of the range: 5% is 0.05 of pitch for "defaults" (span 1.0)
    // but 0.015 for "narrow" (span 0.3).
    const float pitchSpan = r.maxPitch - r.minPitch;
    const float volumeSpan = r.maxVolume - r.minVolume;
    EXPECT_NEAR(s.pitch, r.minPitch, 0.05f * pitchSpan);
    EXPECT_NEAR(s.volume, r.minVolume, 0.05f * volumeSpan);

    c.setThrottle(1.0f);
    float lowestPitch = s.pitch;
    // 40 steps of 0.25 s make the ten seconds. The bounds are checked at the end of each step, and
    // the first value outside them ends the test.
    for (int i = 0; i < 40; ++i) {
        seconds(0.25f);
        ASSERT_GE(s.pitch, r.minPitch);
        ASSERT_LE(s.pitch, r.maxPitch);
        ASSERT_GE(s.volume, r.minVolume);
        ASSERT_LE(s.volume, r.maxVolume);
        lowestPitch = std::min(lowestPitch, s.pitch);
    }
    // Ten seconds flat out: at top speed, the engine sings near the top of its ranges.
    EXPECT_GT(c.speed(), 0.9f * c.tuning().maxSpeed * c.topSpeedScale);
    // For "defaults" this asks for a pitch above 1.75 - 0.15 = 1.6 and a volume above 0.85 - 0.04
    // = 0.81.
    EXPECT_GT(s.pitch, r.maxPitch - 0.15f * pitchSpan);
    EXPECT_GT(s.volume, r.maxVolume - 0.05f * volumeSpan);
    // Exact equality: the source carries the controller's values as they are, with no smoothing in
    // between.
    EXPECT_EQ(s.pitch, c.engineSoundPitch());
    EXPECT_EQ(s.volume, c.engineSoundVolume());
}

// The names become part of the test names, so they must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Cars, EngineSoundTest,
                         testing::Values(Ranges{"defaults", 0.75f, 1.75f, 0.05f, 0.85f},
                                         Ranges{"deepAndLoud", 0.5f, 1.2f, 0.3f, 1.0f},
                                         Ranges{"narrow", 1.0f, 1.3f, 0.4f, 0.5f}),
                         [](const auto& info) { return std::string(info.param.name); });

class EngineSoundRestartTest : public vehicle_test::CarFixture {};

TEST_F(EngineSoundRestartTest, RestartsWhenTheCarReinitialisesItsSounds) {
    vehicle_test::ground(scene());
    engine::CarController& c = vehicle_test::car(scene(), {0, 0.6f, 0}, HandlingPreset::Racing);
    auto& sound = c.object().add<engine::EngineSound>();
    seconds(0.6f);
    ASSERT_TRUE(sound.source);
    const double before = sound.source->time();
    // The clock must be well past 0.1 here, or the check after the restart would prove nothing.
    EXPECT_GT(before, 0.3);
    c.reinitializeSounds();
    // The restart is checked after one frame, so the clock may have moved slightly from 0.
    frames(1);
    EXPECT_LT(sound.source->time(), 0.1);
    EXPECT_TRUE(sound.source->isPlaying());
}

}  // namespace
