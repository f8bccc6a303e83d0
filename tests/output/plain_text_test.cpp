#include "output/plain_text.h"

#include <gtest/gtest.h>

#include "support/test_book.h"

namespace quire::testing {
namespace {

TEST(PlainText, WritesEveryLineAsReadersSeeIt) {
  compiler::BookContents contents = PlainContents({
      "First \x06" "bold\x05 and \x10italic\x11 words",  // emphasis codes dropped
      "",
      "hid~den\tafter a tab",  // hidden mark dropped, tab as eight blanks
      "\x01\xDA\xC4\xBF \x02 caf\x82 \xE1 \xFF",  // no phrases: box lines, a face, é, ß, no-break blank
      "the \x7f end",                         // a phrase
      std::string(300, 'x'),                  // cut with the margin to 255 characters
  });
  contents.leftMargin = 2;
  TestBook testBook(contents, MakePhrases({"WORDS"}));
  std::string written;
  int pieces = 0;
  ASSERT_TRUE(output::WriteBookText(testBook.Get(), [&](std::string_view piece) {
    written += piece;
    ++pieces;
    return true;
  }));
  EXPECT_EQ(pieces, 1);
  EXPECT_EQ(written,
            "  First bold and italic words\n"
            "  \n"
            "  hidden        after a tab\n"
            "  \u250C\u2500\u2510 \u263B caf\u00E9 \u00DF \u00A0\n"
            "  the WORDS end\n"
            "  " + std::string(253, 'x') + "\n");
}

TEST(PlainText, StopsAtAFailedWriteAndSaysSo) {
  std::vector<std::string> lines(3000, std::string(60, 'w'));
  TestBook testBook(PlainContents(lines));
  int pieces = 0;
  EXPECT_FALSE(output::WriteBookText(testBook.Get(), [&](std::string_view) { return ++pieces < 2; }));
  EXPECT_EQ(pieces, 2);  // nothing more was written after the failure
}

}  // namespace
}  // namespace quire::testing
