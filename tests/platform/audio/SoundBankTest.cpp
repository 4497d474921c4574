// Clip names to sound files, and the bank's cache.
#include <gtest/gtest.h>

#include "platform/audio/SoundBank.h"
#include "platform/core/Log.h"

namespace {

// Checks how clip names map to file names, and that a bank asked twice for a clip hands out the
// same loaded sound.
TEST(SoundBankTest, AClipNameBecomesALowerCaseFileNameWithUnderscores) {
    const std::pair<const char*, const char*> cases[] = {
        {"click", "click.wav"},
        {"slow motion", "slow_motion.wav"},
        {"Music 2", "music_2.wav"},
        {"finish loop", "finish_loop.wav"},
    };
    for (const auto& [clip, file] : cases)
        EXPECT_EQ(engine::soundFileName(clip), file) << clip;
}

TEST(SoundBankTest, ReadsAShippedClipOnceAndKeepsIt) {
    engine::Log log;
    engine::SoundBank bank(SKYWAY_SOURCE_DIR "/assets/sounds", log);
    const auto click = bank.find("click");
    ASSERT_NE(click, nullptr);
    EXPECT_GT(click->samples.size(), 0u);
    // Compares pointers, not samples: a second read of the file would give an equal sound at
    // another address.
    EXPECT_EQ(bank.find("click"), click);
}

}  // namespace
