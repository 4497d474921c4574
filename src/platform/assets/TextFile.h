// Reads a whole data file (ad settings, links, consent, a play script) without ever throwing:
// a missing file, a directory in its place, a read error and a file over the size limit all
// come back as a reason, so the caller can fall back as it does for bad content.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

struct TextFile {
    std::optional<std::string> text;  // the whole file, or nothing
    std::string error;                // why there is no text: "not found", "is a directory", …
};

// Every data file the game ships is far below this; it only stops a runaway read.
inline constexpr std::size_t kMaxTextFileBytes = 16u << 20;

TextFile readTextFile(const std::filesystem::path& path, std::size_t maxBytes = kMaxTextFileBytes);

}  // namespace engine
