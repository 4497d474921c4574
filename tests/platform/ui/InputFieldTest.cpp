// The name input: a limit in characters that never cuts a character in half, and an end of
// edit that hands over the text.
#include <ostream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "platform/ui/InputField.h"
#include "platform/ui/UiQuery.h"
#include "platform/ui/Utf8.h"

namespace {

using ::testing::ElementsAre;

// Types, deletes and submits text in an InputField and checks that the limit, backspace and cuts
// count UTF-8 characters, not bytes. The fixture creates the field and collects what onEndEdit
// hands over; the table test feeds pieces through type() and compares the final text. The last
// test goes below the field, to the utf8 helpers, with malformed input.
std::string repeat(const std::string& piece, int times) {
    std::string out;
    for (int i = 0; i < times; ++i)
        out += piece;
    return out;
}

class InputFieldTest : public ui_test::UiFixture {
protected:
    // A limit of 0 means no limit. The end-of-edit handler writes to the fixture's list, so tests
    // can compare the texts handed over in order.
    engine::InputField& makeField(int limit) {
        auto& f = scene().create("field").add<engine::InputField>();
        f.setCharacterLimit(limit);
        f.onEndEdit = [this](const std::string& text) { ended.push_back(text); };
        frames(1);
        return f;
    }
    std::vector<std::string> ended;
};

struct LimitCase {
    const char* label;
    std::vector<std::string> typed;  // one type() call each
    std::string expected;
    friend void PrintTo(const LimitCase& c, std::ostream* os) { *os << c.label; }
};

// Derives from InputFieldTest to reuse makeField() and adds the table parameter.
class InputFieldLimitTest : public InputFieldTest,
                            public ::testing::WithParamInterface<LimitCase> {};

TEST_P(InputFieldLimitTest, KeepsAtMost25WholeCharacters) {
    engine::InputField& f = makeField(25);
    // type() reports that the field accepts input, not that the piece fitted: in the exactlyFull
    // row "c" is dropped and the call still returns true. In acrossCalls 20 + 4 characters leave
    // room for one of the two euro signs, and the later "z" is lost.
    for (const std::string& piece : GetParam().typed)
        EXPECT_TRUE(f.type(piece));
    EXPECT_EQ(f.text(), GetParam().expected);
    EXPECT_LE(engine::utf8::length(f.text()), 25u);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, InputFieldLimitTest,
    ::testing::Values(
        LimitCase{"ascii", {repeat("a", 30)}, repeat("a", 25)},
        LimitCase{"twoByteAtTheEdge",
                  {repeat("a", 24) + "\xC3\xA9" + "xyz"},
                  repeat("a", 24) + "\xC3\xA9"},
        LimitCase{"threeByte", {repeat("\xE5\x90\x8D", 30)}, repeat("\xE5\x90\x8D", 25)},
        LimitCase{"fourByte", {repeat("\xF0\x9F\x98\x80", 26)}, repeat("\xF0\x9F\x98\x80", 25)},
        LimitCase{"acrossCalls",
                  {repeat("\xC3\xBC", 20), "abcd", "\xE2\x82\xAC\xE2\x82\xAC", "z"},
                  repeat("\xC3\xBC", 20) + "abcd\xE2\x82\xAC"},
        LimitCase{"exactlyFull", {repeat("b", 25), "c"}, repeat("b", 25)}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(InputFieldTest, NoLimitKeepsEverything) {
    engine::InputField& f = makeField(0);
    f.type(repeat("\xC3\xA9", 100));
    EXPECT_EQ(engine::utf8::length(f.text()), 100u);
}

TEST_F(InputFieldTest, LoweringTheLimitCutsAtACharacterBoundary) {
    engine::InputField& f = makeField(0);
    f.setText("ab\xE5\x90\x8D\xE5\x90\x8D");
    // The text has four characters in 8 bytes. A limit of 3 keeps the two letters and one
    // three-byte character, 5 bytes in all.
    f.setCharacterLimit(3);
    EXPECT_EQ(f.text(), "ab\xE5\x90\x8D");
}

TEST_F(InputFieldTest, BackspaceRemovesAWholeCharacter) {
    engine::InputField& f = makeField(25);
    f.type("J\xC3\xB6");
    f.backspace();
    EXPECT_EQ(f.text(), "J");
    f.backspace();
    // One backspace more than there are characters: on an empty field it must do nothing.
    f.backspace();
    EXPECT_EQ(f.text(), "");
}

TEST_F(InputFieldTest, EndEditHandsOverTheText) {
    makeField(25);
    engine::InputField* f = engine::findInputField(*runtime, "field");
    ASSERT_NE(f, nullptr);
    f->type("Ren\xC3\xA9");
    f->endEdit();
    // Four calls empty the field, although the text is 5 bytes long, because the last character
    // takes two. The second endEdit() then hands over an empty string, which is still reported.
    f->backspace();
    f->backspace();
    f->backspace();
    f->backspace();
    f->endEdit();
    EXPECT_THAT(ended, ElementsAre("Ren\xC3\xA9", ""));
}

TEST_F(InputFieldTest, HiddenOrLockedFieldTakesNoInput) {
    engine::InputField& f = makeField(25);
    f.object().setActive(false);
    EXPECT_FALSE(f.type("x"));
    // A hidden field refuses the end of edit too, so the handler must not run.
    EXPECT_FALSE(f.endEdit());
    f.object().setActive(true);
    f.interactable = false;
    EXPECT_FALSE(f.type("x"));
    EXPECT_EQ(f.text(), "");
    EXPECT_TRUE(ended.empty());
}

TEST(Utf8, BrokenSequencesCountOneByteEach) {
    // A lone continuation byte and a lead byte cut short still count, so typing never stalls.
    EXPECT_EQ(engine::utf8::length("a\x80"
                                   "b\xE5\x90"),
              5u);
    // The prefix of two takes the whole three-byte character and then the cut-short lead byte as
    // the second, giving 4 bytes.
    EXPECT_EQ(engine::utf8::prefix("\xE5\x90\x8D\xE5", 2), "\xE5\x90\x8D\xE5");
}

}  // namespace
