/*
 * Checks the arithmetic of the chapter menu without drawing anything. LayOutMenu turns the number
 * of chapters, the name width and the screen height into a MenuLayout; EntryPlace and
 * MoveHighlight work from that layout, so it has to be built first. Chapters count from 1 and run
 * down each column in turn, with one column up to 15 chapters, two for 16 to 30 and three from 31
 * in the cases here. The last test matches typed text against the names and needs no layout.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "navigation/chapter_menu.h"
#include "platform/pc_keys.h"

namespace quire::testing {
namespace {

namespace keys = platform::pc_keys;
using navigation::EntryPlace;
using navigation::LayOutMenu;
using navigation::MenuLayout;
using navigation::MoveHighlight;

TEST(ChapterMenuLayout, ColumnsFirstRowsAndSplits) {
  struct Case {
    int n, w;
    // A split is the number of the last chapter in its column: 31 chapters with splits 11 and 21
    // stand 11, 10 and 10 high, the odd one going to the left.
    int columns, col1, col2, col3, firstRow, split1, split2;
    int column1Rows[2];   // rows of the first and last entry of column 1
    int lastEntry[2];     // column and row of chapter n
    int rows = 25;        // ScreenRows
  };
  // The names are centred on column 41, on 21 and 61, or on 17, 41 and 65: width 22 in three
  // columns gives 17 - 11 = 6, then 30 and 54. firstRow is the row above the entries; with 31
  // chapters the longest column is 11 high, so 13 - 5 = 8 and the entries fill rows 9 to 19.
  const Case cases[] = {
      {8, 30, 1, 26, 0, 0, 8, 8, 0, {9, 16}, {26, 16}},
      {9, 30, 1, 26, 0, 0, 9, 9, 0, {10, 18}, {26, 18}},
      {15, 30, 1, 26, 0, 0, 6, 15, 0, {7, 21}, {26, 21}},
      {15, 5, 1, 39, 0, 0, 6, 15, 0, {7, 21}, {39, 21}},
      {16, 30, 2, 6, 46, 0, 9, 8, 0, {10, 17}, {46, 17}},
      {20, 30, 2, 6, 46, 0, 8, 10, 0, {9, 18}, {46, 18}},
      {21, 30, 2, 6, 46, 0, 8, 11, 0, {9, 19}, {46, 18}},
      {30, 30, 2, 6, 46, 0, 6, 15, 0, {7, 21}, {46, 21}},
      {30, 40, 2, 1, 41, 0, 6, 15, 0, {7, 21}, {41, 21}},
      {31, 30, 3, 2, 26, 50, 8, 11, 21, {9, 19}, {50, 18}},  // before the names are cut
      {31, 22, 3, 6, 30, 54, 8, 11, 21, {9, 19}, {54, 18}},
      {40, 22, 3, 6, 30, 54, 6, 14, 27, {7, 20}, {54, 19}},
      {56, 22, 3, 6, 30, 54, 4, 19, 38, {5, 23}, {54, 22}},
      {54, 22, 3, 6, 30, 54, 4, 18, 36, {5, 22}, {54, 22}, 24},  // ends on row 22 as on 25 rows
      {55, 22, 3, 6, 30, 54, 3, 19, 37, {4, 22}, {54, 21}, 24},  // one row up, clear of the prompt
      {56, 22, 3, 6, 30, 54, 3, 19, 38, {4, 22}, {54, 21}, 24},
      {15, 30, 1, 26, 0, 0, 6, 15, 0, {7, 21}, {26, 21}, 24},
      {30, 30, 2, 6, 46, 0, 6, 15, 0, {7, 21}, {46, 21}, 24},
  };
  for (const Case& c : cases) {
    const MenuLayout l = LayOutMenu(c.n, c.w, c.rows);
    const std::string name =
        "n=" + std::to_string(c.n) + " W=" + std::to_string(c.w) + " rows=" + std::to_string(c.rows);
    EXPECT_EQ(l.Columns, c.columns) << name;
    EXPECT_EQ(l.Col1, c.col1) << name;
    EXPECT_EQ(l.FirstRow, c.firstRow) << name;
    // Fields for columns the layout lacks are not compared.
    if (c.columns > 1) {
      EXPECT_EQ(l.Col2, c.col2) << name;
      EXPECT_EQ(l.Split1, c.split1) << name;
    }
    if (c.columns > 2) {
      EXPECT_EQ(l.Col3, c.col3) << name;
      EXPECT_EQ(l.Split2, c.split2) << name;
    }
    EXPECT_EQ(EntryPlace(l, 1).column, c.col1) << name;
    EXPECT_EQ(EntryPlace(l, 1).row, c.column1Rows[0]) << name;
    EXPECT_EQ(EntryPlace(l, c.columns == 1 ? c.n : c.split1).row, c.column1Rows[1]) << name;
    EXPECT_EQ(EntryPlace(l, c.n).column, c.lastEntry[0]) << name;
    EXPECT_EQ(EntryPlace(l, c.n).row, c.lastEntry[1]) << name;
    if (c.columns > 1) {
      EXPECT_EQ(EntryPlace(l, c.split1 + 1).column, c.col2) << name;
      EXPECT_EQ(EntryPlace(l, c.split1 + 1).row, c.firstRow + 1) << name << ": column 2 starts at the top";
    }
    if (c.columns > 2) {
      EXPECT_EQ(EntryPlace(l, c.split2).column, c.col2) << name;
      EXPECT_EQ(EntryPlace(l, c.split2 + 1).column, c.col3) << name;
      EXPECT_EQ(EntryPlace(l, c.split2 + 1).row, c.firstRow + 1) << name << ": column 3 starts at the top";
      EXPECT_EQ(navigation::MaxName(l), 22) << name;
    }
  }
}

TEST(ChapterMenuLayout, HighlightMoves) {
  struct Case {
    const char* name;
    int n, k;
    uint8_t key;
    int target;
  };
  // Left and Right keep the row and wrap around the sides. With 31 chapters, 26 is fifth in column
  // 3, so Left gives 11 + 5 = 16. A row past the end of the last column is cut back to the last
  // chapter: from 11, Left aims at 21 + 11 = 32 and lands on 31.
  const Case cases[] = {
      {"Up wraps from the first", 15, 1, keys::kUp, 15},
      {"Up", 31, 12, keys::kUp, 11},
      {"Down wraps from the last", 31, 31, keys::kDown, 1},
      {"Down", 8, 3, keys::kDown, 4},
      {"Home", 21, 17, keys::kHome, 1},
      {"End", 21, 2, keys::kEnd, 21},
      {"one column: Left does nothing", 15, 7, keys::kLeft, 7},
      {"one column: Right does nothing", 15, 7, keys::kRight, 7},
      {"two columns: Left from column 1", 16, 3, keys::kLeft, 11},
      {"two columns: Right from column 2", 16, 11, keys::kRight, 3},
      {"two columns: Right from the foot of the longer column", 21, 11, keys::kRight, 21},
      {"two columns: Left from the foot of the longer column", 21, 11, keys::kLeft, 21},
      {"two columns: Left from column 2", 21, 21, keys::kLeft, 10},
      {"three columns: Right from the foot of column 1 lands in column 3", 31, 11, keys::kRight, 22},
      {"three columns: Left from the foot of column 1 is cut back", 31, 11, keys::kLeft, 31},
      {"three columns: Left from column 1", 31, 1, keys::kLeft, 22},
      {"three columns: Right from column 1", 31, 1, keys::kRight, 12},
      {"three columns: Left from column 3", 31, 26, keys::kLeft, 16},
      {"three columns: Left from column 2", 31, 12, keys::kLeft, 1},
      {"three columns: Right from column 2", 31, 12, keys::kRight, 22},
      {"three columns: Right from the foot of column 2 is cut back", 31, 21, keys::kRight, 31},
      {"three columns: Right from column 3", 31, 31, keys::kRight, 10},
      {"three columns of 19, 19, 18: Right from 38", 56, 38, keys::kRight, 56},
      {"PgDn does nothing", 31, 5, keys::kPgDn, 5},
      {"F1 does nothing", 31, 5, keys::kF1, 5},
  };
  for (const Case& c : cases) {
    const MenuLayout l = LayOutMenu(c.n, 22, 25);
    EXPECT_EQ(MoveHighlight(l, c.n, c.k, c.key), c.target) << c.name;
  }
}

TEST(ChapterMenuLayout, LeftAndRightStayOnTheRowUnlessTheTargetColumnIsShorter) {
  // These counts all give two or three columns; with one column Left and Right do not move, and
  // the check for a changed column would fail.
  for (int n : {16, 21, 30, 31, 40, 56}) {
    const MenuLayout l = LayOutMenu(n, 22, 25);
    for (int k = 1; k <= n; ++k) {
      for (uint8_t key : {keys::kLeft, keys::kRight}) {
        const int target = MoveHighlight(l, n, k, key);
        ASSERT_GE(target, 1) << n << ": " << k;
        ASSERT_LE(target, n) << n << ": " << k;
        ASSERT_NE(EntryPlace(l, target).column, EntryPlace(l, k).column) << n << ": " << k;
        // Two landings may change the row: one on chapter n, which may have been cut back, and
        // Right from the foot of a first column longer than the second. With 40 chapters 14 + 14 =
        // 28 is already the top of column 3.
        if (target != n && !(l.Columns == 3 && k == l.Split1 && key == keys::kRight)) {
          EXPECT_EQ(EntryPlace(l, target).row, EntryPlace(l, k).row) << n << ": " << k << " key " << int(key);
        }
      }
    }
  }
}

TEST(ChapterMenuTypeAhead, LongestCommonPrefixLowestNumberOnTies) {
  const std::vector<std::string> names = {"Chapter One   ", "Chapter Two   ", "Characters    ", "Epilogue      ",
                                          "chase         ", "1984          "};
  struct Case {
    const char* typed;
    int chapter;
  };
  // Chapter 0 means nothing matched, for empty text too. The longest shared start wins even when
  // the text goes on differently: CHARX shares four letters with Characters and three with Chapter
  // or chase. The text chapter q ties between the first two names at eight, so 1 wins.
  const Case cases[] = {
      {"c", 1},          {"CH", 1},          {"chas", 5},  {"CHARX", 3}, {"chapter t", 2},
      {"chapter tw", 2}, {"chapter q", 1},   {"19", 6},    {"z", 0},     {"", 0},
      {"epilogue  x", 4}, {"e", 4},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(navigation::MatchTypedText(names, c.typed), c.chapter) << '"' << c.typed << '"';
  }
  EXPECT_EQ(navigation::CommonPrefixLength("abcdef", "ABC"), 3) << "at most the shorter";
  EXPECT_EQ(navigation::CommonPrefixLength("\x81", "\x9A"), 0) << "only a..z are upper-cased";
}

}  // namespace
}  // namespace quire::testing
