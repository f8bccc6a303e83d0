/*
 * Brings the terminal to show the screen memory it is given, sending codes only for what differs.
 * Paint takes in the view, then PaintCells clears the terminal or applies the reported scrolls,
 * paints the rows and places the cursor last. given_ holds the cells last taken in, inSync_ tells
 * which rows of it the terminal shows, and terminal_ records the terminal's own state. When that
 * record may no longer hold, cleared_ is set to false, and the next paint starts from a clear.
 */
#include "platform/terminal/screen_renderer.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <utility>

#include "codepage/utf8.h"
#include "platform/terminal/cell_glyph.h"
#include "platform/terminal/cursor_planner.h"
#include "platform/terminal/line_drawing.h"
#include "platform/terminal/row_painter.h"
#include "platform/terminal/scroll_planner.h"
#include "platform/text_colours.h"

namespace quire::platform::terminal {
namespace {

constexpr int kRowBytes = 160;

// Works out the bytes to send for each of the 256 character codes once, so that painting only
// looks them up.
GlyphCodes BuildGlyphs(const TerminalCapabilities& caps, bool utf8, const codepage::CodePage& codePage) {
  GlyphCodes glyphs{};
  for (int byte = 0; byte < 256; ++byte) {
    const Glyph glyph = GlyphFor(static_cast<uint8_t>(byte), utf8, codePage);
    GlyphCode& code = glyphs[static_cast<size_t>(byte)];
    char32_t character = glyph.character;
    // A line the set shows as this very character is one byte there, and
    // repeatable; the set's switches cost more than UTF-8 for a lone one.
    const char line = utf8 && caps.lineDrawingInUtf8 && !caps.lineDrawingOn.empty()
                          ? LineDrawingLetter(character) : 0;
    const char lineShown = line != 0 ? LineDrawingByte(caps.lineDrawingMap, line) : 0;
    // Such a line keeps both forms: U+2500 is three bytes in plainBytes and one byte in the set,
    // and the row painter picks the shorter for each run.
    if (lineShown != 0) {
      code.lineDrawing = true;
      code.plainLength = static_cast<uint8_t>(codepage::EncodeUtf8(character, code.plainBytes));
      character = static_cast<unsigned char>(lineShown);
    } else if (glyph.lineDrawing) {
      const char letter = static_cast<char>(glyph.character);
      // Without a code to switch the set on, or a map entry for the letter, the symbol falls back
      // to its look-alike: 'q' is sent as '-'.
      const char shown = caps.lineDrawingOn.empty() ? 0 : LineDrawingByte(caps.lineDrawingMap, letter);
      code.lineDrawing = shown != 0;
      character = static_cast<unsigned char>(shown != 0 ? shown : LineDrawingLookAlike(letter));
    }
    code.length = static_cast<uint8_t>(codepage::EncodeUtf8(character, code.bytes));
    // A space sent within the set stands for a symbol there, so it must not be taken for a blank
    // and erased.
    code.blank = !code.lineDrawing && character == U' ';
    code.canonical = static_cast<uint8_t>(byte);
    // Codes that look the same share the lowest one as canonical. If 0 and 32 both show a space,
    // 32 gets 0, and a change from one to the other sends nothing.
    for (int earlier = 0; earlier < byte; ++earlier) {
      const GlyphCode& other = glyphs[static_cast<size_t>(earlier)];
      if (other.length == code.length && other.bytes == code.bytes &&
          other.lineDrawing == code.lineDrawing) {
        code.canonical = static_cast<uint8_t>(earlier);
        break;
      }
    }
  }
  return glyphs;
}

}  // namespace

ScreenRenderer::ScreenRenderer(TerminalCapabilities capabilities, ColourDepth depth, bool utf8,
                               CursorShapeCodes shapes, const codepage::CodePage& codePage)
    : depth_(depth), shapes_(std::move(shapes)), terminal_(std::move(capabilities)) {
  // The capabilities were moved into terminal_, so they have to be read from there.
  terminal_.SetGlyphs(BuildGlyphs(terminal_.Caps(), utf8, codePage));
  SetTerminalSize(kColumns, 25);
}

// The looks depend on blinkEnabled_ and monochrome_, so this must run again whenever either
// changes. A monochrome view overrides the terminal's colour depth.
void ScreenRenderer::BuildLooks() {
  const ColourDepth depth = monochrome_ ? ColourDepth::kMonochrome : depth_;
  for (int attribute = 0; attribute < 256; ++attribute) {
    looks_[static_cast<size_t>(attribute)] =
        LookOfAttribute(static_cast<uint8_t>(attribute), depth, blinkEnabled_);
  }
}

void ScreenRenderer::SetTerminalSize(int columns, int rows) {
  terminal_.Resize(columns, rows);
  // Terminals differ in what a change of size does to the scrolling region.
  terminal_.regionKnown = false;
  Forget();
}

// given_ is left alone, so Repaint can still bring the screen back. The scrolling region is left
// to the callers too.
void ScreenRenderer::Forget() {
  cleared_ = false;
  terminal_.cursorKnown = false;
  terminal_.lookKnown = false;
  terminal_.lineDrawing = Switch::kUnknown;
  cursorShown_ = Switch::kUnknown;
  std::fill(inSync_.begin(), inSync_.end(), false);
}

bool ScreenRenderer::Follow(const ScreenView& view) {
  if (view.rows == rows_ && view.blinkEnabled == blinkEnabled_ && view.monochrome == monochrome_) {
    return false;
  }
  rows_ = view.rows;
  blinkEnabled_ = view.blinkEnabled;
  monochrome_ = view.monochrome;
  BuildLooks();
  // The zeros only give the buffer its new size. No row counts as in sync, so they are not taken
  // for cells the terminal shows.
  given_.assign(static_cast<size_t>(rows_) * kRowBytes, 0);
  inSync_.assign(static_cast<size_t>(rows_), false);
  // Rows the terminal showed below a screen that lost rows go blank.
  cleared_ = false;
  return true;
}

void ScreenRenderer::Paint(const ScreenView& view) {
  // Must come first: it sizes given_ and inSync_ for the view's rows and may ask for the clear
  // that PaintCells makes.
  Follow(view);
  cursorColumn_ = view.cursorColumn;
  cursorRow_ = view.cursorRow;
  cursorVisible_ = view.cursorVisible;
  cursorUnderline_ = view.cursorUnderline;
  PaintCells(view.cells, view.scrolls);
}

void ScreenRenderer::Keep(const ScreenView& view) {
  Follow(view);
  // Relies on Follow having sized given_; the view must hold 160 bytes for each of its rows.
  std::memcpy(given_.data(), view.cells, given_.size());
  cursorColumn_ = view.cursorColumn;
  cursorRow_ = view.cursorRow;
  cursorVisible_ = view.cursorVisible;
  cursorUnderline_ = view.cursorUnderline;
  // given_ now holds cells that were never sent while inSync_ is unchanged, so without a clear
  // PaintRow would find such rows equal and skip them.
  cleared_ = false;
}

void ScreenRenderer::Repaint() {
  if (rows_ < 0) return;
  cleared_ = false;
  // PaintCells copies its cells into given_, so passing given_ itself would make memcpy copy a
  // buffer onto itself.
  const std::vector<uint8_t> cells = given_;
  PaintCells(cells.data(), {});
}

void ScreenRenderer::PaintCells(const uint8_t* cells, std::span<const RowScroll> scrolls) {
  // After a clear there are no shown rows left to move, so the scrolls are dropped and the rows
  // painted afresh.
  if (!cleared_) {
    ClearAll();
  } else {
    for (const RowScroll& scroll : scrolls) ApplyScroll(scroll, cells);
  }
  const int rows = std::min(rows_, terminal_.Rows());
  for (int row = 0; row < rows; ++row) PaintRow(row, cells + row * kRowBytes);
  // Rows below the terminal's last are kept for when it grows.
  if (rows_ > rows) {
    std::memcpy(given_.data() + rows * kRowBytes, cells + rows * kRowBytes,
                static_cast<size_t>(rows_ - rows) * kRowBytes);
  }
  ShowCursor();
}

void ScreenRenderer::ClearAll() {
  ShownTerminal& t = terminal_;
  const TerminalCapabilities& caps = t.Caps();
  // The look goes back to plain before the clear, since some terminals fill cleared cells with the
  // current background.
  if (t.lookKnown && t.currentLook != Look{}) {
    t.SetLook(Look{});
  } else if (!t.lookKnown) {
    t.Write(caps.plain);
    t.currentLook = Look{};
    t.lookKnown = true;
    // Line drawing is known to be off only if the plain code just sent ends it, or if there is no
    // separate code to end it.
    if (caps.lineDrawingOff.empty() || t.PlainEndsLineDrawing()) t.lineDrawing = Switch::kOff;
  }
  if (!t.regionKnown || t.regionTop != 0 || t.regionBottom != t.Rows() - 1) t.ResetRegion();
  t.Write(caps.clearScreen);
  // The clear code also homes the cursor.
  t.cursorRow = t.cursorColumn = 0;
  t.cursorKnown = true;
  t.ShowBlank();
  // The rows are blank but not yet compared with the cells. Marked so, each goes through the row
  // painter, which sends only what differs from a blank.
  std::fill(inSync_.begin(), inSync_.end(), false);
  cleared_ = true;
  summary_.cleared = true;
}

void ScreenRenderer::PaintRow(int row, const uint8_t* cells) {
  uint8_t* given = given_.data() + row * kRowBytes;
  // Equal bytes are not enough to skip a row: the terminal must also be known to show them.
  if (inSync_[static_cast<size_t>(row)] && std::memcmp(given, cells, kRowBytes) == 0) return;
  std::memcpy(given, cells, kRowBytes);
  ++summary_.rows;
  // Paint returns false when it had to leave the corner cell, so that row is tried again at the
  // next paint.
  inSync_[static_cast<size_t>(row)] = RowPainter(terminal_).Paint(row, cells, looks_);
}

void ScreenRenderer::ApplyScroll(const RowScroll& scroll, const uint8_t* cells) {
  const std::optional<RowMove> moved =
      ScrollPlanner(terminal_).Apply(scroll, std::min(rows_, terminal_.Rows()), cells, looks_);
  // The planner sent no scroll, so the rows stay where they are and PaintRow sends the
  // differences.
  if (!moved) return;
  ++summary_.scrolls;
  // The kept cells follow the terminal's rows. The ranges may overlap, as when 24 rows move from
  // row 1 to row 0, hence memmove.
  std::memmove(given_.data() + moved->to * kRowBytes, given_.data() + moved->from * kRowBytes,
               static_cast<size_t>(moved->kept) * kRowBytes);
  // The flags go through a copy for the same reason: a move downwards would overwrite some before
  // they were read.
  std::vector<bool> sync(inSync_.begin() + moved->from, inSync_.begin() + moved->from + moved->kept);
  std::copy(sync.begin(), sync.end(), inSync_.begin() + moved->to);
  // The rows uncovered still have old bytes in given_, so they must not pass for shown.
  std::fill_n(inSync_.begin() + moved->firstNew, moved->count, false);
}

void ScreenRenderer::MoveTo(int row, int column) { CursorPlanner(terminal_).MoveTo(row, column); }

void ScreenRenderer::ShowCursor() {
  const TerminalCapabilities& caps = terminal_.Caps();
  const int rows = std::min(rows_, terminal_.Rows());
  const int columns = std::min(kColumns, terminal_.Columns());
  // The view counts its cursor from 1, and a cursor outside the part of the screen that fits the
  // terminal is treated as hidden.
  const bool visible = cursorVisible_ && cursorRow_ >= 1 && cursorRow_ <= rows &&
                       cursorColumn_ >= 1 && cursorColumn_ <= columns;
  if (!visible) {
    if (!caps.cursorHidden.empty()) {
      if (cursorShown_ != Switch::kOff) terminal_.Write(caps.cursorHidden);
      cursorShown_ = Switch::kOff;
    }
    // A terminal that cannot hide its cursor gets it out of the way: the
    // bottom-right cell, a blank of the status bar. A hidden cursor goes
    // there too from beyond the last column, where a write left it.
    if (rows >= 1 && columns >= 1 && (caps.cursorHidden.empty() || !terminal_.cursorKnown)) {
      MoveTo(rows - 1, columns - 1);
    }
    return;
  }
  MoveTo(cursorRow_ - 1, cursorColumn_ - 1);
  if (cursorShown_ != Switch::kOn) terminal_.Write(caps.cursorNormal);
  cursorShown_ = Switch::kOn;
  // The shape is sent only when it changes, and not for a hidden cursor, which returns above.
  if (!shapes_.underline.empty() && cursorUnderline_ != underlineShape_) {
    terminal_.Write(cursorUnderline_ ? shapes_.underline : shapes_.own);
    underlineShape_ = cursorUnderline_;
  }
}

// --- notices and leaving -------------------------------------------------

void ScreenRenderer::ShowNotice(const std::vector<std::string>& lines) {
  const TerminalCapabilities& caps = terminal_.Caps();
  ClearAll();
  const int count = static_cast<int>(lines.size());
  const int termRows = terminal_.Rows();
  const int termColumns = terminal_.Columns();
  // Three lines on 24 rows start at row 10. With more lines than rows the top is 0 and the last
  // lines are dropped.
  const int top = std::max(0, (termRows - count) / 2);
  for (int i = 0; i < count && top + i < termRows; ++i) {
    // Bytes are counted as columns here, so centring and clipping are right for plain ASCII lines.
    const int length = std::min(static_cast<int>(lines[static_cast<size_t>(i)].size()), termColumns);
    const int column = std::max(0, (termColumns - length) / 2);
    MoveTo(top + i, column);
    terminal_.Output().append(lines[static_cast<size_t>(i)], 0, static_cast<size_t>(length));
    // The text bypassed terminal_'s record, so the cursor's place has to be marked unknown before
    // the next move.
    terminal_.cursorKnown = false;
  }
  if (!caps.cursorHidden.empty() && cursorShown_ != Switch::kOff) terminal_.Write(caps.cursorHidden);
  cursorShown_ = caps.cursorHidden.empty() ? Switch::kOn : Switch::kOff;
  // The screen comes back in full.
  cleared_ = false;
}

// A space on a coloured background counts as something shown, so a coloured bar is not overwritten
// by the shell.
bool ScreenRenderer::ShowsNothing(const uint8_t* cell) const {
  const uint8_t attribute = cell[1];
  return terminal_.Glyph(cell[0]).blank && ColoursOfAttribute(attribute, blinkEnabled_).background == 0 &&
         looks_[attribute].Erasable();
}

int ScreenRenderer::RowBelowShownText() const {
  const int termRows = terminal_.Rows();
  if (rows_ < 0) return termRows - 1;
  int below = 0;
  for (int row = 0; row < std::min(rows_, termRows); ++row) {
    const uint8_t* cells = given_.data() + static_cast<size_t>(row) * kRowBytes;
    for (int column = 0; column < kColumns; ++column) {
      if (!ShowsNothing(cells + column * 2)) {
        below = row + 1;
        break;
      }
    }
  }
  // Text down to row 9 gives 10, but text in the last of 25 rows gives 24, the last row there is.
  return std::min(below, termRows - 1);
}

void ScreenRenderer::GiveBack() {
  ShownTerminal& t = terminal_;
  const TerminalCapabilities& caps = t.Caps();
  if (!t.lookKnown || t.currentLook != Look{}) {
    t.Write(caps.plain);
    t.currentLook = Look{};
    t.lookKnown = true;
  }
  if (t.lineDrawing != Switch::kOff && !caps.lineDrawingOff.empty() && !t.PlainEndsLineDrawing()) {
    t.Write(caps.lineDrawingOff);
  }
  // Comes before the cursor is placed, because setting the region can move the cursor.
  if (t.regionKnown && (t.regionTop != 0 || t.regionBottom != t.Rows() - 1)) t.ResetRegion();
  // Without a screen of its own for full-screen programs the terminal keeps
  // what was shown, so the shell goes on below it.
  MoveTo(caps.leaveFullScreen.empty() ? RowBelowShownText() : t.Rows() - 1, 0);
  // An unknown state counts as hidden, so the user gets a visible cursor back in either case.
  if (cursorShown_ != Switch::kOn) t.Write(caps.cursorNormal);
  if (underlineShape_) t.Write(shapes_.own);
  underlineShape_ = false;
  // Whatever runs next may change the terminal, so a later paint has to start from a clear.
  Forget();
}

}  // namespace quire::platform::terminal
