#pragma once
#include <cstdint>
#include <string_view>

#include "screen/keyboard.h"
#include "screen/text_screen.h"

namespace quire::screen {

// Writing text at the cursor, and writing text centred between two columns.
// Both go straight into screen memory.
class CursorWrites {
 public:
  CursorWrites(TextScreen& screen, Keyboard& keyboard) : screen_(screen), keyboard_(keyboard) {}

  // Writes at the cursor in attr and moves the cursor just behind the text
  // on the same row. Nothing is clipped or wrapped.
  void WriteHere(uint8_t attr, std::string_view text);
  // Centred between columns left and right; a text as long as the span or
  // longer starts at left and may run past right.
  void WriteCentred(uint8_t left, uint8_t right, uint8_t row, uint8_t attr, std::string_view text);

 private:
  TextScreen& screen_;
  Keyboard& keyboard_;
};

}  // namespace quire::screen
