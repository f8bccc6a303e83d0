#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/machine.h"

namespace quire::screen {

// The kinds of display adapter start-up tells apart (the reader's
// AdapterKind): the bright-background switch differs between them.
namespace adapter_kind {
inline constexpr uint8_t kMonochrome = 1;      // nothing to switch
inline constexpr uint8_t kColourGraphics = 2;  // the mode control port
inline constexpr uint8_t kEgaVga = 3;          // the video BIOS
}  // namespace adapter_kind

// The columns of every text mode the reader uses.
inline constexpr int kScreenColumns = platform::ScreenMemory::kColumns;

// Direct writes into screen memory: absolute 1-based positions, no cursor
// movement, no use of the console's window. At start-up the services find
// the display kind and choose the screen memory segment. No access waits for
// the display retrace: every front end draws on a screen without snow. They
// also set the cursor shape and the blink/bright-background switch.
class TextScreen {
 public:
  explicit TextScreen(platform::Machine& machine) : machine_(machine) {}

  static constexpr uint16_t kMonoSegment = 0xB000, kColourSegment = 0xB800;

  uint16_t ScreenSegment = kColourSegment;

  // Start-up detection; runs before the reader's start-up.
  void StartUp();

  uint8_t GetVideoMode();
  bool IsEgaVga();
  bool IsColourScreen() const { return ScreenSegment == kColourSegment; }
  static constexpr uint8_t MakeAttr(uint8_t fore, uint8_t back) {
    return static_cast<uint8_t>((back << 4) | fore);
  }

  void PutString(uint8_t column, uint8_t row, uint8_t attr, std::string_view text);
  void PutChars(uint8_t column, uint8_t row, std::string_view text);
  void PutAttrs(uint8_t column, uint8_t row, uint8_t attr, int16_t count);
  void PutStringColours(uint8_t column, uint8_t row, uint8_t fore, uint8_t back, std::string_view text);
  void PutCentredColours(uint8_t left, uint8_t right, uint8_t row, uint8_t fore, uint8_t back,
                         std::string_view text);
  void ColourArea(uint8_t left, uint8_t top, uint8_t right, uint8_t bottom, uint8_t fore, uint8_t back);
  void ClearArea(int16_t left, int16_t top, int16_t right, int16_t bottom, uint8_t fore, uint8_t back);
  void FillArea(uint8_t left, uint8_t top, uint8_t right, uint8_t bottom, uint8_t fore, uint8_t back, char ch);
  uint8_t CharAt(uint8_t column, uint8_t row);
  static std::string CharRun(uint8_t count, char ch);
  static std::string RepeatChar(char ch, uint8_t count) { return std::string(count, ch); }

  // kind is one of adapter_kind.
  void SetBrightBackground(uint8_t kind);
  void RestoreBlink(uint8_t kind);
  void SetCursorShape(uint8_t start, uint8_t end);
  void CursorShow();
  void CursorHide() { SetCursorShape(14, 0); }

 private:
  void StoreByte(size_t offset, uint8_t value);

  platform::Machine& machine_;
};

}  // namespace quire::screen
