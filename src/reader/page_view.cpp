#include "reader/reader.h"

namespace quire::reader {

void Reader::DrawPage() {
  for (uint16_t i = TopLine; i <= TopLine + PageStep(); ++i) {
    DrawTextLine(i, static_cast<uint8_t>(i - TopLine + 2));
  }
}

// Moves the text rows by one with the console's row insertion or deletion
// inside a window that spares both status bars.
void Reader::ScrollTextRows(bool towardsStart) {
  Machine.Con.SetWindow(1, 2, 80, ScreenRows - 1);
  Machine.Con.GotoXY(1, 1);
  if (towardsStart) {
    Machine.Con.InsLine();
  } else {
    Machine.Con.DelLine();
  }
  Machine.Con.SetWindow(1, 1, 80, ScreenRows);
}

void Reader::ScrollLineDown() {
  if (TopLine + PageStep() >= LineCount) return;
  ScrollTextRows(false);
  ++TopLine;
  DrawTextLine(static_cast<uint16_t>(TopLine + PageStep()), static_cast<uint8_t>(ScreenRows - 1));
}

void Reader::ScrollLineUp() {
  if (TopLine <= 1) return;
  ScrollTextRows(true);
  --TopLine;
  DrawTextLine(TopLine, 2);
}

void Reader::PageDown() {
  if (TopLine + PageStep() >= LineCount) return;
  TopLine = static_cast<uint16_t>(TopLine + PageStep());
  DrawPage();
}

void Reader::PageUp() {
  if (TopLine <= 1) return;
  TopLine = TopLine < ScreenRows - 2 ? 1 : static_cast<uint16_t>(TopLine - PageStep());
  DrawPage();
}

void Reader::GoToStart() {
  TopLine = 1;
  DrawPage();
}

void Reader::GoToEnd() {
  if (ScreenRows - 2 >= LineCount) return;
  TopLine = static_cast<uint16_t>(LineCount - PageStep());
  DrawPage();
}

void Reader::ShiftLeft() {
  if (HorizontalOffset == 0) return;
  --HorizontalOffset;
  DrawPage();
}

void Reader::ShiftRight() {
  if (HorizontalOffset > 185) return;
  ++HorizontalOffset;
  DrawPage();
}

void Reader::TabRight() {
  if (HorizontalOffset > 185) return;
  HorizontalOffset = static_cast<uint8_t>(HorizontalOffset + 8);
  DrawPage();
}

void Reader::TabLeft() {
  HorizontalOffset = HorizontalOffset >= 8 ? static_cast<uint8_t>(HorizontalOffset - 8) : 0;
  DrawPage();
}

}  // namespace quire::reader
