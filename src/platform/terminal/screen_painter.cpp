/*
 * Brings the terminal from one screen to the next by comparing the new cells with a kept copy of
 * the last ones and writing the differing runs into stdscr. Paint takes in size and switches
 * first, then applies the scrolls to stdscr and the copy alike, then compares the rows, and places
 * the cursor last; comparing before scrolling would rewrite the moved rows. A row marked unknown
 * is written in full, which is how Keep, Repaint and ShowNotice make up for a copy that stdscr no
 * longer matches.
 */
#include "platform/terminal/screen_painter.h"

#include <curses.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/terminal/cell_glyph.h"

namespace quire::platform::terminal {
namespace {

// The pair goes in through the last argument, where ncurses takes an int for its extended pairs;
// the 0 before it then does not count.
cchar_t CellToCurses(Glyph glyph, attr_t attrs, int pair) {
  if (glyph.lineDrawing) attrs |= A_ALTCHARSET;
  const wchar_t text[2] = {static_cast<wchar_t>(glyph.character), L'\0'};
  cchar_t cell{};
  setcchar(&cell, text, attrs, 0, &pair);
  return cell;
}

// Carries on after a short write or a signal; at another error the rest of the text is dropped.
void WriteAll(int fd, const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t written = write(fd, text.data() + done, text.size() - done);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;
    done += static_cast<size_t>(written);
  }
}

}  // namespace

ScreenPainter::ScreenPainter(ColourDepth depth, bool utf8, const codepage::CodePage& codePage, int outputFd,
                             CursorShapeCodes shapes)
    : depth_(depth),
      utf8_(utf8),
      codePage_(codePage),
      outputFd_(outputFd),
      shapes_(std::move(shapes)),
      pairReady_(static_cast<size_t>(PairCount(depth)), false) {
  // Pair 0 is the terminal's default pair, which curses sets up itself.
  pairReady_[0] = true;
}

ScreenPainter::Look ScreenPainter::LookOf(uint8_t attribute, ColourDepth depth) {
  const CellStyle style = StyleForAttribute(attribute, depth, blinkEnabled_);
  Look look;
  if (style.bold) look.attrs |= A_BOLD;
  if (style.reverse) look.attrs |= A_REVERSE;
  if (style.underline) look.attrs |= A_UNDERLINE;
  if (style.blink) look.attrs |= A_BLINK;
  look.pair = PairNumber(style, depth);
  if (!pairReady_[static_cast<size_t>(look.pair)]) {
    const PairColours colours = ColoursOfPair(look.pair, depth);
    init_extended_pair(look.pair, colours.foreground, colours.background);
    pairReady_[static_cast<size_t>(look.pair)] = true;
  }
  return look;
}

// The depth is no part of the cache's key: it changes with the monochrome switch, and Follow
// empties the cache then. The reference holds until a call with another attribute, so PaintRow
// copies the cell at once.
const cchar_t& ScreenPainter::CellFor(uint8_t character, uint8_t attribute, ColourDepth depth) {
  if (attribute != cachedAttribute_) {
    cachedAttribute_ = attribute;
    cachedLook_ = LookOf(attribute, depth);
    cellCached_.reset();
  }
  if (!cellCached_[character]) {
    cellCache_[character] = CellToCurses(GlyphFor(character, utf8_, codePage_), cachedLook_.attrs, cachedLook_.pair);
    cellCached_[character] = true;
  }
  return cellCache_[character];
}

// The first view counts as changed, since rows_ starts at -1. A change of blink or monochrome
// alters the look of cells whose bytes stay the same, so the whole copy is forgotten.
bool ScreenPainter::Follow(const ScreenView& view) {
  if (view.rows == rows_ && view.blinkEnabled == blinkEnabled_ && view.monochrome == monochrome_) {
    return false;
  }
  rows_ = view.rows;
  blinkEnabled_ = view.blinkEnabled;
  monochrome_ = view.monochrome;
  cachedAttribute_ = -1;
  shown_.assign(static_cast<size_t>(rows_) * kRowBytes, 0);
  rowKnown_.assign(static_cast<size_t>(rows_), false);
  return true;
}

void ScreenPainter::Paint(const ScreenView& view) {
  // Rows the terminal showed below a screen that lost rows go blank.
  if (Follow(view)) werase(stdscr);
  ApplyScrolls(view.scrolls);
  for (int row = 0; row < rows_; ++row) PaintRow(view.cells + row * kRowBytes, row);
  cursor_ = {view.cursorColumn, view.cursorRow, view.cursorVisible, view.cursorUnderline};
  ShowCursor();
}

// The view's scrolls are not needed here, as all cells are copied anew.
void ScreenPainter::Keep(const ScreenView& view) {
  Follow(view);
  std::memcpy(shown_.data(), view.cells, shown_.size());
  std::fill(rowKnown_.begin(), rowKnown_.end(), false);
  cursor_ = {view.cursorColumn, view.cursorRow, view.cursorVisible, view.cursorUnderline};
}

