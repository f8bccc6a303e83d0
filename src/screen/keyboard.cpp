#include "screen/keyboard.h"

#include <algorithm>

#include "platform/registers.h"

namespace quire::screen {

using platform::Registers;

void Keyboard::StartUp() {
  MonoDisplay = screen_.GetVideoMode() == 7;
}

uint8_t Keyboard::ReadKeyCode() {
  for (;;) {
    // A change of size taken in while keys typed ahead were read is taken
    // up before the wait, not after the next key.
    if (machine_.DisplayResized()) Layers.DrawAgain();
    machine_.Idle();
    if (machine_.Con().KeyPressed()) break;
  }
  uint8_t key = machine_.Con().ReadKey();
  if (key != 0) {
    ExtendedKey = false;
    return key;
  }
  ExtendedKey = true;
  return machine_.Con().ReadKey();
}

bool Keyboard::WaitForKey(unsigned milliseconds) {
  // Short enough that no key waits long, and that a key typed alone is
  // seen alone.
  constexpr unsigned kLookMs = 10;
  for (unsigned waited = 0; waited < milliseconds;) {
    const unsigned look = std::min(kLookMs, milliseconds - waited);
    machine_.Con().Delay(look);
    waited += look;
    if (machine_.Con().KeyPressed()) return true;
  }
  return false;
}

void Keyboard::SetEditCursor() {
  if (MonoDisplay) {
    screen_.SetCursorShape(12, 13);
  } else {
    screen_.SetCursorShape(6, 7);
  }
}

uint8_t Keyboard::ActivePage() {
  Registers r;
  r.set_ah(0x0F);
  machine_.VideoInterrupt(r);
  return r.bh();
}

void Keyboard::SetCursorPos(uint8_t column, uint8_t row) {
  Registers r;
  r.set_bh(ActivePage());
  r.set_ah(0x02);
  r.set_dh(static_cast<uint8_t>(row - 1));
  r.set_dl(static_cast<uint8_t>(column - 1));
  machine_.VideoInterrupt(r);
}

void Keyboard::GetCursorState(uint8_t& column, uint8_t& row, uint8_t& start, uint8_t& end) {
  Registers r;
  r.set_bh(ActivePage());
  r.set_ah(0x03);
  machine_.VideoInterrupt(r);
  column = static_cast<uint8_t>(r.dl() + 1);
  row = static_cast<uint8_t>(r.dh() + 1);
  start = r.ch() & 0x0F;
  end = r.cl() & 0x0F;
}

}  // namespace quire::screen
