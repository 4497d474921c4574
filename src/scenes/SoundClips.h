// The game's sound clips by name, each with the length of its file in assets/sounds (a test
// holds the table to the files), so a scene names a clip and never types a length.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "platform/audio/AudioClip.h"

namespace game {

struct ClipLength {
    std::string_view name;  // "slow motion" plays assets/sounds/slow_motion.wav
    double seconds;
};

inline constexpr int kSongCount = 3;  // "music 0" to "music 2"

// Every shipped clip.
std::span<const ClipLength> shippedClips();

// The clip of that name; a name with no shipped file is a fault of the scene that asks, so it
// throws std::out_of_range and that scene's tests fail.
std::shared_ptr<const engine::AudioClip> soundClip(std::string_view name);

// Song `number`, wrapping around the songs.
std::shared_ptr<const engine::AudioClip> song(int number);

}  // namespace game
