#pragma once
#include <cstdint>

#include "platform/machine.h"
#include "screen/screen_layers.h"
#include "screen/text_screen.h"

namespace quire::screen {

// Key reading and the cursor's position. ReadKeyCode turns the keyboard's
// two-step report of an extended key (a zero, then the scan code) into one
// call and says which it was in ExtendedKey. CursorGoto, CursorColumn and
// CursorRow work in console window coordinates; SetCursorPos and
// GetCursorState in absolute ones, through the video BIOS.
class Keyboard {
 public:
  Keyboard(platform::Machine& machine, TextScreen& screen) : machine_(machine), screen_(screen) {}

  bool ExtendedKey = false;
  bool MonoDisplay = false;
  // Drawn again when the display changes size while a key is awaited.
  ScreenLayers Layers;

  // Start of the keyboard services: MonoDisplay from the video mode.
  void StartUp();

  uint8_t ReadKeyCode();
  // Waits at most milliseconds for a key, and leaves it for ReadKeyCode;
  // true when one came. Keys are taken in as they are typed, so each keeps
  // its own timing: an Esc and a letter typed a moment later stay two keys,
  // not one Alt key.
  bool WaitForKey(unsigned milliseconds);
  void CursorGoto(uint8_t column, uint8_t row) { machine_.Con().GotoXY(column, row); }
  uint8_t CursorColumn() const { return static_cast<uint8_t>(machine_.Con().WhereX()); }
  uint8_t CursorRow() const { return static_cast<uint8_t>(machine_.Con().WhereY()); }
  void SetEditCursor();
  void SetCursorPos(uint8_t column, uint8_t row);
  void GetCursorState(uint8_t& column, uint8_t& row, uint8_t& start, uint8_t& end);

 private:
  uint8_t ActivePage();

  platform::Machine& machine_;
  TextScreen& screen_;
};

}  // namespace quire::screen
