/*
 * Builds wide images from contents in several scripts and reads them back through WideBook,
 * DecodeLine and the chapter functions. Sample gives ten lines and five chapter entries whose
 * numbers the tests rely on, and Expected works out the decoded text from the source line alone,
 * so builder and decoder are compared with the source and not just with each other. The last test
 * covers contents that the builder must refuse.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "compiler/wide_image_builder.h"
#include "widebook/chapter_tree.h"
#include "widebook/image_check.h"
#include "widebook/line_decoder.h"
#include "widebook/wide_book.h"

namespace quire::widebook {
namespace {

using compiler::BuildWideImage;
using compiler::WideContents;

// The text DecodeLine gives for a line the builder took: tabs as blanks,
// attribute codes kept or dropped.
std::string Expected(const std::string& line, bool keepCodes) {
  std::string out;
  for (char c : line) {
    const auto b = static_cast<uint8_t>(c);
    if (b == layout::kTab) {
      // Eight blanks whatever the column, not up to the next tab stop.
      out += "        ";
    } else if (keepCodes || !layout::IsAttributeCode(b)) {
      out += c;
    }
  }
  return out;
}

WideContents Sample() {
  WideContents c;
  c.title = "Próba — 试验";
  c.language = "pl";
  c.menuHeadings = {"Rozdziały"};
  c.infoLines = {"Ένα", "два"};
  // The attribute codes are literals of their own because a hex escape takes all the hex digits
  // that follow: in "\x06bold" it would swallow the b. The ninth line, 300 characters long, is the
  // widest, and the first line comes again as the last.
  c.lines = {
      "In the beginning God created the heaven and the earth.",
      "And the earth was without form, and void; and darkness was upon the face of the deep.",
      "Zażółć gęślą jaźń. Съешь же ещё этих мягких французских булок. Ξεσκεπάζω την ψυχοφθόρα βδελυγμία.",
      "天地玄黄，宇宙洪荒。いろはにほへと ちりぬるを",
      "Emoji: 😀👍🏽 and a flag 🇵🇱, combining e\u0301.",
      "\x06" "bold" "\x05" " and " "\x03" "under" "\x04" " and " "\x10" "italic" "\x11" " \x1F hidden",
      "\tTab\tin the middle\t",
      "",
      std::string(150, 'x') + std::string(150, '~'),
      "In the beginning God created the heaven and the earth.",
  };
  // Level, first line and name, in the order of the lines; a part and its first chapter may share
  // a line.
  c.chapters = {{1, 1, "Part one"}, {2, 1, "Genesis"}, {3, 3, "Polski"}, {2, 4, "东方"}, {2, 8, "Last"}};
  return c;
}

TEST(WideImage, EveryLineDecodesBackAndTheHeaderHoldsItsFields) {
  const WideContents contents = Sample();
  const auto built = BuildWideImage(contents);
  ASSERT_TRUE(built.ok()) << built.error;
  EXPECT_EQ(CheckWideImage(built.image), "");
  const WideBook book(built.image);
  ASSERT_EQ(book.LineCount(), contents.lines.size());
  std::string text;
  // The book counts lines from 1, the contents from 0.
  for (uint32_t n = 1; n <= book.LineCount(); ++n)
    for (bool keep : {true, false}) {
      DecodeLine(book, n, text, keep);
      EXPECT_EQ(text, Expected(contents.lines[n - 1], keep)) << "line " << n << (keep ? " with codes" : "");
    }
  // Lines outside the book give empty text. The last line is still in text here, so this also
  // shows that DecodeLine clears it.
  DecodeLine(book, 0, text, true);
  EXPECT_EQ(text, "");
  DecodeLine(book, book.LineCount() + 1, text, true);
  EXPECT_EQ(text, "");
  EXPECT_EQ(book.Title(), contents.title);
  EXPECT_EQ(book.Language(), "pl");
  ASSERT_EQ(book.MenuHeadingCount(), 1U);
  EXPECT_EQ(book.MenuHeading(1), "Rozdziały");
  ASSERT_EQ(book.InfoLineCount(), 2U);
  EXPECT_EQ(book.InfoLine(2), "два");
  EXPECT_EQ(book.WidestColumns(), 300U);
  ASSERT_EQ(book.ChapterCount(), 5U);
  EXPECT_EQ(book.Chapter(4).name, "东方");
  EXPECT_EQ(book.Chapter(3).level, 3);
}

TEST(WideImage, ChineseTakesFewerBytesThanUtf8) {
  WideContents c;
  for (int k = 0; k < 200; ++k) c.lines.push_back("天地玄黄宇宙洪荒日月盈昃辰宿列张寒来暑往秋收冬藏" + std::to_string(k));
  const auto built = BuildWideImage(c);
  ASSERT_TRUE(built.ok()) << built.error;
  const WideBook book(built.image);
  size_t coded = 0, plain = 0;
  for (uint32_t n = 1; n <= book.LineCount(); ++n) coded += book.LineCodes(n).size();
  for (const std::string& line : c.lines) plain += line.size();
  // Asks for less than two thirds, in whole numbers. Each line has 24 characters of three bytes
  // and a number, 14890 bytes in all, so the codes may take 9926 at most. Only the codes of the
  // lines are counted, not the tables of the image.
  EXPECT_LT(coded * 3, plain * 2);
}

TEST(WideImage, SectionsFollowTheTree) {
  const auto built = BuildWideImage(Sample());
  ASSERT_TRUE(built.ok()) << built.error;
  const WideBook book(built.image);
  struct Case {
    uint32_t line, chapter, start, end;
  };
  // Entries: part and chapter at 1, section at 3, chapters at 4 and 8.
  for (const Case& c : {Case{1, 2, 1, 2}, Case{2, 2, 1, 2}, Case{3, 3, 3, 3}, Case{5, 4, 4, 7}, Case{10, 5, 8, 10}}) {
    EXPECT_EQ(ChapterOf(book, c.line), c.chapter) << c.line;
    EXPECT_EQ(SectionStartOf(book, c.line), c.start) << c.line;
    EXPECT_EQ(SectionEndOf(book, c.line), c.end) << c.line;
  }
  WideContents plain;
  plain.lines = {"a", "b"};
  const auto none = BuildWideImage(plain);
  ASSERT_TRUE(none.ok()) << none.error;
  const WideBook noChapters(none.image);
  // Without chapters the chapter is 0 and the whole book is one section.
  EXPECT_EQ(ChapterOf(noChapters, 2), 0U);
  EXPECT_EQ(SectionStartOf(noChapters, 2), 1U);
  EXPECT_EQ(SectionEndOf(noChapters, 1), 2U);
}

TEST(WideImage, ContentsItCannotHoldAreRefused) {
  WideContents badLine;
  // The byte C3 opens a two-byte character, and a parenthesis cannot continue it.
  badLine.lines = {"fine", std::string("bad \xC3(")};
  EXPECT_NE(BuildWideImage(badLine).error.find("line 2"), std::string::npos);
  WideContents control;
  control.lines = {std::string("bell \x07")};
  EXPECT_FALSE(BuildWideImage(control).ok());
  WideContents order = Sample();
  order.chapters = {{2, 4, "late"}, {2, 2, "early"}};
  EXPECT_NE(BuildWideImage(order).error.find("before entry 1"), std::string::npos);
}

}  // namespace
}  // namespace quire::widebook
