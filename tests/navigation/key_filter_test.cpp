#include "navigation/key_filter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "book/line_decoder.h"
#include "codepage/code_page.h"
#include "codepage/letter_case.h"
#include "navigation/find_text.h"
#include "support/test_book.h"

namespace quire::navigation {
namespace {

// Stored lines of every kind the decoder knows: letters of both cases,
// phrase codes, tabs, attribute codes, hidden marks, no-expand lines, empty
// lines and lines that run past 255 characters; over enough lines to fill
// several text blocks.
testing::TestBook RandomBook(std::mt19937& random) {
  const std::string pieces[] = {"a", "B", "j", "J", "q", " ", "~", "\t", "\x03", "\x05", "\x10",
                                "\x7F", "\x80", "\x81", "\x82", "\x83", "\xFE", "xyz", "Qj"};
  compiler::BookContents contents = testing::PlainContents({});
  for (int n = 0; n < 6000; ++n) {
    std::string line = n % 17 == 0 ? "\x01" : "";
    const size_t length = n % 101 == 0 ? 300 : random() % 30;
    while (line.size() < length) line += pieces[random() % std::size(pieces)];
    contents.lines.push_back(line);
  }
  return testing::TestBook(contents, testing::MakePhrases({"the", "Jo", "aqua", "x", "zz"}));
}

// The filter may let lines through that turn out not to hold the key, but
// never passes over one that does, whether the lines come in order or not.
TEST(KeyFilter, NeverPassesOverALineThatHoldsTheKey) {
  std::mt19937 random(8);
  testing::TestBook book = RandomBook(random);
  book::Book& b = book.Get();
  const uint16_t count = b.Header.LineCount();
  book::SearchLineBuffer buffer;
  for (const std::string key : {"J", "JO", "AQUA", "~J", "Q", "ZZ", "B A", "THE", "\x80", "          ", "XYZQJ"}) {
    const std::string upper = codepage::UpperCaseString(key);
    KeyFilter inOrder(b, upper), atRandom(b, upper);
    int holding = 0, passed = 0;
    for (uint16_t n = 1; n <= count + 1; ++n) {
      const std::string_view text = book::DecodeLineForSearch(b, n, buffer);
      const bool holds = FindText(upper, text) > 0;
      const bool mayHold = inOrder.MayHold(b, n);
      holding += holds;
      passed += mayHold;
      // A one-character key is its own rarest character: only a line cut at
      // 255 characters can pass without holding it.
      if (upper.size() == 1 && mayHold && !holds) {
        EXPECT_EQ(text.size(), book::kPlainLineMax) << key << ", line " << n;
      }
      if (holds) {
        ASSERT_TRUE(mayHold) << "key " << key << ", line " << n;
        const auto other = static_cast<uint16_t>(1 + random() % count);
        atRandom.MayHold(b, other);
        ASSERT_TRUE(atRandom.MayHold(b, n)) << "key " << key << ", line " << n << " after line " << other;
      }
    }
    EXPECT_GT(holding, 0) << key;
    EXPECT_LT(passed, count) << key << ": the filter passes every line";
  }
}

// A key of one or two characters is its own rarest pair, so the filter
// passes exactly the lines that hold it (those cut at 255 characters aside,
// whose stored bytes hold more than the search reads), in any order and in
// every code page: keys inside phrases and across them, with attribute codes
// between, in either case. Phrases ending in E make that pair's first
// character end many texts, so both ways of looking are taken.
TEST(KeyFilter, PassesExactlyTheLinesThatHoldATwoCharacterKey) {
  std::mt19937 random(10);
  // Codes 127 on are the phrases below: "the", "he", "Jo" and "aqua" among them.
  const std::string pieces[] = {"a", "B", "j", "J", "e", " ", "~", "\t", "\x03", "\x05", "\x10", "\x7F", "\x81",
                                "\x86", "\x87", "\x86\x05\x87", "\x88", "\x9D", "\xA4", "\xA5", "xyz", "Qj", "oE",
                                "\x05" "e"};
  compiler::BookContents contents = testing::PlainContents({});
  for (int n = 0; n < 3000; ++n) {
    std::string line;
    const size_t length = n % 97 == 0 ? 300 : random() % 40;
    while (line.size() < length) line += pieces[random() % std::size(pieces)];
    contents.lines.push_back(line);
  }
  const book::PhraseTable phrases = testing::MakePhrases({"the", "she", "he", "we", "me", "ye", "be", "Jo", "aqua"});
  testing::TestBook withPhrases(contents, phrases);
  // The upper half as the code page's letters, not phrase codes.
  contents.phraseFlag = 0;
  testing::TestBook withLetters(contents);
  struct Case {
    unsigned codePage;  // 0: 437 with the phrases
    const char* key;    // in the code page's bytes, either case
  };
  const Case cases[] = {
      {0, "J"},    {0, "JO"},  {0, "OA"},  {0, "AJ"}, {0, "EJ"}, {0, "E~"}, {0, "HE"},
      {0, "~J"},   {0, " B"},  {0, "QJ"},  {0, "YZ"}, {437, "\xA4"}, {437, "E\xA5"},
      {852, "\x9D"}, {852, "\x88" "E"}, {850, "\xA4J"},
  };
  for (const Case& c : cases) {
    const codepage::CodePage& page = c.codePage == 0 ? codepage::DefaultCodePage() : *codepage::FindCodePage(c.codePage);
    const std::vector<uint8_t>& bytes = (c.codePage == 0 ? withPhrases : withLetters).Image();
    const std::span<const uint8_t, book::layout::kImageSize> image(bytes.data(), book::layout::kImageSize);
    const book::Book b(image, c.codePage == 0 ? phrases : book::PhraseTable{}, page);
    const std::string key = page.UpperCaseString(c.key);
    const uint16_t count = b.Header.LineCount();
    book::SearchLineBuffer buffer;
    std::vector<int> holds(count + 1);
    for (uint16_t n = 1; n <= count; ++n) {
      const std::string_view text = book::DecodeLineForSearch(b, n, buffer);
      holds[n] = text.size() == book::kPlainLineMax ? -1 : static_cast<int>(FindText(key, text) > 0);
    }
    KeyFilter forward(b, key), backward(b, key);
    int held = 0;
    for (uint16_t n = 1; n <= count; ++n) {
      held += holds[n] == 1;
      if (holds[n] < 0) continue;
      EXPECT_EQ(forward.MayHold(b, n), holds[n] == 1) << c.codePage << " " << c.key << ", line " << n;
    }
    for (uint16_t n = count; n >= 1; --n) {
      if (holds[n] < 0) continue;
      EXPECT_EQ(backward.MayHold(b, n), holds[n] == 1) << c.codePage << " " << c.key << ", line " << n << " backward";
    }
    EXPECT_GT(held, 0) << c.codePage << " " << c.key;
  }
}

TEST(KeyFilter, WithoutAKeyPassesNoLine) {
  std::mt19937 random(9);
  testing::TestBook book = RandomBook(random);
  KeyFilter none(book.Get(), "");
  for (uint16_t n = 1; n <= book.Get().Header.LineCount(); ++n) EXPECT_FALSE(none.MayHold(book.Get(), n));
}

}  // namespace
}  // namespace quire::navigation
