#include "platform/terminal/row_painter.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>

#include "platform/terminal/cursor_planner.h"
#include "platform/terminal/shortest_codes.h"

namespace quire::platform::terminal {
namespace {

// The codes around a character that insert it at the cursor, the shortest
// the terminal has: an insert of a blank before it, or insert mode around
// it. Empty where the terminal inserts no characters.
struct InsertCodes {
  std::string before, after;
};

InsertCodes CharacterInsert(const ShownTerminal& t) {
  const TerminalCapabilities& caps = t.Caps();
  std::string blank = caps.insertCharacter;
  if (blank.empty()) blank = t.Fill(caps.insertCharacters, 1);
  else KeepShorter(blank, t.Fill(caps.insertCharacters, 1));
  const bool mode = !caps.insertModeOn.empty() && !caps.insertModeOff.empty();
  if (mode && (blank.empty() || caps.insertModeOn.size() + caps.insertModeOff.size() < blank.size())) {
    return {caps.insertModeOn, caps.insertModeOff};
  }
  return {blank, {}};
}

}  // namespace

bool RowPainter::Paint(int row, const uint8_t* cells, const std::array<Look, 256>& looks) {
  constexpr int kColumns = ShownTerminal::kColumns;
  ShownTerminal& t = terminal_;
  const TerminalCapabilities& caps = t.Caps();
  CursorPlanner cursor(t);
  ShownTerminal::Cell* shown = t.Row(row);
  const int columns = std::min(kColumns, t.Columns());
  std::array<uint8_t, kColumns> glyph{};
  std::array<Look, kColumns> look{};
  std::array<bool, kColumns> changed{};
  int last = -1;
  for (int c = 0; c < columns; ++c) {
    glyph[c] = t.Glyph(cells[c * 2]).canonical;
    look[c] = looks[cells[c * 2 + 1]];
    changed[c] = !t.Matches(shown[c], glyph[c], look[c]);
    if (changed[c]) last = c;
  }
  // The last cell of the terminal's last row cannot be written without
  // scrolling the screen where a write in the last column wraps at once.
  // Where characters can be inserted it is filled from the cell before:
  // that one written with the corner's character, which an insert there
  // then pushes into the corner.
  const bool cornerUnwritable = row == t.Rows() - 1 && columns == t.Columns() &&
                                caps.autoMargins && !caps.lateWrap;
  bool whole = true;
  InsertCodes insert;
  if (cornerUnwritable && last == columns - 1) {
    changed[columns - 1] = false;
    if (columns > 1) insert = CharacterInsert(t);
    whole = !insert.before.empty();
    if (whole) changed[columns - 2] = false;  // the fill writes it
    last = -1;
    for (int c = 0; c < columns - 1; ++c) {
      if (changed[c]) last = c;
    }
  }

  int c = 0;
  while (c <= last) {
    if (!changed[c]) {
      ++c;
      continue;
    }
    if (t.Glyph(glyph[c]).blank) {
      // A run of blanks that show alike, and the last changed cell in it.
      int end = c;
      int lastChanged = c;
      while (end < columns && t.Glyph(glyph[end]).blank && look[end].SameBlank(look[c])) {
        if (changed[end]) lastChanged = end;
        ++end;
      }
      Look eraseWith;
      if (t.LookToEraseWith(look[c], eraseWith)) {
        const size_t writing = t.LookChangeCost(t.currentLook.SameBlank(look[c]) && t.lookKnown ? t.currentLook : look[c]) +
                               static_cast<size_t>(lastChanged - c + 1);
        const size_t lookCost = t.LookChangeCost(eraseWith);
        const bool toEnd = end == columns && end == t.Columns() && !caps.clearToLineEnd.empty();
        std::string erase;
        if (toEnd && lookCost + caps.clearToLineEnd.size() < writing) {
          erase = caps.clearToLineEnd;
          lastChanged = columns - 1;
        } else if (!caps.eraseCharacters.empty() && lastChanged > c) {
          std::string count = t.Fill(caps.eraseCharacters, lastChanged - c + 1);
          // The cursor stays: moving on past the run costs about as much again.
          if (lookCost + count.size() * 2 < writing) erase = std::move(count);
        }
        if (!erase.empty()) {
          cursor.MoveTo(row, c);
          t.SetLook(eraseWith);
          t.Write(erase);
          const Look erased = t.ErasedLook();
          for (int x = c; x <= lastChanged; ++x) shown[x] = {t.BlankGlyph(), true, erased};
          c = lastChanged + 1;
          continue;
        }
      }
    }
    // A run of one character in one look, sent as a repeat where shorter,
    // up to its last changed cell: cells past it show already.
    int same = c + 1;
    int runEnd = c + 1;
    while (same < columns && glyph[same] == glyph[c] && look[same] == look[c]) {
      if (changed[same]) runEnd = same + 1;
      ++same;
    }
    same = runEnd;
    const int count = same - c;
    const GlyphCode& code = t.Glyph(glyph[c]);
    // Single bytes only: tmux repeats no character of more than one byte.
    const bool repeatable = caps.repeatCharacter.starts_with("%p1%c") && count > 2;
    const std::string repeat = repeatable ? t.Fill(caps.repeatCharacter, 'x', count).substr(1) : std::string();
    // A run of a line that is UTF-8 too goes through the set where that is
    // shorter, the switches on and off counted.
    bool switchOn = false;
    if (code.plainLength != 0 && !t.InTheSet(code)) {
      const size_t inSet = caps.lineDrawingOn.size() + caps.lineDrawingOff.size() +
                           std::min<size_t>(count, repeatable ? 1 + repeat.size() : SIZE_MAX);
      switchOn = inSet < static_cast<size_t>(code.plainLength) * static_cast<size_t>(count);
    }
    const size_t length = t.InTheSet(code, switchOn) ? code.length : code.plainLength;
    if (repeatable && length == 1) {
      // The repeat after the character written once: the code repeats the
      // last character shown.
      if (length + repeat.size() < length * static_cast<size_t>(count)) {
        cursor.MoveTo(row, c);
        t.WriteGlyph(row, glyph[c], look[c], switchOn);
        t.Output() += repeat;
        for (int x = c + 1; x < same; ++x) shown[x] = shown[c];
        t.cursorColumn = same;
        if (t.cursorColumn >= t.Columns()) t.cursorKnown = false;
        c = same;
        continue;
      }
    }
    cursor.MoveTo(row, c);
    // A blank that shows alike in the current look keeps it.
    const Look& wanted = code.blank && t.lookKnown && t.currentLook.SameBlank(look[c]) ? t.currentLook : look[c];
    t.WriteGlyph(row, glyph[c], wanted, switchOn);
    ++c;
  }
  // An erase to the row's end may have blanked the corner as it should be.
  const int corner = columns - 1;
  if (!insert.before.empty() && !t.Matches(shown[corner], glyph[corner], look[corner])) {
    cursor.MoveTo(row, corner - 1);
    t.WriteGlyph(row, glyph[corner], look[corner]);
    cursor.MoveTo(row, corner - 1);
    t.Write(insert.before);
    shown[corner] = shown[corner - 1];
    t.WriteGlyph(row, glyph[corner - 1], look[corner - 1]);
    t.Write(insert.after);
  }
  return whole;
}

}  // namespace quire::platform::terminal
