/*
 * Draws the page of book lines between the two status bars and moves it by line, page, end or
 * sideways shift. With 25 rows PageStep is 22 and the page shows 23 lines, on rows 2 to 24.
 * Vertical moves set topLine_ first and then draw, and do nothing when the page is already at the
 * limit they check. None of them repaints the status bars, so the position shown there is left to
 * the caller.
 */
#include "reader/reader.h"

namespace quire::reader {

void Reader::DrawPage() {
  for (uint16_t i = topLine_; i <= topLine_ + PageStep(); ++i) {
    DrawTextLine(i, static_cast<uint8_t>(i - topLine_ + 2));
  }
  if (overlay_ != nullptr) overlay_->PaintOver();
}

void Reader::DropOverlayAfterScroll() {
  if (overlay_ == nullptr) return;
  // Cleared before DrawPage, which would otherwise paint the overlay again.
  overlay_ = nullptr;
  DrawPage();
}

// Moves the text rows by one with the console's row insertion or deletion
// inside a window that spares both status bars.
void Reader::ScrollTextRows(bool towardsStart) {
  Machine.Con().SetWindow(1, 2, screen::kScreenColumns, screenRows_ - 1);
  Machine.Con().GotoXY(1, 1);
  if (towardsStart) {
    Machine.Con().InsLine(normalAttr_);
  } else {
    Machine.Con().DelLine(normalAttr_);
  }
  Machine.Con().SetWindow(1, 1, screen::kScreenColumns, screenRows_);
}

void Reader::ScrollLineDown() {
  if (topLine_ + PageStep() >= lineCount_) return;
  ScrollTextRows(false);
  // Changed directly, not through SetTopLine: that would clear overlay_, and
  // DropOverlayAfterScroll would then leave the overlay's cells on the screen.
  ++topLine_;
  DrawTextLine(static_cast<uint16_t>(topLine_ + PageStep()), static_cast<uint8_t>(screenRows_ - 1));
  DropOverlayAfterScroll();
}

void Reader::ScrollLineUp() {
  if (topLine_ <= 1) return;
  ScrollTextRows(true);
  --topLine_;
  DrawTextLine(topLine_, 2);
  DropOverlayAfterScroll();
}

void Reader::PageDown() {
  if (topLine_ + PageStep() >= lineCount_) return;
  SetTopLine(static_cast<uint16_t>(topLine_ + PageStep()));
  DrawPage();
}

void Reader::PageUp() {
  if (topLine_ <= 1) return;
  SetTopLine(topLine_ < screenRows_ - 2 ? 1 : static_cast<uint16_t>(topLine_ - PageStep()));
  DrawPage();
}

void Reader::GoToStart() {
  SetTopLine(1);
  DrawPage();
}

uint16_t Reader::LastPageTop(uint16_t lineCount, uint8_t screenRows) {
  const int pageLines = screenRows - 2;
  return lineCount > pageLines ? static_cast<uint16_t>(lineCount - (pageLines - 1)) : 1;
}

void Reader::GoToEnd() {
  if (screenRows_ - 2 >= lineCount_) return;
  SetTopLine(static_cast<uint16_t>(lineCount_ - PageStep()));
  DrawPage();
}

void Reader::ShiftLeft() {
  if (horizontalOffset_ == 0) return;
  --horizontalOffset_;
  DrawPage();
}

void Reader::ShiftRight() {
  if (horizontalOffset_ > kShiftLimit) return;
  ++horizontalOffset_;
  DrawPage();
}

void Reader::TabRight() {
  if (horizontalOffset_ > kShiftLimit) return;
  // The largest offset let through is 185, and 185 + 8 = 193 still fits the uint8_t.
  horizontalOffset_ = static_cast<uint8_t>(horizontalOffset_ + kTabWidth);
  DrawPage();
}

void Reader::TabLeft() {
  horizontalOffset_ = horizontalOffset_ >= kTabWidth ? static_cast<uint8_t>(horizontalOffset_ - kTabWidth) : 0;
  DrawPage();
}

}  // namespace quire::reader
