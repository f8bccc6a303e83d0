/*
 * Checks the text of the two status bars against whole or partial rows of 80 cells. The tests draw
 * the bars from a queued step where they need a particular TopLine, and otherwise read what the
 * reader drew at its start. The position field depends on TopLine, the row count and the length of
 * the book, and the chapter name on TopLine and the section starts.
 */
#include <gtest/gtest.h>

#include "platform/pc_keys.h"
#include "support/headless_reader.h"

namespace quire::testing {
namespace {

namespace keys = platform::pc_keys;

// The position must be 11 characters and the output field 19 for the row to come to 80: 3 + 11 + 2
// + 37 + 19 + 8.
std::string BottomBar(const std::string& position, const std::string& outputField = std::string(19, ' ')) {
  return " L:" + position + "\x18\x19 PgUp/PgDn Home End  F=Find R=Repeat " + outputField + " Q=Quit ";
}

TEST(StatusBars, BottomBarShowsLastLineAndPercentage) {
  struct Case {
    const char* name;
    int lines;
    uint16_t topLine;
    uint8_t rows;
    std::string position;  // columns 4..14
  };
  // The last line shown is TopLine + rows - 3, held to the book's length: 99 + 22 = 121 becomes
  // 100. The case of 14.5 rules out rounding halves to even, which would give 14, while 11.5 gives
  // 12 either way.
  const Case cases[] = {
      {"first page of 5000", 5000, 1, 25, "   23   0% "},
      {"halfway", 5000, 2478, 25, " 2500  50% "},
      {"half rounds away from zero", 200, 1, 25, "   23  12% "},  // 11.5
      {"57.5 rounds up", 40, 1, 25, "   23  58% "},
      {"14.5 rounds up", 200, 7, 25, "   29  15% "},
      {"0.5 rounds up", 4600, 1, 25, "   23   1% "},
      {"just below a half rounds down", 201, 1, 25, "   23  11% "},  // 11.44
      {"last page ending in blank rows", 100, 99, 25, "  100 100% "},
      {"five digits fill column 4", 16000, 9990, 25, "10012  63% "},
      {"50 rows", 5000, 1, 50, "   48   1% "},
  };
  for (const Case& c : cases) {
    TestBook book(PlainContents(NumberedLines(c.lines)));
    HeadlessReader r(book.Get(), {3, c.rows, 0x7});
    r.Front.Then([&] {
      r.State().SetTopLine(c.topLine);
      r.State().DrawStatusBars();
    });
    r.Run();
    EXPECT_EQ(r.Row(c.rows), BottomBar(c.position)) << c.name;
    EXPECT_EQ(r.Attr(80, c.rows), r.State().StatusAttr()) << c.name;
  }
}

TEST(StatusBars, TopBarShowsTitleChapterAndKeyHint) {
  compiler::BookContents contents = PlainContents(NumberedLines(100));
  contents.title = "A Title";
  TestBook none(contents);
  HeadlessReader r0(none.Get());
  r0.Run();
  std::string title(64, ' ');
  title.replace(0, 7, "A Title");
  EXPECT_EQ(r0.Row(1), title + "         I=Menu ");

  contents.chapterNames = {"First", "Second"};
  contents.sectionStarts = {1, 40};
  contents.title = "A title long enough to be covered";
  contents.title.resize(30);
  TestBook two(contents);
  HeadlessReader r2(two.Get());
  std::string rowBefore, rowOn;
  r2.Front.Then([&] {
    r2.State().DrawStatusBars();  // a book of two chapters starts in the chapter menu
    r2.State().SetTopLine(39);
    r2.State().DrawPosition();
    rowBefore = r2.Row(1);
    r2.State().SetTopLine(40);
    r2.State().DrawPosition();
    rowOn = r2.Row(1);
  });
  r2.Run();
  // "  Second" is 8 characters, centred in columns 23..64: column 40.
  EXPECT_EQ(rowBefore.substr(39, 8), "  First ");
  // Index 39 is column 40. Names are padded to the longest, so "First" takes six columns as
  // "Second" does.
  EXPECT_EQ(rowOn.substr(39, 8), "  Second");
  // The title runs into the chapter's columns 23..64 and must still show all of its 30 characters.
  EXPECT_EQ(rowOn.substr(0, 30), contents.title);
  EXPECT_EQ(rowOn.substr(64), " I=Info  M=Menu ");
}

TEST(StatusBars, NumberTextPadsButNeverCuts) {
  EXPECT_EQ(reader::Reader::NumberText(23, 5), "   23");
  EXPECT_EQ(reader::Reader::NumberText(0, 4), "   0");
  // The width is a minimum: the largest 16-bit number keeps its five digits in a field of three.
  EXPECT_EQ(reader::Reader::NumberText(65535, 3), "65535");
}

TEST(StatusBars, OutputFieldIsNineteenBlanksWhateverTheMode) {
  for (int mode : {0, 1, 2, 3, 4, 255}) {
    compiler::BookContents contents = PlainContents(NumberedLines(100));
    contents.outputMode = static_cast<uint8_t>(mode);
    TestBook book(contents);
    HeadlessReader r(book.Get());
    r.Run();
    EXPECT_EQ(r.Row(25), BottomBar("   23  23% ")) << int(mode);
  }
}

}  // namespace
}  // namespace quire::testing
