/*
 * Moves a cursor and writes text inside a rectangular window of screen memory, and reads keys.
 * Write turns control characters into cursor moves or the bell and passes the rest to WriteCell,
 * which wraps through NewLine, which in turn scrolls at the bottom row. The cursor is kept by the
 * machine's video state and counts from 0, while the window's edges count from 1, hence the many
 * adjustments by one.
 */
#include "platform/console.h"

#include <cstring>

#include "platform/machine.h"

namespace quire::platform {

Console::Console(Machine& machine) : machine_(machine) { WholeScreenWindow(); }

void Console::TextMode3() {
  Registers r;
  // AH 0 sets the video mode and AL 3 picks 80 x 25 colour text.
  r.ax = 0x0003;
  machine_.VideoInterrupt(r);
  WholeScreenWindow();
}

void Console::SetWindow(int left, int top, int right, int bottom) {
  if (left < 1 || top < 1 || right > ScreenMemory::kColumns || bottom > machine_.Video().Rows() || left > right ||
      top > bottom) {
    // A window that does not fit is ignored as a whole: the old window and the cursor stay.
    return;
  }
  left_ = left;
  top_ = top;
  right_ = right;
  bottom_ = bottom;
  machine_.Video().SetCursor(left_ - 1, top_ - 1);
}

void Console::WholeScreenWindow() {
  left_ = 1;
  top_ = 1;
  right_ = ScreenMemory::kColumns;
  bottom_ = machine_.Video().Rows();
  machine_.Video().SetCursor(0, 0);
}

void Console::GotoXY(int column, int row) {
  // With left_ 11, column 5 is screen column 15, which SetCursor takes as 14 because it counts
  // from 0; WhereX turns 14 back into 14 + 1 - 11 + 1 = 5.
  int x = left_ + column - 1, y = top_ + row - 1;
  if (column < 1 || row < 1 || x > right_ || y > bottom_) return;
  machine_.Video().SetCursor(x - 1, y - 1);
}

int Console::WhereX() const { return machine_.Video().CursorColumn() + 1 - left_ + 1; }
int Console::WhereY() const { return machine_.Video().CursorRow() + 1 - top_ + 1; }

void Console::BlankRow(int row, uint8_t attr) {
  for (int column = left_; column <= right_; ++column) {
    size_t offset = ScreenMemory::CellOffset(column, row);
    machine_.Screen().Write(offset, ' ');
    machine_.Screen().Write(offset + 1, attr);
  }
}

void Console::ClrScr(uint8_t attr) {
  machine_.CheckBreak();
  for (int row = top_; row <= bottom_; ++row) BlankRow(row, attr);
  machine_.Video().SetCursor(left_ - 1, top_ - 1);
}

// The window's part of rows first..last goes to the rows from `to` on, as
// whole row pieces: the rows lie inside screen memory (the window is).
void Console::MoveRows(int first, int last, int to) {
  // Happens when a scroll starts at the bottom row: nothing moves, and the caller only blanks that
  // row.
  if (last < first) return;
  const size_t width = static_cast<size_t>(right_ - left_ + 1) * 2;
  uint8_t* cells = machine_.Screen().data();
  // Full-width rows lie one after another in memory, so one overlapping move does for all.
  if (width == ScreenMemory::kRowBytes) {
    std::memmove(cells + ScreenMemory::CellOffset(1, to), cells + ScreenMemory::CellOffset(1, first),
                 static_cast<size_t>(last - first + 1) * ScreenMemory::kRowBytes);
    return;
  }
  // The order keeps rows from being overwritten before they are copied. Moving rows 3 to 5 down by
  // one starts with 5 to 6; starting with 3 to 4 would repeat row 3 all the way down.
  const int step = to < first ? 1 : -1;
  for (int i = 0; i <= last - first; ++i) {
    const int row = step > 0 ? first + i : last - i;
    std::memmove(cells + ScreenMemory::CellOffset(left_, row + to - first),
                 cells + ScreenMemory::CellOffset(left_, row), width);
  }
}

// Rows firstRow+1..bottom move up one; the bottom row becomes blank.
void Console::ScrollWindowUp(int firstRow, uint8_t attr) {
  MoveRows(firstRow + 1, bottom_, firstRow);
  BlankRow(bottom_, attr);
  machine_.NoteScroll(firstRow, bottom_, 1);
}

// Rows firstRow..bottom-1 move down one; firstRow becomes blank.
void Console::ScrollWindowDown(int firstRow, uint8_t attr) {
  MoveRows(firstRow, bottom_ - 1, firstRow + 1);
  BlankRow(firstRow, attr);
  machine_.NoteScroll(firstRow, bottom_, -1);
}

void Console::InsLine(uint8_t attr) {
  machine_.CheckBreak();
  ScrollWindowDown(machine_.Video().CursorRow() + 1, attr);
}

void Console::DelLine(uint8_t attr) {
  machine_.CheckBreak();
  ScrollWindowUp(machine_.Video().CursorRow() + 1, attr);
}

void Console::NewLine(uint8_t attr) {
  int row = machine_.Video().CursorRow() + 1;
  if (row < bottom_) {
    machine_.Video().SetCursor(machine_.Video().CursorColumn(), row);  // one row down (0-based row + 1)
  } else {
    ScrollWindowUp(top_, attr);
  }
}

void Console::WriteCell(uint8_t character, uint8_t attr) {
  int column = machine_.Video().CursorColumn() + 1, row = machine_.Video().CursorRow() + 1;
  size_t offset = ScreenMemory::CellOffset(column, row);
  machine_.Screen().Write(offset, character);
  machine_.Screen().Write(offset + 1, attr);
  // column counts from 1, so passing it on as a 0-based position moves one to the right. Filling
  // the last column wraps at once, so a character in the window's bottom right corner scrolls it.
  if (column < right_) {
    machine_.Video().SetCursor(column, row - 1);
  } else {
    machine_.Video().SetCursor(left_ - 1, row - 1);
    NewLine(attr);
  }
}

void Console::Write(std::string_view text, uint8_t attr) {
  machine_.CheckBreak();
  for (char ch : text) {
    auto c = static_cast<uint8_t>(ch);
    switch (c) {
      case 7: machine_.Bell(); break;
      case 8:
        if (machine_.Video().CursorColumn() + 1 > left_)
          machine_.Video().SetCursor(machine_.Video().CursorColumn() - 1, machine_.Video().CursorRow());
        break;
      case 10: NewLine(attr); break;
      case 13: machine_.Video().SetCursor(left_ - 1, machine_.Video().CursorRow()); break;
      default: WriteCell(c, attr); break;
    }
  }
}

bool Console::KeyPressed() {
  machine_.CheckBreak();
  return hasPendingScanCode_ || machine_.KeyboardKeyWaiting();
}

uint8_t Console::ReadKey() {
  machine_.CheckBreak();
  if (hasPendingScanCode_) {
    hasPendingScanCode_ = false;
    return pendingScanCode_;
  }
  PcKey key = machine_.KeyboardReadKey();
  // A caller that gets 0 must read again, or the scan code turns up as an ordinary key: the up
  // arrow's 72 would read as 'H'.
  if (key.character == 0) {
    pendingScanCode_ = key.scanCode;
    hasPendingScanCode_ = true;
  }
  return key.character;
}

void Console::Delay(unsigned milliseconds) { machine_.Sleep(milliseconds); }

}  // namespace quire::platform
