/*
 * Serves clips out of one fixed table of names and lengths. A song is an ordinary table entry: its
 * number becomes a name and takes the same lookup, with the same exception when the name is
 * absent.
 */
#include "scenes/SoundClips.h"

#include <algorithm>
#include <array>
#include <stdexcept>

namespace game {
namespace {

constexpr std::array kClips{
    ClipLength{"checkpoint", 1.08}, ClipLength{"click", 0.07},    ClipLength{"coin", 0.35},
    ClipLength{"crash", 1.1},       ClipLength{"engine", 1.0},    ClipLength{"finish", 2.4},
    ClipLength{"finish loop", 2.0}, ClipLength{"music 0", 20.0},  ClipLength{"music 1", 20.0},
    ClipLength{"music 2", 20.0},    ClipLength{"nitro", 1.5},     ClipLength{"parked", 1.5},
    ClipLength{"prop", 0.45},       ClipLength{"race loop", 3.0}, ClipLength{"slow motion", 1.6},
    ClipLength{"whoosh", 0.4},
};

}  // namespace

std::span<const ClipLength> shippedClips() {
    return kClips;
}

std::shared_ptr<const engine::AudioClip> soundClip(std::string_view name) {
    const auto found = std::find_if(kClips.begin(), kClips.end(),
                                    [name](const ClipLength& c) { return c.name == name; });
    if (found == kClips.end())
        throw std::out_of_range("no sound clip named '" + std::string(name) + "'");
    return engine::AudioClip::make(std::string(name), found->seconds);
}

std::shared_ptr<const engine::AudioClip> song(int number) {
    // The remainder keeps the sign of the number in C++, so a second step lifts negatives: -1
    // gives -1, then 2, and stays 2, while 3 gives 0.
    const int wrapped = ((number % kSongCount) + kSongCount) % kSongCount;
    return soundClip("music " + std::to_string(wrapped));
}

}  // namespace game
