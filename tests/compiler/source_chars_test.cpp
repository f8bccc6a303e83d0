/*
 * Checks the decoding of UTF-8 and the conversion of single characters to code page 437.
 * DecodeUtf8 fills a vector of characters and returns the column of the first malformed sequence,
 * counted from 1, or 0 when there is none. ToCp437 sorts a character into bytes, a plain
 * equivalent, or a refusal with its reason.
 */
#include "compiler/source_chars.h"

#include <gtest/gtest.h>

namespace quire::compiler {
namespace {

struct Utf8Case {
  // Ends up in the test's name, so it must be unique and hold only letters, digits and
  // underscores.
  const char* name;
  std::string text;
  size_t badColumn;
  size_t characters;
};

class DecodeUtf8Cases : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(DecodeUtf8Cases, FindsTheFirstBadSequence) {
  std::vector<SourceChar> chars;
  EXPECT_EQ(DecodeUtf8(GetParam().text, chars), GetParam().badColumn);
  EXPECT_EQ(chars.size(), GetParam().characters);
}

// The characters before the fault stay in the vector: CutShort has two good letters and then two
// bytes of a three-byte sequence, so it gives column 3 and 2 characters.
INSTANTIATE_TEST_SUITE_P(
    Sequences, DecodeUtf8Cases,
    ::testing::Values(Utf8Case{"Ascii", "abc", 0, 3}, Utf8Case{"AllLengths", "a\xC3\xA9\xE2\x94\x80\xF0\x9F\x98\x80", 0, 4},
                      Utf8Case{"StrayContinuation", "ab\x80", 3, 2}, Utf8Case{"Overlong", "a\xC0\x80", 2, 1},
                      Utf8Case{"OverlongThreeBytes", "\xE0\x80\x80", 1, 0}, Utf8Case{"Surrogate", "\xED\xA0\x80", 1, 0},
                      Utf8Case{"BeyondUnicode", "\xF4\x90\x80\x80", 1, 0}, Utf8Case{"CutShort", "ab\xE2\x94", 3, 2},
                      Utf8Case{"BadContinuation", "\xE2\x41\x80", 1, 0}),
    [](const ::testing::TestParamInfo<Utf8Case>& row) { return row.param.name; });

TEST(ToCp437, GivesBytesPlainEquivalentsOrReasons) {
  EXPECT_EQ(ToCp437(U'─').bytes, "\xC4");
  EXPECT_EQ(ToCp437(U'~').bytes, std::string(1, static_cast<char>(kShownTilde)));
  EXPECT_EQ(ToCp437(U'—').kind, Cp437Char::Kind::Plain);
  EXPECT_EQ(ToCp437(U'—').bytes, "--");
  EXPECT_EQ(ToCp437(U'’').bytes, "'");
  EXPECT_EQ(ToCp437(U'…').bytes, "...");
  EXPECT_EQ(ToCp437(U'\u00A0').kind, Cp437Char::Kind::NonBreakingBlank);
  EXPECT_EQ(ToCp437(U'\u00AD').kind, Cp437Char::Kind::Nothing);
  EXPECT_EQ(ToCp437(U'€').kind, Cp437Char::Kind::Refused);
  EXPECT_EQ(ToCp437(U'\x1B').why, "control character U+001B is not allowed");
  // Glyphs whose bytes are codes inside a stored line.
  for (char32_t c : {U'♥', U'♦', U'♣', U'♠', U'○', U'♪', U'►', U'◄'})
    EXPECT_EQ(ToCp437(c).kind, Cp437Char::Kind::Refused) << static_cast<unsigned>(c);
  EXPECT_EQ(ToCp437(U'♥').why, "\"♥\" (U+2665) is byte 3 of code page 437, which a book uses for an attribute code");
}

}  // namespace
}  // namespace quire::compiler
