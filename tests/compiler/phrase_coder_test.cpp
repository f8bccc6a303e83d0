/*
 * Checks the coder against small phrase tables whose codes can be worked out by hand: the phrase
 * at index n has code 127 + n. One parameterized test sends many kinds of line through coding and
 * decoding and holds each to the same limits on size and content. The other tests compare exact
 * bytes, for the leading mark, the smallest coding, phrases that must not be used and entries left
 * unfilled.
 */
#include "compiler/phrase_coder.h"

#include <gtest/gtest.h>

#include "compiler/source_chars.h"
#include "support/decoded_lines.h"

namespace quire::compiler {
namespace {

using namespace book;

using testing::DecodeStored;

// Taking ints lets a list mix character literals with values above 127, which would be a narrowing
// error in a list of signed char.
std::string Bytes(std::initializer_list<int> bytes) {
  std::string s;
  for (int b : bytes) s.push_back(static_cast<char>(b));
  return s;
}

const std::string kBox = Bytes({218, 196, 196, 191});    // ┌──┐
const std::string kRule = Bytes({196, 196, 196, 196});   // ────
const std::string kDoubleRule = Bytes({196, 196});

// The order is part of the tests: the double rule at index 8 and the phrase starting with byte 1
// at index 9 are expected below as 127 + 8 and 127 + 9. New phrases belong at the end.
PhraseTable Table() {
  return MakePhraseTable({"the", " the ", "e ", "th", "he", "and", " a", "in", kDoubleRule, Bytes({1, 'x'})});
}

struct RoundTrip {
  const char* name;
  std::string plain;
};

class PhraseCoderRoundTrip : public ::testing::TestWithParam<RoundTrip> {};

TEST_P(PhraseCoderRoundTrip, DecodesToThePlainLine) {
  const PhraseTable table = Table();
  PhraseCoder coder(table);
  const std::string& plain = GetParam().plain;
  std::string stored = coder.Code(plain);
  EXPECT_EQ(DecodeStored({stored}, table), std::vector<std::string>{DecodedText(plain)});
  EXPECT_EQ(stored.size(), coder.CodedSize(plain));
  // The one extra byte is the leading mark, the worst that can happen to a line no phrase helps.
  EXPECT_LE(stored.size(), plain.size() + 1);
  // A carriage return ends a stored line, so one inside it would cut the line short.
  EXPECT_EQ(stored.find('\r'), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, PhraseCoderRoundTrip,
    ::testing::Values(
        RoundTrip{"Empty", ""},
        RoundTrip{"Words", "in the beginning the heaven and the earth"},
        RoundTrip{"ByteOneFirst", Bytes({1, 'a', 'n', 'd', ' ', 't', 'h', 'e'})},
        RoundTrip{"ByteOneFirstWithItsPhrase", Bytes({1, 'x', 't', 'h', 'e'})},
        RoundTrip{"ByteOneLater", Bytes({'t', 'h', 'e', 1, 't', 'h', 'e'})},
        RoundTrip{"HighBytes", kBox + " the box"},
        RoundTrip{"HighBytesCoveredByPhrases", kRule + " the rule"},
        RoundTrip{"Tabs", "\tthe\tend\t"},
        RoundTrip{"AttributeCodes", Bytes({6, 't', 'h', 'e', 5, ' ', 16, 'a', 'n', 'd', 17, 3, 'i', 'n', 4})},
        RoundTrip{"HiddenMark", "~the~ and~in"},
        RoundTrip{"Byte255AndShownTilde", Bytes({255, 't', 'h', 'e', kShownTilde, 255})},
        RoundTrip{"LongestLine", std::string(255, 'e')},
        RoundTrip{"LongestLineOfWords", [] {
                    // The loop stops at 32 repeats, 256 characters, and the cut below takes off
                    // the last blank to leave 255.
                    std::string s;
                    while (s.size() < 250) s += "the and ";
                    return s.substr(0, 255);
                  }()}),
    [](const ::testing::TestParamInfo<RoundTrip>& row) { return row.param.name; });

TEST(PhraseCoder, MarksLinesWhoseCharactersNoPhraseGives) {
  PhraseCoder coder(Table());
  // The table has a phrase for the middle pair but none for the two corners, and that is enough to
  // leave the whole line uncoded behind the mark.
  EXPECT_EQ(coder.Code(kBox), "\x01" + kBox);
  // A real byte 1 in front is doubled, or it would be taken for the mark.
  EXPECT_EQ(coder.Code(Bytes({1, 'a'})), Bytes({1, 1, 'a'}));
  // Phrases that give every high byte keep the line phrase coded.
  EXPECT_EQ(coder.Code(kRule), Bytes({127 + 8, 127 + 8}));
  // A phrase that starts with byte 1 stands in front instead of the mark.
  EXPECT_EQ(coder.Code(Bytes({1, 'x', 'a'})), Bytes({127 + 9, 'a'}));
}

TEST(PhraseCoder, FindsTheSmallestCodingWhereLongestMatchFails) {
  // Longest match takes "abc" and then needs two more bytes; "ab" + "cde" is 2.
  PhraseCoder coder(MakePhraseTable({"abc", "cde", "ab"}));
  EXPECT_EQ(coder.Code("abcde"), Bytes({127 + 2, 127 + 1}));
}

TEST(PhraseCoder, NeverUsesPhrasesHoldingCodesTabsOrTheHiddenMark) {
  PhraseCoder coder(MakePhraseTable({"a\tb", "a~b", Bytes({'a', 6, 'b'}), "ab"}));
  EXPECT_EQ(coder.Code("a\tb"), "a\tb");
  EXPECT_EQ(coder.Code("a~b"), "a~b");
  EXPECT_EQ(coder.Code(Bytes({'a', 6, 'b'})), Bytes({'a', 6, 'b'}));
  // The three phrases that cannot be used still hold their places, so "ab" keeps index 3.
  EXPECT_EQ(coder.Code("ab"), Bytes({127 + 3}));
}

TEST(PhraseCoder, PrefersTheCharacterToAOneCharacterPhrase) {
  // A code for a single character is one byte, just like the character, so it would save nothing.
  PhraseCoder coder(MakePhraseTable({"a"}));
  EXPECT_EQ(coder.Code("a a"), "a a");  // unused entries hold a blank too
}

TEST(MakePhraseTable, FillsUnusedEntriesWithABlank) {
  PhraseTable table = MakePhraseTable({"ab"});
  EXPECT_EQ(table.Phrase(127), "ab");
  // The counter is wider than a byte and is narrowed only for the call.
  for (unsigned code = 128; code <= 254; ++code) EXPECT_EQ(table.Phrase(static_cast<uint8_t>(code)), " ");
}

}  // namespace
}  // namespace quire::compiler
