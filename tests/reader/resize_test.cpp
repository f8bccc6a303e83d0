// A display that changes size while the reader runs: the reader takes the
// new row count up between commands and draws the page and the status bars
// for it, from the same TopLine.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/pc_keys.h"
#include "support/headless_reader.h"

namespace quire::testing {
namespace {

namespace keys = platform::pc_keys;

std::string Padded(const std::string& text) { return text + std::string(80 - text.size(), ' '); }

// What the screen of a reader shows, as far as the row count is concerned.
struct Layout {
  int screenRows;
  int biosRows;
  int windowBottom;
  int presentedRows;
  uint16_t topLine;
  std::string lastPageRow;  // row ScreenRows - 1
  std::string position;     // columns 4..14 of row ScreenRows
};

Layout LayoutOf(HeadlessReader& r) {
  const int rows = r.State().ScreenRows();
  return {rows,
          r.Machine.Video.Rows(),
          r.Machine.Con.WindowBottom(),
          r.Front.LastView().rows,
          r.State().TopLine(),
          r.Row(rows - 1),
          r.Text(4, rows, 11)};
}

void ExpectLayout(const Layout& got, int rows, uint16_t topLine, const std::string& position,
                  const std::string& name) {
  EXPECT_EQ(got.screenRows, rows) << name;
  EXPECT_EQ(got.biosRows, rows) << name;
  EXPECT_EQ(got.windowBottom, rows) << name;
  EXPECT_EQ(got.presentedRows, rows) << name;
  EXPECT_EQ(got.topLine, topLine) << name;
  EXPECT_EQ(got.lastPageRow, Padded("Line " + std::to_string(topLine + rows - 3))) << name;
  EXPECT_EQ(got.position, position) << name;
}

TEST(Resize, BetweenCommandsThePageAndTheBarsAreDrawnForTheNewRows) {
  struct Case {
    const char* name;
    uint8_t startRows;
    int newRows;
    std::string position;  // after the resize, from TopLine 23
    uint16_t topLineAfterPgDn;
  };
  const Case cases[] = {
      {"grows", 25, 40, "   60  30% ", 23 + 37},
      {"shrinks", 50, 25, "   45  23% ", 23 + 22},
      {"grows to the largest screen", 25, 255, "  200 100% ", 23},
  };
  for (const Case& c : cases) {
    TestBook book(PlainContents(NumberedLines(200)));
    HeadlessReader r(book.Get(), {3, c.startRows, 0x7});
    r.Front.Then([&] {
      r.State().SetTopLine(23);
      r.State().DrawPage();
    });
    r.Front.Resize(c.newRows);
    Layout after;
    std::string topBar, firstPageRow;
    r.Front.Then([&] {
      after = LayoutOf(r);
      topBar = r.Row(1);
      firstPageRow = r.Text(1, 2, 7);
    });
    r.Front.Type(keys::Extended(keys::kPgDn));
    r.Run();
    if (c.newRows < 255) {
      ExpectLayout(after, c.newRows, 23, c.position, c.name);
    } else {
      EXPECT_EQ(after.screenRows, 255) << c.name;
      EXPECT_EQ(after.position, c.position) << c.name;
      EXPECT_EQ(r.Row(203), Padded("")) << c.name << ": rows past the book's end are blank";
    }
    EXPECT_EQ(firstPageRow, "Line 23") << c.name;
    EXPECT_EQ(topBar.substr(0, 9), "Test Book") << c.name;
    EXPECT_EQ(r.Attr(80, c.newRows), r.State().StatusAttr()) << c.name;
    EXPECT_EQ(r.State().TopLine(), c.topLineAfterPgDn) << c.name << ": the page step follows";
  }
}

// Scrolling by a line uses the console window, which must cover the new rows.
TEST(Resize, LineScrollsUseTheNewRows) {
  TestBook book(PlainContents(NumberedLines(200)));
  HeadlessReader r(book.Get());
  r.Front.Resize(30);
  r.Front.Type(keys::Extended(keys::kDown));
  r.Run();
  EXPECT_EQ(r.State().TopLine(), 2);
  EXPECT_EQ(r.Row(29), Padded("Line 29"));
  EXPECT_EQ(r.Text(4, 30, 11), "   29  15% ") << "14.5 rounds up";
}

TEST(Resize, DuringACommandTheNewRowsWaitUntilItEnds) {
  compiler::BookContents chapters = PlainContents(NumberedLines(200));
  chapters.chapterNames = {"First", "Second"};
  chapters.sectionStarts = {1, 100};
  struct Case {
    const char* name;
    bool withChapters;
    std::vector<platform::PcKey> before;  // keys that open the command
    std::string shownDuring;              // on the row the command writes on
    int rowDuring;
    std::vector<int> resizes;
    std::vector<platform::PcKey> after;  // keys that end it
    int rowsAfter;
  };
  const Case cases[] = {
      {"quit question", false, {keys::Plain(keys::kEsc)}, "  Quit? (Y/N) Y  ", 25, {40},
       {keys::Plain('n')}, 40},
      {"information window", false, {keys::Plain('i')}, "\xda", 6, {30}, {keys::Plain(keys::kEsc)},
       30},
      {"chapter menu at start", true, {}, "Use arrow keys", 24, {43}, {keys::Plain(keys::kEnter)},
       43},
      {"chapter menu", true, {keys::Plain(keys::kEnter), keys::Plain('m')}, "Use arrow keys", 24,
       {50}, {keys::Plain(keys::kEsc)}, 50},
      {"grown and back again", false, {keys::Plain(keys::kEsc)}, "  Quit? (Y/N) Y  ", 25, {40, 25},
       {keys::Plain('n')}, 25},
  };
  for (const Case& c : cases) {
    TestBook plain(PlainContents(NumberedLines(200)));
    TestBook withChapters(chapters);
    HeadlessReader r(c.withChapters ? withChapters.Get() : plain.Get());
    for (platform::PcKey key : c.before) r.Front.Type(key);
    for (int rows : c.resizes) r.Front.Resize(rows);
    int rowsDuring = 0, biosRowsDuring = 0;
    std::string during;
    r.Front.Then([&] {
      rowsDuring = r.State().ScreenRows();
      biosRowsDuring = r.Machine.Video.Rows();
      during = r.Row(c.rowDuring);
    });
    for (platform::PcKey key : c.after) r.Front.Type(key);
    Layout after;
    r.Front.Then([&] { after = LayoutOf(r); });
    r.Run();
    EXPECT_EQ(rowsDuring, 25) << c.name;
    EXPECT_EQ(biosRowsDuring, 25) << c.name;
    EXPECT_NE(during.find(c.shownDuring), std::string::npos) << c.name << ": " << during;
    const int lastShown = c.rowsAfter - 2;  // of 200 lines, from line 1
    const std::string position =
        reader::Reader::NumberText(static_cast<uint16_t>(lastShown), 5) +
        reader::Reader::NumberText(static_cast<uint16_t>(std::lround(lastShown / 2.0)), 4) + "% ";
    ExpectLayout(after, c.rowsAfter, 1, position, c.name);
  }
}

}  // namespace
}  // namespace quire::testing
