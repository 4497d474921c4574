// The clip table the scenes play from is the sound files shipped: each length is its file's, and
// no file is left without an entry.
#include <cmath>
#include <filesystem>
#include <set>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "platform/audio/SoundBank.h"
#include "platform/audio/WavFile.h"
#include "platform/vehicle/EngineSound.h"
#include "scenes/SoundClips.h"

namespace {

namespace fs = std::filesystem;

const fs::path kSounds = fs::path(SKYWAY_SOURCE_DIR) / "assets" / "sounds";

// Long enough for a sample or two of rounding, far shorter than any clip.
constexpr double kTolerance = 0.002;

double fileLength(std::string_view clip) {
    const auto sound = engine::loadWav(kSounds / engine::soundFileName(clip));
    return sound ? sound->length() : -1.0;
}

TEST(SoundClips, EachLengthIsThatOfItsShippedFile) {
    for (const game::ClipLength& clip : game::shippedClips()) {
        EXPECT_NEAR(clip.seconds, fileLength(clip.name), kTolerance) << clip.name;
        EXPECT_EQ(game::soundClip(clip.name)->length, clip.seconds) << clip.name;
    }
    // The car's own engine loop is the engine layer's default clip.
    EXPECT_NEAR(engine::EngineSound::kClipLength, fileLength(engine::EngineSound::kClipName),
                kTolerance);
}

TEST(SoundClips, EveryShippedFileHasAnEntry) {
    std::set<std::string> listed;
    for (const game::ClipLength& clip : game::shippedClips())
        listed.insert(engine::soundFileName(clip.name));
    for (const auto& entry : fs::directory_iterator(kSounds)) {
        if (entry.path().extension() != ".wav") continue;
        EXPECT_TRUE(listed.contains(entry.path().filename().string()))
            << entry.path().filename() << " has no entry";
    }
}

TEST(SoundClips, AnUnknownNameIsRefusedAndSongsWrap) {
    EXPECT_THROW(game::soundClip("clik"), std::out_of_range);
    EXPECT_EQ(game::song(game::kSongCount)->name, "music 0");
    EXPECT_EQ(game::song(-1)->name, "music " + std::to_string(game::kSongCount - 1));
}

}  // namespace
