/*
 * Draws frames and framed windows on a headless machine and reads the result back from screen
 * memory. The fixture fills the screen with a known pattern, so a copy taken before drawing shows
 * afterwards which cells changed. The window tests also close what they opened, since a close must
 * bring back the cells underneath. Columns and rows passed to the services count from 1, while the
 * cursor read from the video state counts from 0.
 */
#include "screen/framed_windows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless/headless_front_end.h"
#include "platform/headless/screen_snapshot.h"
#include "platform/machine.h"

namespace quire::testing {
namespace {

using platform::headless::AttrAt;
using platform::headless::CellText;
using screen::FrameChars;
using screen::FrameCharsOf;

// The screen and window services on a headless machine, the screen filled
// with a pattern in which no two neighbouring cells are alike.
struct WindowFixture {
  explicit WindowFixture(platform::DisplayFacts facts = {})
      : front(facts),
        machine(front, {}),
        screen(machine),
        keyboard(machine, screen),
        windows(machine, screen, keyboard, codepage::DefaultCodePage()) {
    screen.StartUp();
    windows.StartUp();
    keyboard.StartUp();
    for (int row = 1; row <= 25; ++row) {
      for (int column = 1; column <= 80; ++column) {
        size_t offset = platform::ScreenMemory::CellOffset(column, row);
        // The character runs from 21h to 7Ah, so the pattern never holds a blank or a line-drawing
        // piece. One column further changes it by 3 and one row further by 1, modulo 90, so a cell
        // put back one place off shows up.
        machine.Screen().Write(offset, static_cast<uint8_t>('!' + (column * 3 + row) % 90));
        machine.Screen().Write(offset + 1, static_cast<uint8_t>(column * 7 + row * 13));
      }
    }
  }
  std::vector<uint8_t> Cells() const {
    const uint8_t* data = machine.Screen().data();
    return std::vector<uint8_t>(data, data + 25 * 160);
  }
  struct Cursor {
    int column, row;
    uint8_t start, end;
    bool operator==(const Cursor&) const = default;
  };
  // Both positions count from 0: after keyboard.SetCursorPos(60, 22) this gives column 59 and row
  // 21.
  Cursor CursorNow() const {
    return {machine.Video().CursorColumn(), machine.Video().CursorRow(), machine.Video().CursorStart(),
            machine.Video().CursorEnd()};
  }

