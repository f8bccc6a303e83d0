/*
 * Places text on the screen, either at the keyboard's cursor or centred in a span of columns.
 */
#include "screen/cursor_writes.h"

namespace quire::screen {

void CursorWrites::WriteHere(uint8_t attr, std::string_view text) {
  uint8_t column = keyboard_.CursorColumn(), row = keyboard_.CursorRow();
  screen_.PutString(column, row, attr, text);
  // The new column is kept to 8 bits: 250 plus 10 characters gives 4.
  keyboard_.CursorGoto(static_cast<uint8_t>(column + text.size()), row);
}

void CursorWrites::WriteCentred(uint8_t left, uint8_t right, uint8_t row, uint8_t attr, std::string_view text) {
  int span = right - left + 1;
  int length = static_cast<int>(text.size());
  // An odd gap leaves its spare column on the right: span 10 and length 5 start at left + 2.
  int start = length < span ? left + (span - length) / 2 : left;
  screen_.PutString(static_cast<uint8_t>(start), row, attr, text);
}

}  // namespace quire::screen
