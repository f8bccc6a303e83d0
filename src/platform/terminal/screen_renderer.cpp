#include "platform/terminal/screen_renderer.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "codepage/utf8.h"
#include "platform/terminal/cell_glyph.h"
#include "platform/terminal/line_drawing.h"
#include "platform/text_colours.h"

namespace quire::platform::terminal {
namespace {

constexpr int kRowBytes = 160;
// Runs of one-byte moves longer than this are never the shortest.
constexpr int kMostRepeatedMoves = 8;

void KeepShorter(std::string& best, std::string candidate) {
  if (!candidate.empty() && candidate.size() < best.size()) best = std::move(candidate);
}

}  // namespace

ScreenRenderer::ScreenRenderer(TerminalCapabilities capabilities, ColourDepth depth, bool utf8,
                               CursorShapeCodes shapes, const codepage::CodePage& codePage)
    : caps_(std::move(capabilities)), depth_(depth), utf8_(utf8), shapes_(std::move(shapes)) {
  // A repeat whose code begins with the character it repeats can follow
  // the character as written.
  repeatable_ = caps_.repeatCharacter.starts_with("%p1%c");
  BuildGlyphs(codePage);
  SetTerminalSize(kColumns, 25);
}

void ScreenRenderer::BuildGlyphs(const codepage::CodePage& codePage) {
  for (int byte = 0; byte < 256; ++byte) {
    const Glyph glyph = GlyphFor(static_cast<uint8_t>(byte), utf8_, codePage);
    GlyphCode& code = glyphs_[static_cast<size_t>(byte)];
    char32_t character = glyph.character;
    if (glyph.lineDrawing) {
      const char letter = static_cast<char>(glyph.character);
      const char shown = caps_.lineDrawingOn.empty() ? 0 : LineDrawingByte(caps_.lineDrawingMap, letter);
      code.lineDrawing = shown != 0;
      character = static_cast<unsigned char>(shown != 0 ? shown : LineDrawingLookAlike(letter));
    }
    code.length = static_cast<uint8_t>(codepage::EncodeUtf8(character, code.bytes));
    code.blank = !code.lineDrawing && character == U' ';
    code.canonical = static_cast<uint8_t>(byte);
    for (int earlier = 0; earlier < byte; ++earlier) {
      const GlyphCode& other = glyphs_[static_cast<size_t>(earlier)];
      if (other.length == code.length && other.bytes == code.bytes &&
          other.lineDrawing == code.lineDrawing) {
        code.canonical = static_cast<uint8_t>(earlier);
        break;
      }
    }
  }
  blankGlyph_ = glyphs_[' '].canonical;
}

void ScreenRenderer::BuildLooks() {
  const ColourDepth depth = monochrome_ ? ColourDepth::kMonochrome : depth_;
  for (int attribute = 0; attribute < 256; ++attribute) {
    looks_[static_cast<size_t>(attribute)] =
        LookOfAttribute(static_cast<uint8_t>(attribute), depth, blinkEnabled_);
  }
}

void ScreenRenderer::SetTerminalSize(int columns, int rows) {
  termColumns_ = std::max(columns, 1);
  termRows_ = std::max(rows, 1);
  shown_.assign(static_cast<size_t>(termRows_) * kColumns, Cell{});
  // Terminals differ in what a change of size does to the scrolling region.
  regionKnown_ = false;
  Forget();
}

void ScreenRenderer::Forget() {
  cleared_ = false;
  cursorKnown_ = false;
  lookKnown_ = false;
  lineDrawing_ = State::kUnknown;
  cursorShown_ = State::kUnknown;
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
  given_.assign(static_cast<size_t>(rows_) * kRowBytes, 0);
  inSync_.assign(static_cast<size_t>(rows_), false);
  // Rows the terminal showed below a screen that lost rows go blank.
  cleared_ = false;
  return true;
}

void ScreenRenderer::Paint(const ScreenView& view) {
  Follow(view);
  cursorColumn_ = view.cursorColumn;
  cursorRow_ = view.cursorRow;
  cursorVisible_ = view.cursorVisible;
  cursorUnderline_ = view.cursorUnderline;
  PaintCells(view.cells, view.scrolls);
}

void ScreenRenderer::Keep(const ScreenView& view) {
  Follow(view);
  std::memcpy(given_.data(), view.cells, given_.size());
  cursorColumn_ = view.cursorColumn;
  cursorRow_ = view.cursorRow;
  cursorVisible_ = view.cursorVisible;
  cursorUnderline_ = view.cursorUnderline;
  cleared_ = false;
}

void ScreenRenderer::Repaint() {
  if (rows_ < 0) return;
  cleared_ = false;
  const std::vector<uint8_t> cells = given_;
  PaintCells(cells.data(), {});
}

void ScreenRenderer::PaintCells(const uint8_t* cells, std::span<const RowScroll> scrolls) {
  if (!cleared_) {
    ClearAll();
  } else {
    for (const RowScroll& scroll : scrolls) ApplyScroll(scroll, cells);
  }
  const int rows = std::min(rows_, termRows_);
  for (int row = 0; row < rows; ++row) PaintRow(row, cells + row * kRowBytes);
  // Rows below the terminal's last are kept for when it grows.
  if (rows_ > rows) {
    std::memcpy(given_.data() + rows * kRowBytes, cells + rows * kRowBytes,
                static_cast<size_t>(rows_ - rows) * kRowBytes);
  }
  ShowCursor();
}

void ScreenRenderer::ClearAll() {
  if (lookKnown_ && look_ != Look{}) {
    SetLook(Look{});
  } else if (!lookKnown_) {
    Write(caps_.plain);
    look_ = Look{};
    lookKnown_ = true;
    if (caps_.lineDrawingOff.empty() || caps_.plain.find(caps_.lineDrawingOff) != std::string::npos) {
      lineDrawing_ = State::kOff;
    }
  }
  if (!regionKnown_ || regionTop_ != 0 || regionBottom_ != termRows_ - 1) ResetRegion();
  Write(caps_.clearScreen);
  row_ = column_ = 0;
  cursorKnown_ = true;
  std::fill(shown_.begin(), shown_.end(), Cell{blankGlyph_, true, Look{}});
  std::fill(inSync_.begin(), inSync_.end(), false);
  cleared_ = true;
}

void ScreenRenderer::Write(const std::string& code) { out_ += code; }

// --- looks ---------------------------------------------------------------

bool ScreenRenderer::Matches(const Cell& cell, uint8_t glyph, const Look& look) const {
  if (!cell.known || cell.glyph != glyph) return false;
  return cell.look == look || (glyphs_[glyph].blank && cell.look.SameBlank(look));
}

Look ScreenRenderer::ErasedLook() const {
  Look erased;
  if (caps_.backColourErase) erased.background = look_.background;
  return erased;
}

bool ScreenRenderer::LookToEraseWith(const Look& blank, Look& with) const {
  if (!blank.Erasable()) return false;
  if (!caps_.backColourErase) {
    with = look_;
    return blank.background == Look::kOwnColour;
  }
  with = look_.Erasable() && look_.background == blank.background ? look_ : blank;
  return true;
}

void ScreenRenderer::SetLook(const Look& look) {
  if (lookKnown_ && look == look_) return;
  const Look from = lookKnown_ ? look_ : Look{Look::kOwnColour, Look::kOwnColour, 0xFF};
  if (ChangeLook(caps_, codes_, from, look, out_) && !caps_.lineDrawingOff.empty() &&
      caps_.plain.find(caps_.lineDrawingOff) != std::string::npos) {
    lineDrawing_ = State::kOff;
  }
  look_ = look;
  lookKnown_ = true;
}

size_t ScreenRenderer::LookChangeCost(const Look& look) const {
  if (lookKnown_ && look == look_) return 0;
  std::string codes;
  ChangeLook(caps_, codes_, lookKnown_ ? look_ : Look{Look::kOwnColour, Look::kOwnColour, 0xFF}, look, codes);
  return codes.size();
}

void ScreenRenderer::WriteGlyph(int row, uint8_t glyph, const Look& look) {
  const GlyphCode& code = glyphs_[glyph];
  SetLook(look);
  const State wanted = code.lineDrawing ? State::kOn : State::kOff;
  if (lineDrawing_ != wanted && !(wanted == State::kOff && caps_.lineDrawingOff.empty())) {
    Write(code.lineDrawing ? caps_.lineDrawingOn : caps_.lineDrawingOff);
  }
  lineDrawing_ = wanted;
  out_.append(code.bytes.data(), code.length);
  shown_[static_cast<size_t>(row) * kColumns + static_cast<size_t>(column_)] = {code.canonical, true, look};
  if (++column_ >= termColumns_) cursorKnown_ = false;  // at the margin: wrapped, or about to
}

// --- rows ----------------------------------------------------------------

void ScreenRenderer::PaintRow(int row, const uint8_t* cells) {
  uint8_t* given = given_.data() + row * kRowBytes;
  if (inSync_[static_cast<size_t>(row)] && std::memcmp(given, cells, kRowBytes) == 0) return;
  std::memcpy(given, cells, kRowBytes);
  inSync_[static_cast<size_t>(row)] = true;

  Cell* shown = shown_.data() + static_cast<size_t>(row) * kColumns;
  const int columns = std::min(kColumns, termColumns_);
  std::array<uint8_t, kColumns> glyph{};
  std::array<Look, kColumns> look{};
  std::array<bool, kColumns> changed{};
  int last = -1;
  for (int c = 0; c < columns; ++c) {
    glyph[c] = glyphs_[cells[c * 2]].canonical;
    look[c] = looks_[cells[c * 2 + 1]];
    changed[c] = !Matches(shown[c], glyph[c], look[c]);
    if (changed[c]) last = c;
  }
  // The last cell of the terminal's last row cannot be written without
  // scrolling the screen where a write in the last column wraps at once.
  const bool cornerUnwritable = row == termRows_ - 1 && columns == termColumns_ &&
                                caps_.autoMargins && !caps_.lateWrap;
  if (cornerUnwritable && last == columns - 1) {
    changed[columns - 1] = false;
    inSync_[static_cast<size_t>(row)] = false;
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
    if (glyphs_[glyph[c]].blank) {
      // A run of blanks that show alike, and the last changed cell in it.
      int end = c;
      int lastChanged = c;
      while (end < columns && glyphs_[glyph[end]].blank && look[end].SameBlank(look[c])) {
        if (changed[end]) lastChanged = end;
        ++end;
      }
      Look eraseWith;
      if (LookToEraseWith(look[c], eraseWith)) {
        const size_t writing = LookChangeCost(look_.SameBlank(look[c]) && lookKnown_ ? look_ : look[c]) +
                               static_cast<size_t>(lastChanged - c + 1);
        const size_t lookCost = LookChangeCost(eraseWith);
        const bool toEnd = end == columns && end == termColumns_ && !caps_.clearToLineEnd.empty();
        std::string erase;
        if (toEnd && lookCost + caps_.clearToLineEnd.size() < writing) {
          erase = caps_.clearToLineEnd;
          lastChanged = columns - 1;
        } else if (!caps_.eraseCharacters.empty() && lastChanged > c) {
          std::string count = codes_.Fill(caps_.eraseCharacters, lastChanged - c + 1);
          // The cursor stays: moving on past the run costs about as much again.
          if (lookCost + count.size() * 2 < writing) erase = std::move(count);
        }
        if (!erase.empty()) {
          MoveTo(row, c);
          SetLook(eraseWith);
          Write(erase);
          const Look erased = ErasedLook();
          for (int x = c; x <= lastChanged; ++x) shown[x] = {blankGlyph_, true, erased};
          c = lastChanged + 1;
          continue;
        }
      }
    }
    // A run of one character in one look, sent as a repeat where shorter.
    int same = c + 1;
    while (same < columns && glyph[same] == glyph[c] && look[same] == look[c]) ++same;
    const GlyphCode& code = glyphs_[glyph[c]];
    // Single bytes only: tmux repeats no character of more than one byte.
    if (same - c > 2 && repeatable_ && code.length == 1 && !(cornerUnwritable && same == columns)) {
      // The repeat after the character written once: the code repeats the
      // last character shown.
      const std::string repeat = codes_.Fill(caps_.repeatCharacter, 'x', same - c).substr(1);
      if (code.length + repeat.size() < static_cast<size_t>(code.length) * static_cast<size_t>(same - c)) {
        MoveTo(row, c);
        WriteGlyph(row, glyph[c], look[c]);
        out_ += repeat;
        for (int x = c + 1; x < same; ++x) shown[x] = shown[c];
        column_ = same;
        if (column_ >= termColumns_) cursorKnown_ = false;
        c = same;
        continue;
      }
    }
    MoveTo(row, c);
    // A blank that shows alike in the current look keeps it.
    const Look& wanted = code.blank && lookKnown_ && look_.SameBlank(look[c]) ? look_ : look[c];
    WriteGlyph(row, glyph[c], wanted);
    ++c;
  }
}

// --- scrolls -------------------------------------------------------------

void ScreenRenderer::ApplyScroll(const RowScroll& scroll, const uint8_t* cells) {
  const int top = scroll.top - 1;
  const int bottom = scroll.bottom - 1;
  const int lines = scroll.lines;
  const int height = bottom - top + 1;
  const int count = std::abs(lines);
  if (top < 0 || bottom >= std::min(rows_, termRows_) || height < 2 || lines == 0 || count >= height) {
    return;  // the rows are compared cell by cell
  }
  const bool up = lines > 0;
  const int firstNew = up ? bottom - count + 1 : top;

  // With back-colour erase the rows scrolled in take the current
  // background: take the one their blanks need, if they end in blanks.
  // Columns beyond the screen's stay in the terminal's own colours.
  if (caps_.backColourErase && termColumns_ > kColumns) {
    if (!lookKnown_ || look_.background != Look::kOwnColour) SetLook(Look{});
  } else if (caps_.backColourErase) {
    const uint8_t* row = cells + firstNew * kRowBytes;
    const uint8_t lastByte = row[(kColumns - 1) * 2];
    const Look& blank = looks_[row[(kColumns - 1) * 2 + 1]];
    Look with;
    if (glyphs_[lastByte].blank && LookToEraseWith(blank, with)) SetLook(with);
  }

  // In a scrolling region: the region, the cursor at its edge, and a
  // forward or reverse scroll.
  std::string regionWay;
  const std::string& one = up ? caps_.scrollForward : caps_.scrollReverse;
  const std::string& by = up ? caps_.scrollForwardBy : caps_.scrollReverseBy;
  const bool regionSet = regionKnown_ && regionTop_ == top && regionBottom_ == bottom;
  if (!caps_.scrollRegion.empty() && !one.empty()) {
    std::string scrolls = Repeated(one, count);
    if (!by.empty()) KeepShorter(scrolls, codes_.Fill(by, count));
    regionWay = (regionSet ? std::string() : codes_.Fill(caps_.scrollRegion, top, bottom)) +
                "\x01" + scrolls;  // \x01 marks where the cursor move goes
  }
  // By deleting and inserting lines, in the whole screen or in the region
  // when it is this one.
  const std::string& insertOne = caps_.insertLine;
  const std::string& deleteOne = caps_.deleteLine;
  auto lineCodes = [&](const std::string& oneCode, const std::string& manyCode) {
    std::string codes = oneCode.empty() ? std::string() : Repeated(oneCode, count);
    if (!manyCode.empty()) {
      if (codes.empty()) codes = codes_.Fill(manyCode, count);
      else KeepShorter(codes, codes_.Fill(manyCode, count));
    }
    return codes;
  };
  const std::string deletes = lineCodes(deleteOne, caps_.deleteLines);
  const std::string inserts = lineCodes(insertOne, caps_.insertLines);
  const bool wholeScreen = regionKnown_ && regionTop_ == 0 && regionBottom_ == termRows_ - 1;
  const bool linesUsable = !deletes.empty() && !inserts.empty() && (regionSet || wholeScreen);

  // The cost of each: codes plus a move of about a cursor address each.
  const size_t move = codes_.Fill(caps_.cursorAddress, bottom, 0).size();
  size_t regionCost = regionWay.empty() ? SIZE_MAX : regionWay.size() - 1 + move;
  size_t linesCost = SIZE_MAX;
  if (linesUsable) {
    const bool oneStep = regionSet || bottom == termRows_ - 1;
    linesCost = oneStep ? move + (up ? deletes : inserts).size()
                        : 2 * move + deletes.size() + inserts.size();
  }
  if (regionCost == SIZE_MAX && linesCost == SIZE_MAX) return;

  if (regionCost <= linesCost) {
    if (!regionSet) SetRegion(top, bottom);
    MoveTo(up ? bottom : top, cursorKnown_ ? column_ : 0);
    Write(regionWay.substr(regionWay.find('\x01') + 1));
  } else if (regionSet || bottom == termRows_ - 1) {
    MoveTo(top, 0);
    Write(up ? deletes : inserts);
  } else {
    MoveTo(up ? top : bottom - count + 1, 0);
    Write(deletes);
    MoveTo(up ? bottom - count + 1 : top, 0);
    Write(inserts);
  }

  // What the terminal shows moves the same way.
  const int kept = height - count;
  const int from = up ? top + count : top;
  const int to = up ? top : top + count;
  std::memmove(shown_.data() + static_cast<size_t>(to) * kColumns,
               shown_.data() + static_cast<size_t>(from) * kColumns,
               static_cast<size_t>(kept) * kColumns * sizeof(Cell));
  std::memmove(given_.data() + to * kRowBytes, given_.data() + from * kRowBytes,
               static_cast<size_t>(kept) * kRowBytes);
  std::vector<bool> sync(inSync_.begin() + from, inSync_.begin() + from + kept);
  std::copy(sync.begin(), sync.end(), inSync_.begin() + to);
  const Cell blank{blankGlyph_, true, ErasedLook()};
  std::fill_n(shown_.begin() + static_cast<ptrdiff_t>(firstNew) * kColumns, count * kColumns, blank);
  std::fill_n(inSync_.begin() + firstNew, count, false);
}

void ScreenRenderer::SetRegion(int top, int bottom) {
  Write(codes_.Fill(caps_.scrollRegion, top, bottom));
  regionTop_ = top;
  regionBottom_ = bottom;
  regionKnown_ = true;
  cursorKnown_ = false;  // most terminals send it home
}

void ScreenRenderer::ResetRegion() {
  if (caps_.scrollRegion.empty()) {
    regionTop_ = 0;
    regionBottom_ = termRows_ - 1;
    regionKnown_ = true;
    return;
  }
  SetRegion(0, termRows_ - 1);
}

// --- the cursor ----------------------------------------------------------

std::string ScreenRenderer::Repeated(const std::string& code, int count) const {
  std::string codes;
  codes.reserve(code.size() * static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) codes += code;
  return codes;
}

// Relative moves stop at the scrolling region's edges, and line feeds and
// reverse index scroll there: they are used only where they cross none.
bool ScreenRenderer::VerticalMoveSafe(int from, int to) const {
  if (!regionKnown_) return false;
  if (to > from) return from > regionBottom_ || to <= regionBottom_;
  return from < regionTop_ || to >= regionTop_;
}

std::string ScreenRenderer::VerticalMove(int from, int to) const {
  std::string best(64, '\x7f');
  const int count = std::abs(to - from);
  KeepShorter(best, codes_.Fill(caps_.rowAddress, to));
  if (!VerticalMoveSafe(from, to)) return best.size() == 64 ? std::string() : best;
  KeepShorter(best, codes_.Fill(to > from ? caps_.down : caps_.up, count));
  const std::string& one = to > from ? caps_.downOne : caps_.upOne;
  if (!one.empty() && count <= kMostRepeatedMoves) KeepShorter(best, Repeated(one, count));
  return best.size() == 64 ? std::string() : best;
}

bool ScreenRenderer::CanOverwrite(int row, int from, int to) const {
  if (!lookKnown_ || to >= termColumns_) return false;
  const Cell* shown = shown_.data() + static_cast<size_t>(row) * kColumns;
  for (int c = from; c < to; ++c) {
    const Cell& cell = shown[c];
    const GlyphCode& code = glyphs_[cell.glyph];
    if (!cell.known || code.length != 1) return false;
    if ((code.lineDrawing ? State::kOn : State::kOff) != lineDrawing_) return false;
    if (!(cell.look == look_ || (code.blank && look_.SameBlank(cell.look)))) return false;
  }
  return true;
}

std::string ScreenRenderer::HorizontalMove(int row, int from, int to, bool& overwrite) const {
  overwrite = false;
  if (from == to) return {};
  std::string best(64, '\x7f');
  const int count = std::abs(to - from);
  KeepShorter(best, codes_.Fill(caps_.columnAddress, to));
  KeepShorter(best, codes_.Fill(to > from ? caps_.right : caps_.left, count));
  const std::string& one = to > from ? caps_.rightOne : caps_.leftOne;
  if (!one.empty() && count <= kMostRepeatedMoves) KeepShorter(best, Repeated(one, count));
  if (to > from && static_cast<size_t>(count) < best.size() && CanOverwrite(row, from, to)) {
    const Cell* shown = shown_.data() + static_cast<size_t>(row) * kColumns;
    std::string text;
    for (int c = from; c < to; ++c) text += glyphs_[shown[c].glyph].bytes[0];
    best = std::move(text);
    overwrite = true;
  }
  return best.size() == 64 ? std::string("\x7f") : best;
}

void ScreenRenderer::MoveTo(int row, int column) {
  if (cursorKnown_ && row == row_ && column == column_) return;
  std::string best = codes_.Fill(caps_.cursorAddress, row, column);
  if (row == 0 && column == 0) KeepShorter(best, caps_.home);
  bool overwrite = false;
  int overwriteFrom = 0;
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
  if (cursorKnown_) {
    const std::string vertical = row == row_ ? std::string() : VerticalMove(row_, row);
    if (row == row_ || !vertical.empty()) {
      consider(vertical, column_, {});
      if (!caps_.carriageReturn.empty() && column < column_) consider(vertical, 0, caps_.carriageReturn);
    }
  }
  Write(best);
  if (overwrite) {
    // The cells written over hold what they held, in the current look.
    Cell* shown = shown_.data() + static_cast<size_t>(row) * kColumns;
    for (int c = overwriteFrom; c < column; ++c) shown[c].look = look_;
  }
  row_ = row;
  column_ = column;
  cursorKnown_ = true;
}

void ScreenRenderer::ShowCursor() {
  const int rows = std::min(rows_, termRows_);
  const int columns = std::min(kColumns, termColumns_);
  const bool visible = cursorVisible_ && cursorRow_ >= 1 && cursorRow_ <= rows &&
                       cursorColumn_ >= 1 && cursorColumn_ <= columns;
  if (!visible) {
    if (!caps_.cursorHidden.empty()) {
      if (cursorShown_ != State::kOff) Write(caps_.cursorHidden);
      cursorShown_ = State::kOff;
    }
    // A terminal that cannot hide its cursor gets it out of the way: the
    // bottom-right cell, a blank of the status bar. A hidden cursor goes
    // there too from beyond the last column, where a write left it.
    if (rows >= 1 && columns >= 1 && (caps_.cursorHidden.empty() || !cursorKnown_)) {
      MoveTo(rows - 1, columns - 1);
    }
    return;
  }
  MoveTo(cursorRow_ - 1, cursorColumn_ - 1);
  if (cursorShown_ != State::kOn) Write(caps_.cursorNormal);
  cursorShown_ = State::kOn;
  if (!shapes_.underline.empty() && cursorUnderline_ != underlineShape_) {
    Write(cursorUnderline_ ? shapes_.underline : shapes_.own);
    underlineShape_ = cursorUnderline_;
  }
}

// --- notices and leaving -------------------------------------------------

void ScreenRenderer::ShowNotice(const std::vector<std::string>& lines) {
  ClearAll();
  const int count = static_cast<int>(lines.size());
  const int top = std::max(0, (termRows_ - count) / 2);
  for (int i = 0; i < count && top + i < termRows_; ++i) {
    const int length = std::min(static_cast<int>(lines[static_cast<size_t>(i)].size()), termColumns_);
    const int column = std::max(0, (termColumns_ - length) / 2);
    MoveTo(top + i, column);
    out_.append(lines[static_cast<size_t>(i)], 0, static_cast<size_t>(length));
    cursorKnown_ = false;
  }
  if (!caps_.cursorHidden.empty() && cursorShown_ != State::kOff) Write(caps_.cursorHidden);
  cursorShown_ = caps_.cursorHidden.empty() ? State::kOn : State::kOff;
  // The screen comes back in full.
  cleared_ = false;
}

bool ScreenRenderer::ShowsNothing(const uint8_t* cell) const {
  const uint8_t attribute = cell[1];
  return glyphs_[cell[0]].blank && ColoursOfAttribute(attribute, blinkEnabled_).background == 0 &&
         looks_[attribute].Erasable();
}

int ScreenRenderer::RowBelowShownText() const {
  if (rows_ < 0) return termRows_ - 1;
  int below = 0;
  for (int row = 0; row < std::min(rows_, termRows_); ++row) {
    const uint8_t* cells = given_.data() + static_cast<size_t>(row) * kRowBytes;
    for (int column = 0; column < kColumns; ++column) {
      if (!ShowsNothing(cells + column * 2)) {
        below = row + 1;
        break;
      }
    }
  }
  return std::min(below, termRows_ - 1);
}

void ScreenRenderer::GiveBack() {
  if (!lookKnown_ || look_ != Look{}) {
    Write(caps_.plain);
    look_ = Look{};
    lookKnown_ = true;
  }
  if (lineDrawing_ != State::kOff && !caps_.lineDrawingOff.empty() &&
      caps_.plain.find(caps_.lineDrawingOff) == std::string::npos) {
    Write(caps_.lineDrawingOff);
  }
  if (regionKnown_ && (regionTop_ != 0 || regionBottom_ != termRows_ - 1)) ResetRegion();
  // Without a screen of its own for full-screen programs the terminal keeps
  // what was shown, so the shell goes on below it.
  MoveTo(caps_.leaveFullScreen.empty() ? RowBelowShownText() : termRows_ - 1, 0);
  if (cursorShown_ != State::kOn) Write(caps_.cursorNormal);
  if (underlineShape_) Write(shapes_.own);
  underlineShape_ = false;
  Forget();
}

}  // namespace quire::platform::terminal