  // Members are built in the order declared, and the constructor hands the earlier ones to the
  // later ones. Moving one up would pass on an object that is not yet constructed.
  platform::headless::HeadlessFrontEnd front;
  platform::Machine machine;
  screen::TextScreen screen;
  screen::Keyboard keyboard;
  screen::FramedWindows windows;
};

TEST(FramedWindows, FrameStylesAndTheirCharacters) {
  struct Case {
    // Styles 0 to 4 pick a set of pieces; the larger values here become the frame character
    // themselves, cut to the low byte: 142h gives 42h, the letter B.
    int16_t style;
    std::string chars;  // top-left, top-right, bottom-left, bottom-right, horizontal, vertical
  };
  const Case cases[] = {
      {0, "      "},
      {1, "\xDA\xBF\xC0\xD9\xC4\xB3"},
      {2, "\xC9\xBB\xC8\xBC\xCD\xBA"},
      {3, "\xD6\xB7\xD3\xBD\xC4\xBA"},
      {4, "\xD5\xB8\xD4\xBE\xCD\xB3"},
      {65, "AAAAAA"},
      {6, "\x06\x06\x06\x06\x06\x06"},  // shadowed styles mean something only to windows
      {0x142, "BBBBBB"},                 // the low byte
  };
  for (const Case& c : cases) {
    WindowFixture f;
    const std::vector<uint8_t> before = f.Cells();
    f.windows.DrawFrame(5, 3, 12, 7, 14, 2, c.style);
    const std::string& ch = c.chars;
    const std::string horizontal(6, ch[4]);
    EXPECT_EQ(CellText(f.machine.Screen(), 5, 3, 8), ch[0] + horizontal + ch[1]) << c.style;
    EXPECT_EQ(CellText(f.machine.Screen(), 5, 7, 8), ch[2] + horizontal + ch[3]) << c.style;
    for (int row = 4; row <= 6; ++row) {
      EXPECT_EQ(CellText(f.machine.Screen(), 5, row, 1), std::string(1, ch[5])) << c.style;
      EXPECT_EQ(CellText(f.machine.Screen(), 12, row, 1), std::string(1, ch[5])) << c.style;
    }
    EXPECT_EQ(AttrAt(f.machine.Screen(), 5, 3), 0x2E);
    EXPECT_EQ(AttrAt(f.machine.Screen(), 12, 7), 0x2E);
    // Everything but the border is as it was.
    const std::vector<uint8_t> after = f.Cells();
    for (int row = 1; row <= 25; ++row) {
      for (int column = 1; column <= 80; ++column) {
        // A cell is border when it lies on one of the four edge lines and also within the
        // rectangle. Without the range tests all of row 3 and all of column 5 would be left out of
        // the comparison.
        bool border = (row == 3 || row == 7 || column == 5 || column == 12) && row >= 3 && row <= 7 && column >= 5 &&
                      column <= 12;
        if (border) continue;
        size_t offset = platform::ScreenMemory::CellOffset(column, row);
        ASSERT_EQ(after[offset], before[offset]) << c.style << " at " << column << "," << row;
        ASSERT_EQ(after[offset + 1], before[offset + 1]) << c.style << " at " << column << "," << row;
      }
    }
  }
}

TEST(FramedWindows, EveryFrameStyleInEveryCodePageUsesItsOwnFramePieces) {
  // The pieces as they should show: each code page's own where it has
  // them, the corners of the vertical edge's lines where it lacks mixed ones.
  const std::u32string_view kPieces[] = {U"      ", U"┌┐└┘─│", U"╔╗╚╝═║", U"╓╖╙╜─║", U"╒╕╘╛═│"};
  const std::u32string_view kNearest[] = {U"      ", U"┌┐└┘─│", U"╔╗╚╝═║", U"╔╗╚╝─║", U"┌┐└┘═│"};
  for (const codepage::CodePage* page : codepage::AllCodePages()) {
    const bool hasMixedCorners = page->FromUnicode(U'╓').has_value();
    const unsigned n = page->Number();
    EXPECT_EQ(hasMixedCorners, n != 850 && n != 852 && n != 855 && n != 857) << n;
    for (int16_t style = 0; style <= 4; ++style) {
      const FrameChars f = FrameCharsOf(style, *page);
      const char bytes[] = {f.topLeft, f.topRight, f.bottomLeft, f.bottomRight, f.horizontal, f.vertical};
      // Style 3 has double vertical lines and falls back to the double corners; style 4 has single
      // ones and takes the single corners. The edges are the same in both tables.
      const std::u32string_view want = hasMixedCorners ? kPieces[style] : kNearest[style];
      for (size_t i = 0; i < 6; ++i)
        EXPECT_EQ(page->ToUnicode(static_cast<uint8_t>(bytes[i])), want[i]) << page->Number() << " style " << style;
    }
  }
  EXPECT_EQ(FrameCharsOf(65, *codepage::FindCodePage(852)), (FrameChars{'A', 'A', 'A', 'A', 'A', 'A'}));
}

TEST(FramedWindows, WholeScreenFrameAndNarrowFrame) {
  WindowFixture f;
  f.windows.DrawFrame(1, 1, 80, 25, 15, 1, 1);
  EXPECT_EQ(CellText(f.machine.Screen(), 1, 1), "\xDA" + std::string(78, '\xC4') + "\xBF");
  EXPECT_EQ(CellText(f.machine.Screen(), 1, 25), "\xC0" + std::string(78, '\xC4') + "\xD9");
  for (int row = 2; row <= 24; ++row) {
    ASSERT_EQ(CellText(f.machine.Screen(), 1, row, 1), "\xB3") << row;
    ASSERT_EQ(CellText(f.machine.Screen(), 80, row, 1), "\xB3") << row;
    // The pattern stops at 7Ah, so a B3h in column 2 could only come from the frame reaching too
    // far in.
    ASSERT_NE(CellText(f.machine.Screen(), 2, row, 1), "\xB3") << row;
  }
  EXPECT_EQ(AttrAt(f.machine.Screen(), 80, 25), 0x1F);

  f.windows.DrawFrame(30, 10, 31, 12, 7, 0, 2);  // the corners touch, both edges empty
  EXPECT_EQ(CellText(f.machine.Screen(), 30, 10, 2), "\xC9\xBB");
  EXPECT_EQ(CellText(f.machine.Screen(), 30, 11, 2), "\xBA\xBA");
  EXPECT_EQ(CellText(f.machine.Screen(), 30, 12, 2), "\xC8\xBC");
  // Two columns leave no cells between the corners, so the horizontal run has length zero and
  // nothing may spill over to the right of column 31.
  EXPECT_NE(CellText(f.machine.Screen(), 32, 10, 1), "\xCD");
}

TEST(FramedWindows, InformationWindowDrawsABoxAndClosesToTheExactScreenAndCursor) {
  WindowFixture f;
  f.keyboard.SetCursorPos(33, 14);
  f.screen.CursorHide();
  const std::vector<uint8_t> before = f.Cells();
  const WindowFixture::Cursor cursor = f.CursorNow();

  // The box spans columns 8 to 72, but its frame stands one column in on each side, at 9 and 71.
  // That makes it 63 cells wide, 61 of them between the corners, and leaves columns 8 and 72 blank
  // in the window's colour.
  f.windows.OpenFramedWindow(8, 6, 72, 20, 15, 1, 1);
  EXPECT_EQ(f.windows.WindowCount(), 1);
  EXPECT_EQ(f.CursorNow(), cursor) << "opening neither moves nor changes the cursor";
  for (int row = 6; row <= 20; ++row) {
    for (int column = 8; column <= 72; ++column) ASSERT_EQ(AttrAt(f.machine.Screen(), column, row), 0x1F);
    EXPECT_EQ(CellText(f.machine.Screen(), 8, row, 1), " ");
    EXPECT_EQ(CellText(f.machine.Screen(), 72, row, 1), " ");
  }
  EXPECT_EQ(CellText(f.machine.Screen(), 9, 6, 63), "\xDA" + std::string(61, '\xC4') + "\xBF");
  EXPECT_EQ(CellText(f.machine.Screen(), 9, 20, 63), "\xC0" + std::string(61, '\xC4') + "\xD9");
  EXPECT_EQ(CellText(f.machine.Screen(), 9, 13, 63), "\xB3" + std::string(61, ' ') + "\xB3");
  // Just outside the box the pattern's own attributes remain, DAh on the left, A8h on the right
  // and 29h below, none of them equal to 1Fh.
  EXPECT_NE(AttrAt(f.machine.Screen(), 7, 13), 0x1F);
  EXPECT_NE(AttrAt(f.machine.Screen(), 73, 13), 0x1F);
  EXPECT_NE(AttrAt(f.machine.Screen(), 40, 21), 0x1F);

  // The caller moves and reshapes the cursor meanwhile.
  f.keyboard.SetCursorPos(50, 15);
  f.screen.CursorShow();
  f.windows.CloseFramedWindow();
  EXPECT_EQ(f.windows.WindowCount(), 0);
  EXPECT_EQ(f.Cells(), before);
  EXPECT_EQ(f.CursorNow(), cursor);
  EXPECT_FALSE(f.machine.Video().CursorVisible()) << "a cursor hidden with CursorHide stays hidden";
}

TEST(FramedWindows, NestedWindowsCloseInReverseOrderAndExtraClosesDoNothing) {
  WindowFixture f;
  const std::vector<uint8_t> before = f.Cells();
  f.windows.CloseFramedWindow();  // none open
  EXPECT_EQ(f.Cells(), before);

  f.keyboard.SetCursorPos(2, 2);
  f.windows.OpenFramedWindow(5, 4, 40, 15, 15, 1, 1);
  const std::vector<uint8_t> withFirst = f.Cells();
  // The cursor is saved per window: the second records this place and the shape set next, while
  // the first must keep its own 2, 2.
  f.keyboard.SetCursorPos(60, 22);
  f.screen.SetCursorShape(2, 7);
  f.windows.OpenFramedWindow(20, 10, 70, 22, 0, 3, 2);  // overlaps the first
  EXPECT_EQ(f.windows.WindowCount(), 2);

  f.keyboard.SetCursorPos(1, 1);
  f.windows.CloseFramedWindow();
  EXPECT_EQ(f.Cells(), withFirst);
  EXPECT_EQ(f.CursorNow(), (WindowFixture::Cursor{59, 21, 2, 7}));
  f.windows.CloseFramedWindow();
  EXPECT_EQ(f.Cells(), before);
  EXPECT_EQ(f.machine.Video().CursorColumn(), 1);
  EXPECT_EQ(f.machine.Video().CursorRow(), 1);
  f.windows.CloseFramedWindow();
  EXPECT_EQ(f.Cells(), before);
  EXPECT_EQ(f.windows.WindowCount(), 0);
}

TEST(FramedWindows, ShadowedStylesShadeLeftAndBelowAndSaveTheShadowToo) {
  WindowFixture f;
  const std::vector<uint8_t> before = f.Cells();
  // The box covers columns 10 to 30 and rows 5 to 12. Its shadow is the same area moved one column
  // left and one row down, of which only column 9 and row 13 show.
  f.windows.OpenFramedWindow(10, 5, 30, 12, 15, 1, 6);
  EXPECT_EQ(CellText(f.machine.Screen(), 11, 5, 1), "\xDA") << "style 6 frames as style 1";
  // Column 9 from row 6 to 13 and row 13 from column 10 to 29 keep their
  // characters in 03h; the cells just outside are untouched.
  const auto unchanged = [&](int column, int row) {
    // Cells() is read afresh on each call, so this compares the screen as it is at that moment
    // with the copy from before the window.
    size_t offset = platform::ScreenMemory::CellOffset(column, row);
    return f.Cells()[offset] == before[offset] && f.Cells()[offset + 1] == before[offset + 1];
  };
  for (int row = 6; row <= 13; ++row) {
    EXPECT_EQ(CellText(f.machine.Screen(), 9, row, 1)[0], static_cast<char>(before[platform::ScreenMemory::CellOffset(9, row)]));
    EXPECT_EQ(AttrAt(f.machine.Screen(), 9, row), 0x03) << row;
  }
  for (int column = 10; column <= 29; ++column) {
    EXPECT_EQ(AttrAt(f.machine.Screen(), column, 13), 0x03) << column;
  }
  EXPECT_TRUE(unchanged(9, 5));
  EXPECT_TRUE(unchanged(30, 13));
  EXPECT_TRUE(unchanged(8, 13));
  EXPECT_TRUE(unchanged(9, 14));
  f.windows.CloseFramedWindow();
  EXPECT_EQ(f.Cells(), before);

  // At column 1 there is no room for the shadow: plain style, plain area.
  f.windows.OpenFramedWindow(1, 5, 30, 12, 15, 1, 6);
  EXPECT_EQ(CellText(f.machine.Screen(), 2, 5, 1), "\xDA");
  for (int column = 1; column <= 31; ++column) EXPECT_TRUE(unchanged(column, 13)) << column;
  f.windows.CloseFramedWindow();
  EXPECT_EQ(f.Cells(), before);
}

TEST(FramedWindows, SavingCopiesTheRectangleRowByRowAndRestoringPutsItBack) {
  WindowFixture f;
  const std::vector<uint8_t> before = f.Cells();
  // Columns 3 to 12 on rows 3 and 4 take 10 cells by 2 rows by 2 bytes, 40 in all. Index 39 is
  // therefore the attribute of the last cell, at 12, 4.
  std::vector<uint8_t> buffer(10 * 2 * 2);
  f.windows.SaveScreenRect(3, 3, 12, 4, buffer);
  EXPECT_EQ(buffer[0], before[platform::ScreenMemory::CellOffset(3, 3)]);
  EXPECT_EQ(buffer[39], before[platform::ScreenMemory::CellOffset(12, 4) + 1]);
  // With the whole screen overwritten, the cells compared below can match only if the restore
  // wrote them. The x still standing at 13, 4 and 2, 3 shows that it wrote no further.
  f.screen.FillArea(1, 1, 80, 25, 15, 1, 'x');
  f.windows.RestoreScreenRect(3, 3, 12, 4, buffer);
  const std::vector<uint8_t> after = f.Cells();
  for (int row = 3; row <= 4; ++row) {
    for (int column = 3; column <= 12; ++column) {
      const size_t cell = platform::ScreenMemory::CellOffset(column, row);
      EXPECT_EQ(after[cell], before[cell]) << column << "," << row;
      EXPECT_EQ(after[cell + 1], before[cell + 1]) << column << "," << row;
    }
  }
  EXPECT_EQ(after[platform::ScreenMemory::CellOffset(13, 4)], 'x');
  EXPECT_EQ(after[platform::ScreenMemory::CellOffset(2, 3)], 'x');
}

TEST(FramedWindows, AnEleventhWindowIsRefusedAndTheOthersStillCloseInOrder) {
  WindowFixture f;
  const std::vector<uint8_t> before = f.Cells();
  std::vector<std::vector<uint8_t>> screens;
  for (int i = 0; i < 10; ++i) {
    // Taken before window i + 1 opens, so screens[i] is what closing that window must bring back.
    screens.push_back(f.Cells());
    f.windows.OpenFramedWindow(static_cast<int16_t>(2 + 3 * i), static_cast<int16_t>(2 + i), 60, 20, 15,
                               static_cast<int16_t>(i % 8), 1);
  }
  EXPECT_EQ(f.windows.WindowCount(), 10);
  const std::vector<uint8_t> withTen = f.Cells();
  f.windows.OpenFramedWindow(40, 12, 78, 24, 0, 7, 2);
  EXPECT_EQ(f.windows.WindowCount(), 10);
  EXPECT_EQ(f.Cells(), withTen) << "the refused window draws nothing";
  // A caller closes once for each open, refused or not, so the first close after the refusal is
  // spent on the eleventh window. If it closed the tenth instead, every later close would be one
  // window off.
  f.windows.CloseFramedWindow();
  EXPECT_EQ(f.Cells(), withTen) << "its close does nothing";
  for (int i = 9; i >= 0; --i) {
    f.windows.CloseFramedWindow();
    ASSERT_EQ(f.Cells(), screens[static_cast<size_t>(i)]) << "closing window " << i + 1;
  }
  EXPECT_EQ(f.Cells(), before);
}

}  // namespace
}  // namespace quire::testing
