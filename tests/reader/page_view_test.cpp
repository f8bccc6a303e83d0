/*
 * Checks where the movement keys take the page and what the screen then shows. Most cases go
 * through CheckMove, which places the page from inside the script, presses one key, lets the keys
 * run out and compares the rows with the numbered lines of the book. Two further tests cover the
 * one-line scroll, which shifts rows already on the screen, and the calculation of the last full
 * page, which End shares.
 */
#include <gtest/gtest.h>

#include "platform/pc_keys.h"
#include "support/headless_reader.h"

namespace quire::testing {
namespace {

namespace keys = platform::pc_keys;
using platform::PcKey;

// One key press: the book's line count and the screen's row count, the position before, the key,
// and the position expected after.
struct MoveCase {
  const char* name;
  int lines;
  uint8_t rows;
  uint16_t topLine;
  uint8_t offset;
  PcKey key;
  uint16_t topAfter;
  uint8_t offsetAfter;
};

// Starts a reader, places the page, presses one key and checks where the
// page went and that it shows exactly the lines from TopLine on.
void CheckMove(const MoveCase& c) {
  TestBook book(PlainContents(NumberedLines(c.lines)));
  HeadlessReader r(book.Get(), {3, c.rows, 0x7});
  r.Front.Then([&] {
    r.State().SetTopLine(c.topLine);
    r.State().SetHorizontalOffset(c.offset);
    // Setting TopLine does not repaint. A one-line move shifts the rows already shown, so without
    // this draw it would shift those of the first page.
    r.State().DrawPage();
  });
  r.Front.Type(c.key);
  // A failed ASSERT leaves this function alone, so the remaining cases of the table still run.
  ASSERT_EQ(r.Run(), -1) << c.name;
  EXPECT_EQ(r.State().TopLine(), c.topAfter) << c.name;
  EXPECT_EQ(r.State().HorizontalOffset(), c.offsetAfter) << c.name;
  // Row 1 and the last row are status bars; the page lies between them.
  for (int row = 2; row <= c.rows - 1; ++row) {
    int line = c.topAfter + row - 2;
    std::string expected = line <= c.lines ? "Line " + std::to_string(line) : "";
    // With the page shifted sideways, just the position is checked, not the text.
    if (c.offsetAfter == 0) {
      expected.resize(80, ' ');
      ASSERT_EQ(r.Row(row), expected) << c.name << " row " << row;
    }
  }
}

TEST(PageView, MovesByLinePageStartEndAndSideways) {
  const PcKey up = keys::Extended(keys::kUp), down = keys::Extended(keys::kDown);
  const PcKey pgUp = keys::Extended(keys::kPgUp), pgDn = keys::Extended(keys::kPgDn);
  const PcKey home = keys::Extended(keys::kHome), end = keys::Extended(keys::kEnd);
  const PcKey left = keys::Extended(keys::kLeft), right = keys::Extended(keys::kRight);
  const PcKey tab = keys::Plain(keys::kTab), shiftTab = keys::Extended(keys::kShiftTab);
  // A page has rows - 2 lines and a page step is one less: 22 at 25 rows, 47 at 50 rows. Page down
  // moves while the last line is not yet on the page, so 70 goes to 92 and 92 stays. Sideways, the
  // limit of 186 is tested before the step: Tab from 185 still adds 8 and reaches 193, while from
  // 186 it does nothing. Leftward steps stop at 0.
  const MoveCase cases[] = {
      {"down", 100, 25, 1, 0, down, 2, 0},
      {"space is down", 100, 25, 1, 0, keys::Plain(' '), 2, 0},
      {"down stops with the last line on the page", 100, 25, 78, 0, down, 78, 0},
      {"up", 100, 25, 5, 0, up, 4, 0},
      {"up at the top", 100, 25, 1, 0, up, 1, 0},
      {"page down", 100, 25, 1, 0, pgDn, 23, 0},
      {"page down can leave blank rows", 100, 25, 70, 0, pgDn, 92, 0},
      {"page down at the end", 100, 25, 92, 0, pgDn, 92, 0},
      {"page down on exactly the last page", 100, 25, 78, 0, pgDn, 78, 0},
      {"down at a page ending in blank rows", 100, 25, 92, 0, down, 92, 0},
      {"page up to the start", 100, 25, 10, 0, pgUp, 1, 0},
      {"page up from 23", 100, 25, 23, 0, pgUp, 1, 0},
      {"page up from 24", 100, 25, 24, 0, pgUp, 2, 0},
      {"home", 100, 25, 50, 0, home, 1, 0},
      {"end", 100, 25, 1, 0, end, 78, 0},
      {"end on 50 rows", 100, 50, 1, 0, end, 53, 0},
      {"page down on 50 rows", 100, 50, 1, 0, pgDn, 48, 0},
      {"short book: page down does nothing", 10, 25, 1, 0, pgDn, 1, 0},
      {"short book: down does nothing", 10, 25, 1, 0, down, 1, 0},
      {"short book: end does nothing", 23, 25, 1, 0, end, 1, 0},
      {"one line longer than a page: end", 24, 25, 1, 0, end, 2, 0},
      {"right", 100, 25, 1, 0, right, 1, 1},
      {"right stops at 186", 100, 25, 1, 186, right, 1, 186},
      {"tab right from 185", 100, 25, 1, 185, tab, 1, 193},
      {"tab right from 186", 100, 25, 1, 186, tab, 1, 186},
      {"left at 0", 100, 25, 1, 0, left, 1, 0},
      {"left", 100, 25, 1, 3, left, 1, 2},
      {"shift-tab from 5", 100, 25, 1, 5, shiftTab, 1, 0},
      {"shift-tab from 20", 100, 25, 1, 20, shiftTab, 1, 12},
  };
  for (const MoveCase& c : cases) CheckMove(c);
}

TEST(PageView, OneLineScrollMovesTheRowsAndPaintsOneNewRow) {
  TestBook book(PlainContents(NumberedLines(100)));
  HeadlessReader r(book.Get());
  r.Front.Type({keys::Extended(keys::kDown), keys::Extended(keys::kUp)});
  int scrolledAtStart = 0;
  // Read once both keys have been handled; one row each for Down and Up makes 2.
  r.Front.Then([&] { scrolledAtStart = r.Front.ScrolledRows(); });
  r.Run();
  EXPECT_EQ(scrolledAtStart, 2) << "each one-line move is a row move of the console";
  EXPECT_EQ(r.Row(2).substr(0, 7), "Line 1 ");
  EXPECT_EQ(r.Row(24).substr(0, 8), "Line 23 ");
  EXPECT_EQ(r.Row(1).substr(0, 9), "Test Book") << "the status bars stay";
  EXPECT_EQ(r.Machine.Con().WindowRows(), 25) << "the window is whole again";
}

// The last full page is where End goes, for books longer and shorter than
// a page, at 25 and 50 rows.
TEST(PageView, LastPageTopIsWhereEndGoes) {
  // The top is lines - (rows - 2) + 1, but at least 1: 1000 lines at 25 rows give 978, at 50 rows
  // 953, and 5 lines give 1.
  const struct {
    int lines;
    uint8_t rows;
    uint16_t top;
  } cases[] = {{1000, 25, 978}, {1000, 50, 953}, {24, 25, 2}, {23, 25, 1}, {5, 25, 1}, {49, 50, 2}};
  for (const auto& c : cases) {
    // The static calculation, the End key and the running reader's own LastPageTop must all agree
    // on the same line.
    EXPECT_EQ(reader::Reader::LastPageTop(static_cast<uint16_t>(c.lines), c.rows), c.top) << c.lines;
    TestBook book(PlainContents(NumberedLines(c.lines)));
    HeadlessReader r(book.Get(), {3, c.rows, 0x7});
    r.Front.Type(platform::pc_keys::Extended(platform::pc_keys::kEnd));
    ASSERT_EQ(r.Run(), -1);
    EXPECT_EQ(r.State().TopLine(), c.top) << c.lines << " lines at " << int{c.rows} << " rows";
    EXPECT_EQ(r.State().LastPageTop(), c.top);
  }
}

}  // namespace
}  // namespace quire::testing
