/*
 * Checks how UTF-8 source text is split into characters and how each character then becomes bytes
 * of a book's code page. The table of sequences feeds DecodeUtf8 good and broken input. The
 * ToBookChar tests compare the kind, the bytes or the refusal text a character gets on a chosen
 * page, and the last test joins decomposed accents. The tests share no state and can run in any
 * order.
 */
#include "compiler/source_chars.h"

#include <gtest/gtest.h>

namespace quire::compiler {
namespace {

// badColumn counts from 1, and 0 means the whole text is good. characters is how many were decoded
// before the bad sequence: "ab\x80" gives column 3 with 2 characters kept.
struct Utf8Case {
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

// C0 80 and E0 80 80 spell U+0000 in more bytes than it needs, ED A0 80 is U+D800, and F4 90 80 80
// is U+110000, one past the last code point. gtest builds test names from the name field, so it
// must be unique and hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Sequences, DecodeUtf8Cases,
    ::testing::Values(Utf8Case{"Ascii", "abc", 0, 3}, Utf8Case{"AllLengths", "a\xC3\xA9\xE2\x94\x80\xF0\x9F\x98\x80", 0, 4},
                      Utf8Case{"StrayContinuation", "ab\x80", 3, 2}, Utf8Case{"Overlong", "a\xC0\x80", 2, 1},
                      Utf8Case{"OverlongThreeBytes", "\xE0\x80\x80", 1, 0}, Utf8Case{"Surrogate", "\xED\xA0\x80", 1, 0},
                      Utf8Case{"BeyondUnicode", "\xF4\x90\x80\x80", 1, 0}, Utf8Case{"CutShort", "ab\xE2\x94", 3, 2},
                      Utf8Case{"BadContinuation", "\xE2\x41\x80", 1, 0}),
    [](const ::testing::TestParamInfo<Utf8Case>& row) { return row.param.name; });

TEST(ToBookChar, GivesBytesPlainEquivalentsOrReasons) {
  const codepage::CodePage& cp437 = codepage::DefaultCodePage();
  EXPECT_EQ(ToBookChar(U'─', cp437).bytes, "\xC4");
  EXPECT_EQ(ToBookChar(U'~', cp437).bytes, std::string(1, static_cast<char>(kShownTilde)));
  EXPECT_EQ(ToBookChar(U'—', cp437).kind, BookChar::Kind::Plain);
  EXPECT_EQ(ToBookChar(U'—', cp437).bytes, "--");
  EXPECT_EQ(ToBookChar(U'’', cp437).bytes, "'");
  EXPECT_EQ(ToBookChar(U'…', cp437).bytes, "...");
  // The no-break space has a byte in 437, yet it must come back as a kind of its own, not as Byte.
  EXPECT_EQ(ToBookChar(U'\u00A0', cp437).kind, BookChar::Kind::NonBreakingBlank);
  EXPECT_EQ(ToBookChar(U'\u00AD', cp437).kind, BookChar::Kind::Nothing);
  EXPECT_EQ(ToBookChar(U'\x1B', cp437).why, "control character U+001B is not allowed");
  // Glyphs whose bytes are codes inside a stored line.
  for (char32_t c : {U'♥', U'♦', U'♣', U'♠', U'○', U'♪', U'►', U'◄'})
    EXPECT_EQ(ToBookChar(c, cp437).kind, BookChar::Kind::Refused) << static_cast<unsigned>(c);
  EXPECT_EQ(ToBookChar(U'♥', cp437).why,
            "\"♥\" (U+2665) is byte 3 of code page 437, which a book uses for an attribute code");
}

TEST(ToBookChar, TakesEachPagesBytesAndFallsBackWhereItLacksASign) {
  struct Case {
    unsigned page;
    char32_t c;
    BookChar::Kind kind;
    std::string bytes;
  };
  // Plain does not mean ASCII: U+0219 on 852 becomes AD, that page's s with cedilla, while 437 has
  // neither letter and refuses. Refused rows expect empty bytes, since both fields are compared
  // for every row.
  const Case cases[] = {
      {437, U'©', BookChar::Kind::Plain, "(C)"}, {850, U'©', BookChar::Kind::Byte, "\xB8"},
      {437, U'®', BookChar::Kind::Plain, "(R)"}, {850, U'®', BookChar::Kind::Byte, "\xA9"},
      {437, U'™', BookChar::Kind::Plain, "(TM)"}, {852, U'€', BookChar::Kind::Plain, "EUR"},
      {852, U'ł', BookChar::Kind::Byte, "\x88"}, {866, U'Ж', BookChar::Kind::Byte, "\x86"},
      {737, U'λ', BookChar::Kind::Byte, "\xA2"}, {850, U'§', BookChar::Kind::Byte, "\xF5"},
      // 437 has the sign only as the picture glyph of byte 21.
      {437, U'§', BookChar::Kind::Byte, "\x15"},
      // Stand-ins only where the page lacks the character and holds the stand-in.
      {437, U'œ', BookChar::Kind::Plain, "oe"}, {437, U'Œ', BookChar::Kind::Plain, "OE"},
      {437, U'«', BookChar::Kind::Byte, "\xAE"}, {737, U'«', BookChar::Kind::Plain, "\""},
      {737, U'»', BookChar::Kind::Plain, "\""}, {852, U'ș', BookChar::Kind::Plain, "\xAD"},
      {852, U'Ț', BookChar::Kind::Plain, "\xDD"}, {437, U'ș', BookChar::Kind::Refused, ""},
      {437, U'´', BookChar::Kind::Plain, "'"}, {850, U'´', BookChar::Kind::Byte, "\xEF"},
      {437, U'⟨', BookChar::Kind::Plain, "<"}, {437, U'⟩', BookChar::Kind::Plain, ">"},
      {866, U'ґ', BookChar::Kind::Plain, "\xA3"}, {855, U'Ґ', BookChar::Kind::Plain, "\xAD"},
      {437, U'ґ', BookChar::Kind::Refused, ""},
  };
  for (const Case& c : cases) {
    // The result is dereferenced at once, so each page number in the table has to be one
    // FindCodePage knows.
    const BookChar got = ToBookChar(c.c, *codepage::FindCodePage(c.page));
    // std::hex comes after the page, which therefore prints in decimal. The cast prints the
    // character as a number.
    EXPECT_EQ(got.kind, c.kind) << c.page << " U+" << std::hex << static_cast<unsigned>(c.c);
    EXPECT_EQ(got.bytes, c.bytes) << c.page << " U+" << std::hex << static_cast<unsigned>(c.c);
  }
  EXPECT_EQ(ToBookChar(U'ł', codepage::DefaultCodePage()).why,
            "\"ł\" (U+0142) is not in code page 437 (code page 852 holds it)");
  // The pages are named in the order 866, 855, not by number, and the text is compared whole.
  EXPECT_EQ(ToBookChar(U'ё', *codepage::FindCodePage(852)).why,
            "\"ё\" (U+0451) is not in code page 852 (code pages 866 and 855 hold it)");
  EXPECT_EQ(ToBookChar(U'ș', codepage::DefaultCodePage()).why,
            "\"ș\" (U+0219) is not in code page 437 (no code page holds it; code pages 852 and 857 hold its stand-in \"ş\")");
  for (const codepage::CodePage* page : codepage::AllCodePages()) {
    EXPECT_TRUE(Takes(*page, U'œ')) << page->Number();
    EXPECT_EQ(Takes(*page, U'ș'), page->Number() == 852 || page->Number() == 857) << page->Number();
  }
  EXPECT_EQ(ToBookChar(U'日', codepage::DefaultCodePage()).why,
            "\"日\" (U+65E5) is not in code page 437 (no code page holds it)");
}

TEST(ComposedUtf8, ComposesDecomposedAccentsAndRefusesBadUtf8) {
  // The literal is split before "c" because c is a hex digit and would be read into the \x82
  // escape. C5 82 is already whole: that letter has no decomposition.
  EXPECT_EQ(ComposedUtf8("Zaz\xCC\x87" "o\xCC\x81\xC5\x82" "c\xCC\x81"), "Zażółć");  // NFD, as some systems write files
  EXPECT_EQ(ComposedUtf8("plain"), "plain");
  EXPECT_EQ(ComposedUtf8("ab\x80"), std::nullopt);
}

}  // namespace
}  // namespace quire::compiler
