#include "platform/ui/Utf8.h"

namespace engine::utf8 {

namespace {

bool isContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

std::size_t expectedLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead & 0xE0) == 0xC0) return 2;
    if ((lead & 0xF0) == 0xE0) return 3;
    if ((lead & 0xF8) == 0xF0) return 4;
    return 1;
}

}  // namespace

std::size_t sequenceLength(std::string_view text, std::size_t pos) {
    const std::size_t expected = expectedLength(static_cast<unsigned char>(text[pos]));
    if (pos + expected > text.size()) return 1;
    for (std::size_t i = 1; i < expected; ++i) {
        if (!isContinuation(static_cast<unsigned char>(text[pos + i]))) return 1;
    }
    return expected;
}

std::size_t length(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t pos = 0; pos < text.size(); pos += sequenceLength(text, pos))
        ++count;
    return count;
}

std::string_view prefix(std::string_view text, std::size_t count) {
    std::size_t pos = 0;
    for (std::size_t taken = 0; taken < count && pos < text.size(); ++taken)
        pos += sequenceLength(text, pos);
    return text.substr(0, pos);
}

std::string_view dropLast(std::string_view text) {
    std::size_t last = 0;
    for (std::size_t pos = 0; pos < text.size(); pos += sequenceLength(text, pos))
        last = pos;
    return text.substr(0, last);
}

}  // namespace engine::utf8
