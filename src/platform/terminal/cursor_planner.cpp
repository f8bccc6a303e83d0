/*
 * Picks the cheapest byte sequence that brings the cursor to a cell and keeps the ShownTerminal's
 * record of the cursor in step. MoveTo starts from the absolute address, then weighs it against a
 * vertical move followed by a horizontal one, with or without a carriage return first. The helpers
 * only build candidate strings from the shared terminal state; MoveTo alone writes and updates
 * that state.
 */
#include "platform/terminal/cursor_planner.h"

#include <cstdlib>

#include "platform/terminal/shortest_codes.h"

namespace quire::platform::terminal {
namespace {

// Runs of one-byte moves longer than this are never the shortest.
constexpr int kMostRepeatedMoves = 8;

}  // namespace

// Relative moves stop at the scrolling region's edges, and line feeds and
// reverse index scroll there: they are used only where they cross none.
bool CursorPlanner::VerticalMoveSafe(int from, int to) const {
  if (!terminal_.regionKnown) return false;
  // With a region of rows 5 to 20, moving down from 10 to 20 passes, 10 to 21 does not, and 21 to
  // 23 passes because it starts below the region.
  if (to > from) return from > terminal_.regionBottom || to <= terminal_.regionBottom;
  return from < terminal_.regionTop || to >= terminal_.regionTop;
}

std::string CursorPlanner::VerticalMove(int from, int to) const {
  const TerminalCapabilities& caps = terminal_.Caps();
  // The 64-byte filler means no move found yet; if it is still there at the end, the result is an
  // empty string.
  std::string best(64, '\x7f');
  const int count = std::abs(to - from);
  KeepShorter(best, terminal_.Fill(caps.rowAddress, to));
  // A row address names its row outright, so it stays usable where relative moves are ruled out.
  if (!VerticalMoveSafe(from, to)) return best.size() == 64 ? std::string() : best;
  KeepShorter(best, terminal_.Fill(to > from ? caps.down : caps.up, count));
  const std::string& one = to > from ? caps.downOne : caps.upOne;
  if (!one.empty() && count <= kMostRepeatedMoves) KeepShorter(best, Repeated(one, count));
  return best.size() == 64 ? std::string() : best;
}

bool CursorPlanner::CanOverwrite(int row, int from, int to) const {
  if (!terminal_.lookKnown || to >= terminal_.Columns()) return false;
  const ShownTerminal::Cell* shown = terminal_.Row(row);
  for (int c = from; c < to; ++c) {
    const ShownTerminal::Cell& cell = shown[c];
    const GlyphCode& code = terminal_.Glyph(cell.glyph);
    if (!cell.known || code.length != 1 || (code.lineDrawing && !terminal_.InTheSet(code))) return false;
    // The overwriting text carries no switch codes, so the line drawing state must already suit
    // every cell passed.
    if ((code.lineDrawing ? Switch::kOn : Switch::kOff) != terminal_.lineDrawing) return false;
    if (!(cell.look.ShowsAs(terminal_.currentLook) || (code.blank && terminal_.currentLook.SameBlank(cell.look)))) return false;
  }
  return true;
}

std::string CursorPlanner::HorizontalMove(int row, int from, int to, bool& overwrite) const {
  const TerminalCapabilities& caps = terminal_.Caps();
  overwrite = false;
  if (from == to) return {};
  std::string best(64, '\x7f');
  const int count = std::abs(to - from);
  KeepShorter(best, terminal_.Fill(caps.columnAddress, to));
  KeepShorter(best, terminal_.Fill(to > from ? caps.right : caps.left, count));
  const std::string& one = to > from ? caps.rightOne : caps.leftOne;
  if (!one.empty() && count <= kMostRepeatedMoves) KeepShorter(best, Repeated(one, count));
  // Overwriting costs one byte a cell, so three cells beat a four-byte code but not a three-byte
  // one.
  if (to > from && static_cast<size_t>(count) < best.size() && CanOverwrite(row, from, to)) {
    const ShownTerminal::Cell* shown = terminal_.Row(row);
    std::string text;
    for (int c = from; c < to; ++c) text += terminal_.Glyph(shown[c].glyph).bytes[0];
    best = std::move(text);
    overwrite = true;
  }
  return best.size() == 64 ? std::string("\x7f") : best;
}

void CursorPlanner::MoveTo(int row, int column) {
  ShownTerminal& t = terminal_;
  const TerminalCapabilities& caps = t.Caps();
  if (t.cursorKnown && row == t.cursorRow && column == t.cursorColumn) return;
  std::string best = t.Fill(caps.cursorAddress, row, column);
  if (row == 0 && column == 0) KeepShorter(best, caps.home);
  bool overwrite = false;
  int overwriteFrom = 0;
  // The vertical part comes before the horizontal one, so the cells passed over are those of the
  // target row.
  auto consider = [&](const std::string& vertical, int from, const std::string& first) {
    bool over = false;
    const std::string horizontal = HorizontalMove(row, from, column, over);
    if (horizontal == "\x7f") return;
    const std::string candidate = first + vertical + horizontal;
    if (candidate.empty() || candidate.size() < best.size()) {
      best = candidate;
      overwrite = over;
      overwriteFrom = from;
    }
  };
  // From an unknown place only the address and home codes can serve, as the other moves depend on
  // where the cursor stands.
  if (t.cursorKnown) {
    const std::string vertical = row == t.cursorRow ? std::string() : VerticalMove(t.cursorRow, row);
    if (row == t.cursorRow || !vertical.empty()) {
      consider(vertical, t.cursorColumn, {});
      // From column 70 to column 2, a one-byte carriage return and two overwritten cells take
      // three bytes.
      if (!caps.carriageReturn.empty() && column < t.cursorColumn) consider(vertical, 0, caps.carriageReturn);
    }
  }
  t.Write(best);
  if (overwrite) {
    // The cells written over hold what they held, in the current look.
    ShownTerminal::Cell* shown = t.Row(row);
    for (int c = overwriteFrom; c < column; ++c) shown[c].look = t.currentLook;
  }
  // The next call plans its relative moves from this position, so it must match what was just
  // written.
  t.cursorRow = row;
  t.cursorColumn = column;
  t.cursorKnown = true;
}

}  // namespace quire::platform::terminal
