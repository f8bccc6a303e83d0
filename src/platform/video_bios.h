#pragma once
#include <cstdint>

#include "platform/front_end.h"
#include "platform/registers.h"
#include "platform/screen_memory.h"

namespace quire::platform {

// The BIOS number of the monochrome text mode. Below it are the colour
// text and CGA graphics modes, above it the EGA/VGA graphics modes.
inline constexpr uint8_t kMonochromeTextMode = 7;

// The video BIOS (interrupt 10h) of our PC: the text mode, the row count,
// the cursor of display page 0, the blink/intensity switch and the answers
// to the three EGA/VGA probes. Interrupt() routes each function to its
// service group, the way a real BIOS dispatches.
class VideoBios {
 public:
  VideoBios(ScreenMemory& screen, const DisplayFacts& facts);

  void Interrupt(Registers& r);

  uint8_t Mode() const { return mode_; }
  int Rows() const { return rows_; }
  int CursorColumn() const { return cursorColumn_; }  // 0-based, as the BIOS keeps it
  int CursorRow() const { return cursorRow_; }
  uint8_t CursorStart() const { return cursorStart_; }
  uint8_t CursorEnd() const { return cursorEnd_; }
  // The display changed size: text modes keep their 80 columns and get the new row count.
  void SetRows(int rows) { rows_ = rows; }
  bool BlinkEnabled() const { return blinkEnabled_; }
  void SetBlinkEnabled(bool on) { blinkEnabled_ = on; }

  // The cursor is invisible when its start line has the cursor-off bit or
  // lies below its end line.
  bool CursorVisible() const { return (cursorStart_ & 0x20) == 0 && (cursorStart_ & 0x1F) <= cursorEnd_; }

  // Cursor moves made by the console go through here too.
  void SetCursor(int column, int row) {
    cursorColumn_ = column;
    cursorRow_ = row;
  }

 private:
  void SetMode(Registers& r);         // 00h
  void SetCursorShape(Registers& r);  // 01h
  void SetCursorPosition(Registers& r);  // 02h
  void GetCursorPosition(Registers& r);  // 03h
  void GetMode(Registers& r);         // 0Fh
  void Palette(Registers& r);         // 10h: 03h toggles blink or intensity
  void AlternateSelect(Registers& r); // 12h: EGA/VGA probes 2 and 3
  void VideoState(Registers& r);      // 1Ch: VGA probe 1

  ScreenMemory& screen_;
  uint8_t mode_;
  int rows_;
  uint8_t probes_;
  int cursorColumn_ = 0, cursorRow_ = 0;
  uint8_t cursorStart_ = 6, cursorEnd_ = 7;
  bool blinkEnabled_ = true;
};

}  // namespace quire::platform
