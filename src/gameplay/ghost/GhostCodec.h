// The stored form of a ghost: compact bytes (positions to the centimetre as second differences,
// rotations in 32 bits, a checksum at the end), written as text for the preference store.
// Anything that is not a whole, intact ghost decodes to nothing.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "gameplay/ghost/GhostTrack.h"

namespace game {

// Twenty minutes of poses: no level takes longer, and a bad count cannot ask for more memory.
inline constexpr std::size_t kMaxGhostPoses = 12000;

std::string encodeGhost(const GhostTrack& track);
std::optional<GhostTrack> decodeGhost(std::string_view bytes);

// The same as base64 text, which the preference store keeps as it is.
std::string ghostToText(const GhostTrack& track);
std::optional<GhostTrack> ghostFromText(std::string_view text);

}  // namespace game