void ScreenPainter::Repaint() {
  if (rows_ < 0) return;
  werase(stdscr);
  std::fill(rowKnown_.begin(), rowKnown_.end(), false);
  // PaintRow copies the cells it is given into shown_, so it must not be handed shown_ itself.
  const std::vector<uint8_t> cells = shown_;
  for (int row = 0; row < rows_; ++row) PaintRow(cells.data() + row * kRowBytes, row);
  // Makes the next update clear the terminal and send everything, including what curses believes
  // is already there.
  clearok(curscr, TRUE);
  ShowCursor();
}

// Three lines on a terminal of 24 start at row (24 - 3) / 2 = 10, counted from 0. Lines that do
// not fit are cut off.
void ScreenPainter::ShowNotice(const std::vector<std::string>& lines) {
  werase(stdscr);
  const int count = static_cast<int>(lines.size());
  const int top = std::max(0, (LINES - count) / 2);
  for (int i = 0; i < count && top + i < LINES; ++i) {
    const int length = static_cast<int>(lines[i].size());
    const int column = std::max(0, (COLS - length) / 2);
    mvwaddnstr(stdscr, top + i, column, lines[i].c_str(), COLS - column);
  }
  std::fill(rowKnown_.begin(), rowKnown_.end(), false);
  clearok(curscr, TRUE);
  SetCursorVisibility(0);
  leaveok(stdscr, TRUE);
  Update();
}

void ScreenPainter::ApplyScrolls(std::span<const RowScroll> scrolls) {
  for (const RowScroll& scroll : scrolls) {
    const int top = scroll.top - 1;
    const int bottom = scroll.bottom - 1;
    const int lines = scroll.lines;
    const int height = bottom - top + 1;
    // A scroll left out here costs only more painting: the copy stays unmoved too, so the
    // comparison finds the differences.
    if (top < 0 || bottom >= std::min(rows_, LINES) || height < 2 || lines == 0) continue;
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
    // Taken aside first, because the two ranges can overlap and a downward move would overwrite
    // flags not yet copied.
    std::vector<bool> known(rowKnown_.begin() + from, rowKnown_.begin() + from + kept);
    std::copy(known.begin(), known.end(), rowKnown_.begin() + to);
    const int freed = lines > 0 ? bottom - lines + 1 : top;
    std::fill_n(rowKnown_.begin() + freed, std::abs(lines), false);
  }
}

// A cell is two bytes, character then attribute. An unknown row makes one run across the full
// width.
void ScreenPainter::PaintRow(const uint8_t* cells, int row) {
  uint8_t* shown = shown_.data() + row * kRowBytes;
  if (row >= LINES) {
    // Below the terminal's last row: kept for when the terminal grows.
    std::memcpy(shown, cells, kRowBytes);
    rowKnown_[row] = false;
    return;
  }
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
      run[column - start] = CellFor(cells[column * 2], cells[column * 2 + 1], depth);
      ++column;
    }
    mvwadd_wchnstr(stdscr, row, start, run, column - start);
  }
  std::memcpy(shown, cells, kRowBytes);
  // A row clipped by a narrow terminal stays unknown, so its missing columns are painted once the
  // terminal is wide enough.
  rowKnown_[row] = columns == kColumns;
}

// Cursor places count from 1, curses' from 0. A cursor outside the part of the screen that fits is
// treated as hidden.
void ScreenPainter::ShowCursor() {
  const int rows = std::min(rows_, LINES);
  const int columns = std::min(kColumns, COLS);
  const bool visible = cursor_.visible && cursor_.row >= 1 && cursor_.row <= rows &&
                       cursor_.column >= 1 && cursor_.column <= columns;
  if (!visible) {
    // Hidden before the update, so it never flickers over the cells.
    SetCursorVisibility(0);
    if (cursorHides_ || rows < 1 || columns < 1) {
      leaveok(stdscr, TRUE);
    } else {
      // A terminal that cannot hide its cursor gets it out of the way: the
      // bottom-right cell, a blank of the status bar.
      leaveok(stdscr, FALSE);
      wmove(stdscr, rows - 1, columns - 1);
    }
    Update();
    return;
  }
  leaveok(stdscr, FALSE);
  wmove(stdscr, cursor_.row - 1, cursor_.column - 1);
  // The cells go out before the cursor is turned on, so it appears in its final place.
  Update();
  SetCursorVisibility(1);
  SetCursorShape(cursor_.underline);
}

// The wish is recorded even when curs_set fails, so a terminal without the ability is not asked
// again at each paint.
void ScreenPainter::SetCursorVisibility(int visibility) {
  if (visibility == cursorVisibility_) return;
  if (curs_set(visibility) == ERR && visibility == 0) cursorHides_ = false;
  cursorVisibility_ = visibility;
}

// An empty underline code means no shape is ever sent. The code bypasses curses, so ShowCursor
// sends it after the update has gone out.
void ScreenPainter::SetCursorShape(bool underline) {
  if (shapes_.underline.empty() || underline == underlineShape_) return;
  WriteAll(outputFd_, underline ? shapes_.underline : shapes_.own);
  underlineShape_ = underline;
}

void ScreenPainter::GiveBackCursorShape() { SetCursorShape(false); }

void ScreenPainter::Update() {
  wnoutrefresh(stdscr);
  doupdate();
}

}  // namespace quire::platform::terminal
