// Reading code points out of UTF-8, broken input included.
#include <gtest/gtest.h>

#include "platform/ui/Utf8.h"

namespace {

// Decodes one string per table row at offset 0, and checks both the code point and the number of
// bytes it takes up.
TEST(Utf8, DecodesEachLengthAndReplacesWhatIsNotACharacter) {
    struct Case {
        const char* text;
        char32_t code;
        std::size_t length;
    };
    // A complete sequence that encodes no valid character is consumed whole, so the two-byte
    // overlong form has length 2. A stray continuation byte, a cut-short sequence or an impossible
    // lead byte has length 1, so reading goes on at the next byte.
    const Case cases[] = {
        {"A", U'A', 1},
        {"\u00e9", U'\u00e9', 2},
        {"\u20ac", U'\u20ac', 3},
        {"\U0001F697", U'\U0001F697', 4},
        {"\U0010FFFF", U'\U0010FFFF', 4},
        {"\x80", engine::utf8::kReplacement, 1},
        {"\xC3", engine::utf8::kReplacement, 1},              // cut short
        {"\xC1\xBF", engine::utf8::kReplacement, 2},          // overlong
        {"\xE0\x80\xAF", engine::utf8::kReplacement, 3},      // overlong
        {"\xED\xBF\xBF", engine::utf8::kReplacement, 3},      // a surrogate
        {"\xF4\x90\x80\x80", engine::utf8::kReplacement, 4},  // past U+10FFFF
        {"\xF8\x88\x80\x80\x80", engine::utf8::kReplacement, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(engine::utf8::decode(c.text, 0), c.code);
        EXPECT_EQ(engine::utf8::sequenceLength(c.text, 0), c.length);
    }
}

}  // namespace
