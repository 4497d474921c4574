// Reads RIFF/WAVE files (integer PCM 8/16/24/32-bit or 32-bit float, any channel count) into
// mono samples. Bad or unsupported files are refused with a reason, never a crash.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

#include "platform/audio/Sound.h"

namespace engine {

std::optional<Sound> decodeWav(std::span<const std::uint8_t> bytes, std::string* whyNot = nullptr);
std::optional<Sound> loadWav(const std::filesystem::path& file, std::string* whyNot = nullptr);

}  // namespace engine
