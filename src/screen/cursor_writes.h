#pragma once
#include <cstdint>
#include <string_view>

#include "platform/machine.h"
#include "screen/keyboard.h"
#include "screen/text_screen.h"

namespace quire::screen {

// Writing text at the cursor in the console's attribute, and writing text
// centred between two columns. Both go straight into screen memory.
class CursorWrites {
 public:
  CursorWrites(platform::Machine& machine, TextScreen& screen, Keyboard& keyboard)
      : machine_(machine), screen_(screen), keyboard_(keyboard) {}

  // Writes at the cursor in ConsoleAttr and moves the cursor just behind the
  // text on the same row. Nothing is clipped or wrapped.
  void WriteHere(std::string_view text);
  // Centred between columns left and right; a text as long as the span or
  // longer starts at left and may run past right.
  void WriteCentred(uint8_t left, uint8_t right, uint8_t row, uint8_t attr, std::string_view text);

 private:
  platform::Machine& machine_;
  TextScreen& screen_;
  Keyboard& keyboard_;
};

}  // namespace quire::screen
