// Playback clocks of audio sources: real time times pitch, ends and loops, the mixer's pause
// and volume, and playing when first shown.
#include <gtest/gtest.h>

#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "support/RuntimeFixture.h"

namespace {

// Runs audio sources through the fixture's frames and checks how far their clocks moved and how
// loud the mixer makes them. A source is built with its fields set, frames are run with runFor()
// or frames(), and then time(), isPlaying() and effectiveVolume() are read. The mixer belongs to
// the runtime, so a volume or pause set through mixer() reaches the sources of that test. Running
// clocks are compared within two frames, while held or rewound clocks must match exactly.
constexpr double kFrame = engine::Runtime::kDefaultFrameTime;

class AudioSourceTest : public testing_support::RuntimeFixture {
protected:
    // Set up as a scene builder does: fields first, then the component wakes.
    engine::AudioSource& source(double length, float pitch = 1.0f, bool loop = false,
                                bool playOnAwake = true) {
        engine::Scene::BuildScope scope(scene());
        auto& s = scene().create("sound").add<engine::AudioSource>();
        s.clip = engine::AudioClip::make("click", length);
        s.pitch = pitch;
        s.loop = loop;
        s.playOnAwake = playOnAwake;
        return s;
    }
    engine::AudioMixer& mixer() { return engine::AudioMixer::of(*runtime); }
};

TEST_F(AudioSourceTest, DoublePitchEndsAOneSecondClipInHalfASecond) {
    engine::AudioSource& s = source(1.0, 2.0f);
    runFor(0.4);
    EXPECT_TRUE(s.isPlaying());
    // 0.4 s at pitch 2 is 0.8 s of the clip. One frame at this pitch moves the clock by 2 *
    // kFrame, so the tolerance is a single frame here.
    EXPECT_NEAR(s.time(), 0.8, 2 * kFrame);
    runFor(0.2);
    // 0.6 s at pitch 2 would be 1.2 s, past the 1.0 s end. The clock then returns to 0 and does
    // not rest at the clip's length.
    EXPECT_FALSE(s.isPlaying());
    EXPECT_DOUBLE_EQ(s.time(), 0.0);
}

TEST_F(AudioSourceTest, ALoopingClipWrapsAround) {
    engine::AudioSource& s = source(1.0, 1.0f, true);
    runFor(1.5);
    EXPECT_TRUE(s.isPlaying());
    // 1.5 s into a 1 s clip leaves 1.5 - 1.0 = 0.5 after one wrap.
    EXPECT_NEAR(s.time(), 0.5, 2 * kFrame);
}

TEST_F(AudioSourceTest, SlowMotionDoesNotSlowTheSound) {
    engine::AudioSource& s = source(10.0);
    runtime->clock().setTimeScale(0.0001f);
    runFor(0.5);
    // On scaled time the clock would show only 0.5 * 0.0001 = 0.00005 s.
    EXPECT_NEAR(s.time(), 0.5, 2 * kFrame);
}

TEST_F(AudioSourceTest, PausingTheMixerStopsTheClockAndSilences) {
    engine::AudioSource& s = source(10.0);
    s.volume = 0.5f;
    mixer().setVolume(0.8f);
    runFor(0.25);
    // Source volume times mixer volume: 0.5 * 0.8 = 0.4.
    EXPECT_FLOAT_EQ(mixer().effectiveVolume(s), 0.4f);

    mixer().setPaused(true);
    const double pausedAt = s.time();
    runFor(0.5);
    EXPECT_DOUBLE_EQ(s.time(), pausedAt);
    EXPECT_FLOAT_EQ(mixer().effectiveVolume(s), 0.0f);

    mixer().setPaused(false);
    runFor(0.25);
    // The clock goes on from where it stood. Had it run on silently, it would be near pausedAt +
    // 0.75.
    EXPECT_NEAR(s.time(), pausedAt + 0.25, 2 * kFrame);
    EXPECT_FLOAT_EQ(mixer().effectiveVolume(s), 0.4f);
}

TEST_F(AudioSourceTest, FocusPauseHoldsTheClockAndNeverUndoesThePlayersSwitch) {
    engine::AudioSource& s = source(10.0);
    runFor(0.25);
    mixer().setFocusPaused(true);
    const double heldAt = s.time();
    runFor(0.5);
    EXPECT_DOUBLE_EQ(s.time(), heldAt);
    EXPECT_FLOAT_EQ(mixer().effectiveVolume(s), 0.0f);

    // Sound switched off while away: coming back keeps it off.
    mixer().setPaused(true);
    // The two pauses are separate switches. With one shared flag, this call would also lift the
    // pause set just above.
    mixer().setFocusPaused(false);
    runFor(0.5);
    EXPECT_TRUE(mixer().silenced());
    EXPECT_DOUBLE_EQ(s.time(), heldAt);

    mixer().setPaused(false);
    runFor(0.25);
    EXPECT_NEAR(s.time(), heldAt + 0.25, 2 * kFrame);
    EXPECT_GT(mixer().effectiveVolume(s), 0.0f);
}

TEST_F(AudioSourceTest, OwnPauseKeepsThePlaceAndStopRewinds) {
    engine::AudioSource& s = source(10.0);
    runFor(0.5);
    s.pause();
    const double at = s.time();
    runFor(0.5);
    EXPECT_DOUBLE_EQ(s.time(), at);
    EXPECT_FLOAT_EQ(mixer().effectiveVolume(s), 0.0f);
    s.unPause();
    runFor(0.5);
    EXPECT_NEAR(s.time(), at + 0.5, 2 * kFrame);
    s.stop();
    EXPECT_FALSE(s.isPlaying());
    EXPECT_DOUBLE_EQ(s.time(), 0.0);
    s.unPause();  // a stopped source does not resume
    EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioSourceTest, MuteSilencesButKeepsPlaying) {
    engine::AudioSource& s = source(10.0);
    s.mute = true;
    runFor(0.5);
    EXPECT_TRUE(s.isPlaying());
    // Muting affects the volume alone; the clock still covers its 0.5 s, with slack for the start.
    EXPECT_GT(s.time(), 0.4);
    EXPECT_FLOAT_EQ(mixer().effectiveVolume(s), 0.0f);
}

TEST_F(AudioSourceTest, PlaysOnAwakeOnlyWhenAskedAndWithAClip) {
    engine::AudioSource& autoPlay = source(5.0);
    engine::AudioSource& quiet = source(5.0, 1.0f, false, false);
    engine::AudioSource& empty = source(5.0);
    // Cleared before the first frame has run, so the clip must be looked at when the source
    // starts, not when it is built.
    empty.clip = nullptr;
    EXPECT_FALSE(autoPlay.isPlaying());  // not before its first frame
    frames(1);
    EXPECT_TRUE(autoPlay.isPlaying());
    EXPECT_FALSE(quiet.isPlaying());
    EXPECT_FALSE(empty.isPlaying());
    quiet.play();
    EXPECT_TRUE(quiet.isPlaying());
}

TEST_F(AudioSourceTest, HidingStopsAndShowingAgainReplaysFromTheStart) {
    engine::AudioSource& music = source(30.0);
    runFor(1.0);
    music.object().setActive(false);
    EXPECT_FALSE(music.isPlaying());
    music.play();  // a hidden source cannot play
    EXPECT_FALSE(music.isPlaying());
    music.object().setActive(true);
    // No frame runs in between: hiding and showing take effect inside setActive(), unlike the
    // first start, which waits for a frame.
    EXPECT_TRUE(music.isPlaying());
    EXPECT_DOUBLE_EQ(music.time(), 0.0);
}

TEST_F(AudioSourceTest, TheMixerIsOneServiceWithAClampedVolume) {
    engine::AudioMixer& first = engine::AudioMixer::of(*runtime);
    first.setVolume(3.0f);
    EXPECT_EQ(&engine::AudioMixer::of(*runtime), &first);
    EXPECT_FLOAT_EQ(first.volume(), 1.0f);
    first.setVolume(-1.0f);
    EXPECT_FLOAT_EQ(first.volume(), 0.0f);
}

}  // namespace
