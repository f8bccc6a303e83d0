/*
 * Puts one line at a time into a small test book and checks the text DecodeLine gives back: codes
 * dropped or kept, tabs and phrases expanded, and the result cut at 255 characters.
 */
#include <gtest/gtest.h>

#include "book/line_decoder.h"
#include "support/test_book.h"

namespace quire::testing {
namespace {

// Phrase codes: 127 "the", 128 "ing " (four characters), 129 "ab".
book::PhraseTable Phrases() { return MakePhrases({"the", "ing ", "ab"}); }

TEST(DecodeLine, GivesThePlainText) {
  struct Case {
    const char* name;
    uint8_t phraseFlag;
    std::string line;
    bool keepCodes;
    std::string plain;
  };
  // A tab becomes eight blanks wherever it stands: after the single letter "a" there are still
  // eight. The cut may fall inside an expansion, so 250 letters leave room for 5 of them.
  const Case cases[] = {
      {"codes dropped", 1, "\x06word\x05", false, "word"},
      {"codes kept", 1, "\x06word\x05", true, "\x06word\x05"},
      {"tab and phrase", 1, "a\tb\x81", false, "a        bab"},
      {"hidden mark passes", 1, "a~b", false, "a~b"},
      {"no-expand mark skipped", 1, "\x01\xC9\xCD", false, "\xC9\xCD"},
      {"phrase flag off", 1 - 1, "\x01\x7F", false, "\x01\x7F"},
      {"cut at 255 inside a tab", 1, std::string(250, 'a') + "\tb", false, std::string(250, 'a') + "     "},
      {"cut at 255 inside a phrase", 1, std::string(254, 'a') + "\x7F", false, std::string(254, 'a') + "t"},
  };
  for (const Case& c : cases) {
    compiler::BookContents contents = PlainContents({c.line});
    contents.phraseFlag = c.phraseFlag;
    TestBook test(contents, Phrases());
    // Old text shows that the result replaces what the string held.
    std::string plain = "old";
    book::DecodeLine(test.Get(), 1, plain, c.keepCodes);
    EXPECT_EQ(plain, c.plain) << c.name;
  }
}

TEST(DecodeLine, LineBeyondTheBookIsEmpty) {
  TestBook test(PlainContents({"one"}), Phrases());
  std::string plain = "old";
  book::DecodeLine(test.Get(), 2, plain, true);
  EXPECT_EQ(plain, "");
}

}  // namespace
}  // namespace quire::testing
