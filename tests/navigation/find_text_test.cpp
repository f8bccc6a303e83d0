/*
 * Checks a substring search that moves along the text by a skip table built from the key.
 * Positions count from 1, and 0 means not found, which is also the answer for an empty key or
 * text. Hand-picked cases cover the awkward shapes, an exhaustive comparison with
 * std::string::find covers short strings, and a last test pins the table's values.
 */
#include "navigation/find_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quire::navigation {
namespace {

TEST(FindText, Cases) {
  struct Case {
    const char* name;
    std::string key, text;
    size_t position;
  };
  const Case cases[] = {
      {"leftmost of two overlapping occurrences", "aba", "xababa", 2},
      {"key longer than text", "abcd", "abc", 0},
      {"key as long as text", "abc", "abc", 1},
      {"one-character key", "b", "abcb", 2},
      {"one-character key missing", "z", "abcb", 0},
      {"empty key", "", "abc", 0},
      {"empty text", "abc", "", 0},
      {"repeated characters in the key", "anna", "bananna", 4},
      {"key of one repeated character", "aab", "aaaab", 3},
      {"last key character also earlier in the key", "abcb", "abcabcb", 4},
      {"a full comparison that fails moves on by one", "xyzz", "zzzzxyzz", 5},
      {"match at the end", "end", "the end", 5},
      {"no match with the last character everywhere", "ab", "bbbbb", 0},
      {"bytes from 128 up compare as bytes", "\x84\xE9", "a\xE9\x84\xE9", 3},
      {"case counts", "ab", "AB", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(FindText(c.key, c.text), c.position) << c.name;
}

// Every text over a two-letter alphabet up to 8 characters against every
// key up to 4, compared with a plain left-to-right search.
TEST(FindText, AgreesWithAPlainSearchOnEverySmallText) {
  // Builds the strings in order of length by extending the list while walking it. The loop uses an
  // index and reads size() afresh because push_back may move the elements, and it ends because
  // strings of the full length are not extended. Lengths 8 and 4 give 511 texts and 31 keys.
  auto all = [](size_t maxLength) {
    std::vector<std::string> strings{""};
    for (size_t i = 0; i < strings.size(); ++i) {
      if (strings[i].size() == maxLength) continue;
      strings.push_back(strings[i] + 'a');
      strings.push_back(strings[i] + 'b');
    }
    return strings;
  };
  const std::vector<std::string> texts = all(8), keys = all(4);
  for (const std::string& key : keys) {
    // One table serves all the texts for its key, as it depends on the key alone.
    const SkipTable skip(key);
    for (const std::string& text : texts) {
      size_t at = text.find(key);
      // The empty key needs its own case: find reports it at 0, which would become position 1,
      // while FindText answers 0.
      size_t expected = key.empty() || text.empty() || at == std::string::npos ? 0 : at + 1;
      ASSERT_EQ(FindText(key, skip, text), expected) << "key " << key << " text " << text;
    }
  }
}

TEST(FindText, SkipTableKeepsTheRightmostOccurrenceBeforeTheLast) {
  const SkipTable skip("abcab");
  // A skip is the distance from a character's place to the key's end: a at position 4 of 5 gives
  // 1, c at 3 gives 2. A character not in the key skips the full length, 5.
  EXPECT_EQ(skip['a'], 1) << "the a at the fourth position, not the first";
  EXPECT_EQ(skip['c'], 2);
  EXPECT_EQ(skip['b'], 0) << "the last character";
  EXPECT_EQ(skip['z'], 5);
}

}  // namespace
}  // namespace quire::navigation
