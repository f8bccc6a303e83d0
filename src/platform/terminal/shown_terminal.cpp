/*
 * Keeps a model of the terminal in step with the codes appended to its output. Setting the look,
 * writing a glyph or setting the region both sends codes and records their effect, while ShowBlank
 * and MoveRows record codes the caller sends itself. Matches then tells a painter which cells it
 * can skip, so a missed record leaves wrong cells on the terminal.
 */
#include "platform/terminal/shown_terminal.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace quire::platform::terminal {
namespace {

// What the terminal's look is taken for when unknown: every change of it
// sends codes.
constexpr Look kUnknownLook{Look::kOwnColour, Look::kOwnColour, 0xFF};

}  // namespace

ShownTerminal::ShownTerminal(TerminalCapabilities capabilities) : caps_(std::move(capabilities)) {
  Resize(kColumns, 25);
}

void ShownTerminal::SetGlyphs(const GlyphCodes& glyphs) {
  glyphs_ = glyphs;
  // Cells hold canonical bytes, so the blanks recorded by a clear or scroll equal any byte sent
  // with the same code as a space.
  blankGlyph_ = glyphs[' '].canonical;
}

void ShownTerminal::Resize(int columns, int rows) {
  columns_ = std::max(columns, 1);
  rows_ = std::max(rows, 1);
  cells_.assign(static_cast<size_t>(rows_) * kColumns, Cell{});
}

void ShownTerminal::ShowBlank() { std::fill(cells_.begin(), cells_.end(), Cell{blankGlyph_, true, Look{}}); }

void ShownTerminal::MoveRows(int from, int to, int kept, int firstNew, int count) {
  // Moving comes before blanking, as the new rows may still be a source: scrolling rows 0 to 24 up
  // by one moves row 24 to 23, then blanks 24. The ranges can overlap, hence memmove.
  std::memmove(Row(to), Row(from), static_cast<size_t>(kept) * kColumns * sizeof(Cell));
  const Cell blank{blankGlyph_, true, ErasedLook()};
  std::fill_n(Row(firstNew), count * kColumns, blank);
}

bool ShownTerminal::Matches(const Cell& cell, uint8_t glyph, const Look& look) const {
  if (!cell.known || cell.glyph != glyph) return false;
  return cell.look.ShowsAs(look) || (glyphs_[glyph].blank && cell.look.SameBlank(look));
}

Look ShownTerminal::ErasedLook() const {
  Look erased;
  if (caps_.backColourErase) erased.background = currentLook.background;
  return erased;
}

bool ShownTerminal::LookToEraseWith(const Look& blank, Look& with) const {
  if (!blank.Erasable()) return false;
  if (!caps_.backColourErase) {
    with = currentLook;
    return blank.background == Look::kOwnColour;
  }
  // Keeping a current look that already has the right background saves the codes of a change.
  with = currentLook.Erasable() && currentLook.background == blank.background ? currentLook : blank;
  return true;
}

bool ShownTerminal::PlainEndsLineDrawing() const {
  return !caps_.lineDrawingOff.empty() && caps_.plain.find(caps_.lineDrawingOff) != std::string::npos;
}

void ShownTerminal::SetLook(const Look& wanted) {
  if (lookKnown && wanted == currentLook) return;
  // Without this note WriteGlyph would take the set for still on and leave out the code that
  // switches it on.
  if (ChangeLook(caps_, codes_, lookKnown ? currentLook : kUnknownLook, wanted, out_) && PlainEndsLineDrawing()) {
    lineDrawing = Switch::kOff;
  }
  currentLook = wanted;
  lookKnown = true;
}

size_t ShownTerminal::LookChangeCost(const Look& wanted) const {
  if (lookKnown && wanted == currentLook) return 0;
  std::string codes;
  ChangeLook(caps_, codes_, lookKnown ? currentLook : kUnknownLook, wanted, codes);
  return codes.size();
}

void ShownTerminal::WriteGlyph(int row, uint8_t glyph, const Look& wanted, bool switchOn) {
  const GlyphCode& code = glyphs_[glyph];
  // The colours the other way round in reverse, where fewer codes give it.
  SetLook(wanted.Reversible() && LookChangeCost(wanted.Reversed()) < LookChangeCost(wanted) ? wanted.Reversed()
                                                                                             : wanted);
  // Asked after SetLook, which may have just switched the set off.
  const bool inSet = InTheSet(code, switchOn);
  const Switch set = inSet ? Switch::kOn : Switch::kOff;
  if (lineDrawing != set && !(set == Switch::kOff && caps_.lineDrawingOff.empty())) {
    Write(inSet ? caps_.lineDrawingOn : caps_.lineDrawingOff);
  }
  lineDrawing = set;
  if (inSet || code.plainLength == 0) {
    out_.append(code.bytes.data(), code.length);
  } else {
    out_.append(code.plainBytes.data(), code.plainLength);
  }
  // The look recorded is the one sent, perhaps the reversed one, not the one wanted.
  Row(row)[cursorColumn] = {code.canonical, true, currentLook};
  if (++cursorColumn >= columns_) cursorKnown = false;  // at the margin: wrapped, or about to
}

void ShownTerminal::SetRegion(int top, int bottom) {
  Write(codes_.Fill(caps_.scrollRegion, top, bottom));
  regionTop = top;
  regionBottom = bottom;
  regionKnown = true;
  cursorKnown = false;  // most terminals send it home
}

void ShownTerminal::ResetRegion() {
  // Without regions the whole screen scrolls anyway; nothing is sent, so the cursor stays known.
  if (caps_.scrollRegion.empty()) {
    regionTop = 0;
    regionBottom = rows_ - 1;
    regionKnown = true;
    return;
  }
  SetRegion(0, rows_ - 1);
}

}  // namespace quire::platform::terminal
