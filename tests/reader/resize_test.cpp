// A display that changes size while the reader runs: the reader takes the
// new row count up between commands and draws the page and the status bars
// for it, from the same TopLine.
#include <gtest/gtest.h>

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
          r.Machine.Video().Rows(),
          r.Machine.Con().WindowBottom(),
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

// A question, the chapter menu or a window that awaits a key
// when the display changes size is drawn again over the page of the new
// size, with its typed text and its cursor, and goes on taking keys.
TEST(Resize, WhileAQuestionOrWindowWaitsItIsDrawnAgainForTheNewRows) {
  compiler::BookContents chapters = PlainContents(NumberedLines(200));
  chapters.chapterNames = {"First", "Second"};
  chapters.sectionStarts = {1, 100};
  struct Case {
    const char* name;
    bool withChapters;
    uint8_t startRows;
    std::vector<platform::PcKey> before;  // keys that open the screen and type into it
    int newRows;
    std::string shownDuring;  // on the row given, after the resize
    int rowDuring;
    int cursorColumn;  // 0: hidden
    std::vector<platform::PcKey> after;  // keys typed after the resize
    uint16_t topLineAfter;
  };
  const platform::PcKey enter = keys::Plain(keys::kEnter), esc = keys::Plain(keys::kEsc);
  const platform::PcKey left = keys::Extended(keys::kLeft);
  const Case cases[] = {
      {"quit question, grown", false, 25, {esc}, 40, "  Quit? (Y/N) Y  ", 40, 15, {keys::Plain('n')}, 1},
      {"quit question, shrunk", false, 40, {esc}, 25, "  Quit? (Y/N) Y  ", 25, 15, {keys::Plain('n')}, 1},
      {"information window", false, 25, {keys::Plain('i')}, 30, " \xda\xc4", 6, 0, {esc}, 1},
      {"chapter menu with typed text", true, 25, {keys::Plain('s')}, 24,
       "Use arrow keys or type letters: s ", 23, 51, {enter}, 100},
      {"text field: typed text and cursor kept", false, 25, {keys::Plain('f'), keys::Plain('a'),
       keys::Plain('b'), keys::Plain('c'), left}, 40, " Text Search - abc ", 40, 18,
       {keys::Plain('X'), enter, esc}, 1},
      {"one-letter question", false, 40, {keys::Plain('f'), keys::Plain('a'), enter}, 24,
       " Search: G)lobal, L)ocal - : G ", 24, 30, {esc}, 1},
      {"help window", false, 25, {keys::F(1)}, 40, "Any key closes this window", 22, 0, {esc}, 1},
      {"bookmarks window with its list", false, 40,
       {keys::Plain('b'), keys::Plain('a')}, 25, "    1  Line 1 ", 7, 0, {esc}, 1},
  };
  for (const Case& c : cases) {
    TestBook plain(PlainContents(NumberedLines(200)));
    TestBook withChapters(chapters);
    HeadlessReader r(c.withChapters ? withChapters.Get() : plain.Get(), {3, c.startRows, 0x7});
    for (platform::PcKey key : c.before) r.Front.Type(key);
    r.Front.Then([] {});
    r.Front.Resize(c.newRows);
    int rowsDuring = 0;
    std::string during, lastPageRow;
    int cursorColumn = -1, cursorRow = -1;
    r.Front.Then([&] {
      rowsDuring = r.State().ScreenRows();
      during = r.Row(c.rowDuring);
      lastPageRow = r.Row(c.newRows - 1);
      cursorColumn = r.Machine.Video().CursorVisible() ? r.Machine.Video().CursorColumn() + 1 : 0;
      cursorRow = r.Machine.Video().CursorRow() + 1;
    });
    for (platform::PcKey key : c.after) r.Front.Type(key);
    r.Run();
    EXPECT_EQ(rowsDuring, c.newRows) << c.name;
    EXPECT_NE(during.find(c.shownDuring), std::string::npos) << c.name << ": " << during;
    EXPECT_EQ(cursorColumn, c.cursorColumn) << c.name;
    if (c.cursorColumn != 0) {
      EXPECT_EQ(cursorRow, c.rowDuring) << c.name;
    }
    if (!c.withChapters) {
      EXPECT_EQ(lastPageRow, Padded("Line " + std::to_string(c.newRows - 2))) << c.name << ": the page behind";
    }
    const int lastShown = c.topLineAfter + c.newRows - 3;
    const std::string position = reader::Reader::NumberText(static_cast<uint16_t>(lastShown), 5) +
                                 reader::Reader::NumberText(reader::Reader::RoundedPercent(lastShown, 200), 4) +
                                 "% ";
    ExpectLayout(LayoutOf(r), c.newRows, c.topLineAfter, position, c.name);
  }
}

// Keys typed ahead of a change of size are read after it is taken up: the
// wait that follows them does not begin with the screen of the old size.
TEST(Resize, AChangeOfSizeWithKeysTypedAheadIsTakenUpBeforeTheNextWait) {
  compiler::BookContents chapters = PlainContents(NumberedLines(200));
  chapters.chapterNames = {"First", "Second"};
  chapters.sectionStarts = {1, 100};
  TestBook book(chapters);
  HeadlessReader r(book.Get());  // the chapter menu first
  r.Front.Then([] {});
  r.Front.Resize(40);
  r.Front.TypeText("se");
  int rowsDuring = 0;
  std::string prompt;
  r.Front.Then([&] {
    rowsDuring = r.State().ScreenRows();
    prompt = r.Row(39);
  });
  r.Front.Type(keys::Plain(keys::kEnter));
  r.Run();
  EXPECT_EQ(rowsDuring, 40);
  EXPECT_NE(prompt.find("Use arrow keys or type letters: se "), std::string::npos) << prompt;
  EXPECT_EQ(r.State().TopLine(), 100);
}

TEST(Resize, TheTextFieldGoesOnFromItsCursorAfterAResize) {
  TestBook book(PlainContents(NumberedLines(200)));
  HeadlessReader r(book.Get());
  r.Front.TypeText("fline 1");
  r.Front.Type(keys::Extended(keys::kLeft));
  r.Front.Then([] {});
  r.Front.Resize(40);
  r.Front.TypeText("5");
  r.Front.Type({keys::Plain(keys::kEnter), keys::Plain(keys::kEnter)});
  r.Run();
  EXPECT_EQ(r.State().ScreenRows(), 40);
  EXPECT_EQ(r.State().TopLine(), 41) << "\"line 51\" was found and stands on row 12";
}

}  // namespace
}  // namespace quire::testing
