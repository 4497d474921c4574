/*
 * Steps through UTF-8 text one character at a time and copes with malformed bytes. sequenceLength
 * sets the step for the other functions; it is at least 1, so their loops end. It reads text[pos]
 * unchecked, as decode does, so pos must lie inside the text.
 */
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
    // A sequence cut off by the end of the text counts as one single-byte character.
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

// Walks from the front and remembers where the last character starts; empty text stays empty.
std::string_view dropLast(std::string_view text) {
    std::size_t last = 0;
    for (std::size_t pos = 0; pos < text.size(); pos += sequenceLength(text, pos))
        last = pos;
    return text.substr(0, last);
}

char32_t decode(std::string_view text, std::size_t pos) {
    const auto lead = static_cast<unsigned char>(text[pos]);
    if (lead < 0x80) return lead;
    const std::size_t length = sequenceLength(text, pos);
    // A non-ASCII lead with length 1 marks a malformed sequence.
    if (length == 1) return kReplacement;
    static constexpr unsigned char kLeadBits[] = {0, 0, 0x1F, 0x0F, 0x07};
    static constexpr char32_t kShortest[] = {0, 0, 0x80, 0x800, 0x10000};
    // For E2 82 AC the lead gives 0x2, then 0x82, then 0x20AC.
    char32_t code = lead & kLeadBits[length];
    for (std::size_t i = 1; i < length; ++i)
        code = (code << 6) | (static_cast<unsigned char>(text[pos + i]) & 0x3F);
    const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
    // Refuses overlong forms as well: C0 80 decodes to 0, below the 0x80 that needs two bytes.
    if (code < kShortest[length] || surrogate || code > 0x10FFFF) return kReplacement;
    return code;
}

}  // namespace engine::utf8
