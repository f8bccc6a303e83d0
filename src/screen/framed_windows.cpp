/*
 * Draws frames and boxes in text cells and keeps a stack of pop-up windows. OpenFramedWindow saves
 * the covered cells and the cursor in a record, pushes it and only then draws; CloseFramedWindow
 * pops the top record and puts both back. Opens and closes must pair up, since an open refused on
 * a full stack is counted and uses up a later close.
 */
#include "screen/framed_windows.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/screen_memory.h"

namespace quire::screen {

using platform::ScreenMemory;

namespace {

// Indexed by style 0 to 4, with each row in the member order of FrameChars.
constexpr FrameChars kFrames[] = {
    {' ', ' ', ' ', ' ', ' ', ' '},
    {'\xDA', '\xBF', '\xC0', '\xD9', '\xC4', '\xB3'},  // single line
    {'\xC9', '\xBB', '\xC8', '\xBC', '\xCD', '\xBA'},  // double line
    {'\xD6', '\xB7', '\xD3', '\xBD', '\xC4', '\xBA'},  // double vertical, single horizontal
    {'\xD5', '\xB8', '\xD4', '\xBE', '\xCD', '\xB3'},  // single vertical, double horizontal
};

uint8_t Byte(int value) { return static_cast<uint8_t>(value); }

// Cells of a saved area: W is taken as 8-bit, and an area with Top below
// Bottom holds no rows.
size_t AreaCells(uint8_t left, uint8_t top, uint8_t right, uint8_t bottom) {
  // SaveScreenRect and RestoreScreenRect narrow the width in the same way, so the buffer sized
  // here fits what they copy. Columns 9 to 30 give 22; right = left - 1 gives 0.
  uint8_t width = Byte(right - left + 1);
  int height = bottom >= top ? bottom - top + 1 : 0;
  return static_cast<size_t>(width) * static_cast<size_t>(height);
}

}  // namespace

namespace {

// The corners of mixed lines, each with the corner of the lines its
// vertical stroke has.
constexpr std::pair<char32_t, char32_t> kNearestCorners[] = {
    {U'╓', U'╔'}, {U'╖', U'╗'}, {U'╙', U'╚'}, {U'╜', U'╝'},
    {U'╒', U'┌'}, {U'╕', U'┐'}, {U'╘', U'└'}, {U'╛', U'┘'},
};

// The byte of the code page that shows the frame piece 437 shows as byte,
// or the nearest piece it has.
char InCodePage(char byte, const codepage::CodePage& codePage) {
  char32_t piece = codepage::DefaultCodePage().ToUnicode(static_cast<uint8_t>(byte));
  if (std::optional<uint8_t> own = codePage.FromUnicode(piece)) return static_cast<char>(*own);
  // The loop can run on after a match, because no nearest corner is itself a key of the table and
  // piece changes at most once.
  for (const auto& [corner, nearest] : kNearestCorners)
    if (corner == piece) piece = nearest;
  // When the nearest corner is missing too, the original byte is used untranslated.
  return static_cast<char>(codePage.FromUnicode(piece).value_or(static_cast<uint8_t>(byte)));
}

}  // namespace

FrameChars FrameCharsOf(int16_t style, const codepage::CodePage& codePage) {
  if (style >= 0 && style <= 4) {
    const FrameChars& f = kFrames[style];
    return {InCodePage(f.topLeft, codePage),    InCodePage(f.topRight, codePage),
            InCodePage(f.bottomLeft, codePage), InCodePage(f.bottomRight, codePage),
            InCodePage(f.horizontal, codePage), InCodePage(f.vertical, codePage)};
  }
  // This byte is not translated to the code page: style 42 draws asterisks in any of them.
  char c = static_cast<char>(style & 0xFF);
  return {c, c, c, c, c, c};
}

void FramedWindows::StartUp() {
  // Drops the records without putting their cells back on the screen.
  for (auto& slot : windowStack_) slot.reset();
  windowCount_ = 0;
  refusedOpens_ = 0;
}

void FramedWindows::DrawFrame(int16_t left, int16_t top, int16_t right, int16_t bottom, uint8_t fore, uint8_t back,
                              int16_t style) {
  const FrameChars f = FrameCharsOf(style, codePage_);
  const uint8_t attr = TextScreen::MakeAttr(fore, back);
  // The edge fills the columns between the corners: left 10 and right 20 need 9. right must be
  // greater than left, as equal columns give -1, which narrows to 255.
  const std::string edge = TextScreen::CharRun(Byte(right - left - 1), f.horizontal);
  screen_.PutString(Byte(left), Byte(top), attr, std::string(1, f.topLeft));
  screen_.PutString(Byte(left + 1), Byte(top), attr, edge);
  screen_.PutString(Byte(right), Byte(top), attr, std::string(1, f.topRight));
  // Only the two side columns are written, so whatever stands inside the frame stays.
  for (int row = top + 1; row <= bottom - 1; ++row) {
    screen_.PutString(Byte(left), Byte(row), attr, std::string(1, f.vertical));
    screen_.PutString(Byte(right), Byte(row), attr, std::string(1, f.vertical));
  }
  screen_.PutString(Byte(left), Byte(bottom), attr, std::string(1, f.bottomLeft));
  screen_.PutString(Byte(left + 1), Byte(bottom), attr, edge);
  screen_.PutString(Byte(right), Byte(bottom), attr, std::string(1, f.bottomRight));
}

void FramedWindows::DrawBox(int16_t left, int16_t top, int16_t right, int16_t bottom, int16_t fore, int16_t back,
                            int16_t style) {
  screen_.ClearArea(left, top, right, bottom, Byte(fore), Byte(back));
  // The frame sits one column in from each side of the cleared area but on its top and bottom
  // rows: a box over columns 10 to 30 has its frame at 11 and 29.
  DrawFrame(static_cast<int16_t>(left + 1), top, static_cast<int16_t>(right - 1), bottom, Byte(fore), Byte(back),
            style);
}

void FramedWindows::OpenFramedWindow(int16_t left, int16_t top, int16_t right, int16_t bottom, int16_t fore,
                                     int16_t back, int16_t style) {
  // Refusing comes before anything is saved or drawn, so the screen stays as it was.
  if (windowCount_ == kStackSlots) {
    ++refusedOpens_;
    return;
  }
  // The shadow needs a column to the left of the window, so a window at column 1 goes without.
  const bool shadow = IsShadowed(style) && left > 1;
  auto record = std::make_unique<WindowRecord>();
  // The saved area takes in the shadow, so that closing removes it too: a window over columns 10
  // to 30 and rows 5 to 12 saves columns 9 to 30 and rows 5 to 13.
  record->left = Byte(shadow ? left - 1 : left);
  record->top = Byte(top);
  record->right = Byte(right);
  record->bottom = Byte(shadow ? bottom + 1 : bottom);
  record->cells.resize(2 * AreaCells(record->left, record->top, record->right, record->bottom));
  // This must come before DrawBox, or the window would save its own cells instead of those it
  // covers.
  SaveScreenRect(record->left, record->top, record->right, record->bottom, record->cells);
  keyboard_.GetCursorState(record->cursorColumn, record->cursorRow, record->cursorStart, record->cursorEnd);
  windowStack_[windowCount_] = std::move(record);
  ++windowCount_;

  // Tests the style and not shadow, so style 6 at column 1 still gets the single frame of style 1
  // and loses only its shadow.
  DrawBox(left, top, right, bottom, fore, back, IsShadowed(style) ? static_cast<int16_t>(style - 5) : style);
  if (!shadow) return;
  const auto shade = [this](int column, int row) {
    // The character is read back and written again in new colours, so the covered text still shows
    // in the shadow.
    char ch = static_cast<char>(screen_.CharAt(Byte(column), Byte(row)));
    screen_.PutStringColours(Byte(column), Byte(row), 3, 0, std::string(1, ch));
  };
  // For the window above, this shades column 9 in rows 6 to 13, and the next loop columns 10 to 29
  // in row 13.
  for (int row = top + 1; row <= bottom + 1; ++row) shade(left - 1, row);
  for (int column = left; column <= right - 1; ++column) shade(column, bottom + 1);
}

void FramedWindows::CloseFramedWindow() {
  // Refused windows were opened last, so their closes come first and must leave the stack alone.
  if (refusedOpens_ > 0) {
    --refusedOpens_;
    return;
  }
  if (windowCount_ == 0) return;
  // The move empties the slot, while the record lives on to the end of this method for the
  // restoring below.
  std::unique_ptr<WindowRecord> record = std::move(windowStack_[windowCount_ - 1]);
  --windowCount_;
  RestoreScreenRect(record->left, record->top, record->right, record->bottom, record->cells);
  keyboard_.SetCursorPos(record->cursorColumn, record->cursorRow);
  screen_.SetCursorShape(record->cursorStart, record->cursorEnd);
}

void FramedWindows::SaveScreenRect(uint8_t left, uint8_t top, uint8_t right, uint8_t bottom,
                                   std::span<uint8_t> buffer) {
  const uint8_t width = Byte(right - left + 1);
  for (int row = top; row <= bottom; ++row) {
    // Rows lie in the buffer without gaps: at width 22 the second row starts at byte 44.
    CopyCellsFromScreen(ScreenMemory::CellOffset(left, row), buffer.data() + (row - top) * width * 2, width);
  }
}

void FramedWindows::RestoreScreenRect(uint8_t left, uint8_t top, uint8_t right, uint8_t bottom,
                                      std::span<const uint8_t> buffer) {
  const uint8_t width = Byte(right - left + 1);
  for (int row = top; row <= bottom; ++row) {
    CopyCellsToScreen(buffer.data() + (row - top) * width * 2, ScreenMemory::CellOffset(left, row), width);
  }
}

void FramedWindows::CopyCellsFromScreen(size_t source, uint8_t* dest, int16_t count) {
  if (count <= 0) return;
  // A cell is two bytes. The start is compared with the memory's size before subtracting, because
  // the unsigned difference would wrap for a start past the end.
  const size_t bytes = static_cast<size_t>(count) * 2;
  // Screen memory past its end reads as 0, as single reads do.
  const size_t inside = source < machine_.Screen().size() ? std::min(bytes, machine_.Screen().size() - source) : 0;
  if (inside > 0) std::memcpy(dest, machine_.Screen().data() + source, inside);
  // Fills the rest of the buffer, so none of the requested bytes keeps an old value.
  std::fill(dest + inside, dest + bytes, uint8_t{0});
}

void FramedWindows::CopyCellsToScreen(const uint8_t* source, size_t dest, int16_t count) {
  if (count <= 0) return;
  const size_t bytes = static_cast<size_t>(count) * 2;
  const size_t inside = dest < machine_.Screen().size() ? std::min(bytes, machine_.Screen().size() - dest) : 0;
  // Bytes that would land past the end of screen memory are dropped: with 6 bytes left, 5 cells
  // copy only 3.
  if (inside > 0) std::memcpy(machine_.Screen().data() + dest, source, inside);
}

}  // namespace quire::screen
