#include "platform/assets/TextFile.h"

#include <cerrno>
#include <cstring>
#include <fstream>

namespace engine {

TextFile readTextFile(const std::filesystem::path& path, std::size_t maxBytes) {
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    if (!std::filesystem::exists(status)) return {std::nullopt, "not found"};
    // A directory opens as a stream on Linux and only fails, with an exception, when read.
    if (std::filesystem::is_directory(status)) return {std::nullopt, "is a directory"};
    std::ifstream in(path, std::ios::binary);
    if (!in) return {std::nullopt, std::string("cannot be opened: ") + std::strerror(errno)};
    // Read in chunks rather than trusting the size: /dev/zero and pipes have none.
    std::string text;
    char chunk[64 * 1024];
    try {
        while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
            const auto got = static_cast<std::size_t>(in.gcount());
            if (text.size() + got > maxBytes)
                return {std::nullopt, "is larger than " + std::to_string(maxBytes) + " bytes"};
            text.append(chunk, got);
        }
    } catch (const std::ios_base::failure&) {
        return {std::nullopt, "cannot be read"};
    }
    if (in.bad()) return {std::nullopt, "cannot be read"};
    return {std::move(text), {}};
}

}  // namespace engine
