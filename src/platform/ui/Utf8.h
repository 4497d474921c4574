// Counting and cutting UTF-8 text by code points, so a limit never splits a character.
#pragma once

#include <cstddef>
#include <string_view>

namespace engine::utf8 {

// Byte length of the code point starting at `pos`. A stray or truncated sequence counts as one
// byte, so broken input still advances.
std::size_t sequenceLength(std::string_view text, std::size_t pos);
std::size_t length(std::string_view text);
// The first `count` code points of `text`.
std::string_view prefix(std::string_view text, std::size_t count);
// `text` without its last code point.
std::string_view dropLast(std::string_view text);

inline constexpr char32_t kReplacement = U'\uFFFD';

// The code point starting at `pos`, which takes sequenceLength(text, pos) bytes. A stray byte,
// an overlong form, a surrogate or a value past U+10FFFF reads as kReplacement.
char32_t decode(std::string_view text, std::size_t pos);

}  // namespace engine::utf8
