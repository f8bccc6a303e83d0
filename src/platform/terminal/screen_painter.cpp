#include "platform/terminal/screen_painter.h"

#include <curses.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/terminal/cell_glyph.h"

namespace quire::platform::terminal {
namespace {

cchar_t CellToCurses(uint8_t character, uint8_t attribute, ColourDepth depth, bool utf8,
                     bool blinkEnabled) {
  const CellStyle style = StyleForAttribute(attribute, depth, blinkEnabled);
  const Glyph glyph = GlyphFor(character, utf8);
  attr_t attrs = A_NORMAL;
  if (style.bold) attrs |= A_BOLD;
  if (style.reverse) attrs |= A_REVERSE;
  if (style.blink) attrs |= A_BLINK;
  if (glyph.lineDrawing) attrs |= A_ALTCHARSET;
  const wchar_t text[2] = {static_cast<wchar_t>(glyph.character), L'\0'};
  int pair = PairNumber(style, depth);
  cchar_t cell{};
  setcchar(&cell, text, attrs, 0, &pair);
  return cell;
}

}  // namespace

void ScreenPainter::Paint(const ScreenView& view) {
  const int rows = std::min(view.rows, LINES);
  if (rows != rows_ || view.blinkEnabled != blinkEnabled_ || view.monochrome != monochrome_) {
    rows_ = rows;
    Reset(view);
  }
  ApplyScrolls(view.scrolls);
  for (int row = 0; row < rows_; ++row) PaintRow(view.cells + row * kRowBytes, row);
  ShowCursor(view);
}

void ScreenPainter::Redraw() {
  if (rows_ < 0) return;
  std::fill(rowKnown_.begin(), rowKnown_.end(), false);
  const std::vector<uint8_t> cells = shown_;
  for (int row = 0; row < rows_; ++row) PaintRow(cells.data() + row * kRowBytes, row);
  // Painting moved the cursor; it goes back where the last view had it.
  if (cursorVisibility_ == 1) wmove(stdscr, cursorRow_, cursorColumn_);
  clearok(curscr, TRUE);
  Update();
}

void ScreenPainter::Reset(const ScreenView& view) {
  blinkEnabled_ = view.blinkEnabled;
  monochrome_ = view.monochrome;
  shown_.assign(static_cast<size_t>(rows_) * kRowBytes, 0);
  rowKnown_.assign(static_cast<size_t>(rows_), false);
}

void ScreenPainter::ApplyScrolls(std::span<const RowScroll> scrolls) {
  for (const RowScroll& scroll : scrolls) {
    const int top = scroll.top - 1;
    const int bottom = scroll.bottom - 1;
    const int lines = scroll.lines;
    const int height = bottom - top + 1;
    if (top < 0 || bottom >= rows_ || height < 2 || lines == 0) continue;
    if (std::abs(lines) >= height) {
      std::fill(rowKnown_.begin() + top, rowKnown_.begin() + bottom + 1, false);
      continue;
    }
    wsetscrreg(stdscr, top, bottom);
    scrollok(stdscr, TRUE);
    wscrl(stdscr, lines);
    scrollok(stdscr, FALSE);
    wsetscrreg(stdscr, 0, LINES - 1);

    // Move the record of what was painted the same way; the rows scrolled in
    // are blank now and get painted in full.
    const int kept = height - std::abs(lines);
    const int from = lines > 0 ? top + lines : top;
    const int to = lines > 0 ? top : top - lines;
    std::memmove(shown_.data() + to * kRowBytes, shown_.data() + from * kRowBytes,
                 static_cast<size_t>(kept) * kRowBytes);
    std::vector<bool> known(rowKnown_.begin() + from, rowKnown_.begin() + from + kept);
    std::copy(known.begin(), known.end(), rowKnown_.begin() + to);
    const int freed = lines > 0 ? bottom - lines + 1 : top;
    std::fill_n(rowKnown_.begin() + freed, std::abs(lines), false);
  }
}

void ScreenPainter::PaintRow(const uint8_t* cells, int row) {
  uint8_t* shown = shown_.data() + row * kRowBytes;
  const bool known = rowKnown_[row];
  const int columns = std::min(kColumns, COLS);
  const ColourDepth depth = monochrome_ ? ColourDepth::kMonochrome : depth_;
  cchar_t run[kColumns];
  int column = 0;
  while (column < columns) {
    if (known && std::memcmp(cells + column * 2, shown + column * 2, 2) == 0) {
      ++column;
      continue;
    }
    // A run of changed cells, written without moving the cursor, so the
    // bottom-right cell can be written without scrolling the screen.
    const int start = column;
    while (column < columns && (!known || std::memcmp(cells + column * 2, shown + column * 2, 2) != 0)) {
      run[column - start] = CellToCurses(cells[column * 2], cells[column * 2 + 1], depth,
                                         utf8_, blinkEnabled_);
      ++column;
    }
    mvwadd_wchnstr(stdscr, row, start, run, column - start);
  }
  std::memcpy(shown, cells, kRowBytes);
  rowKnown_[row] = true;
}

void ScreenPainter::ShowCursor(const ScreenView& view) {
  const bool visible = view.cursorVisible && view.cursorRow >= 1 && view.cursorRow <= rows_ &&
                       view.cursorColumn >= 1 && view.cursorColumn <= std::min(kColumns, COLS);
  if (!visible) {
    // Hidden before the update, so it never flickers over the cells.
    SetCursorVisibility(0);
    leaveok(stdscr, TRUE);
    Update();
    return;
  }
  leaveok(stdscr, FALSE);
  cursorRow_ = view.cursorRow - 1;
  cursorColumn_ = view.cursorColumn - 1;
  wmove(stdscr, cursorRow_, cursorColumn_);
  Update();
  SetCursorVisibility(1);
}

void ScreenPainter::SetCursorVisibility(int visibility) {
  if (visibility == cursorVisibility_) return;
  curs_set(visibility);
  cursorVisibility_ = visibility;
}

void ScreenPainter::Update() {
  wnoutrefresh(stdscr);
  doupdate();
}

}  // namespace quire::platform::terminal
