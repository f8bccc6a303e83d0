#include "navigation/key_filter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "book/line_decoder.h"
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

TEST(KeyFilter, WithoutAKeyPassesNoLine) {
  std::mt19937 random(9);
  testing::TestBook book = RandomBook(random);
  KeyFilter none(book.Get(), "");
  for (uint16_t n = 1; n <= book.Get().Header.LineCount(); ++n) EXPECT_FALSE(none.MayHold(book.Get(), n));
}

}  // namespace
}  // namespace quire::navigation
