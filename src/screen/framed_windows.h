#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "codepage/code_page.h"
#include "platform/machine.h"
#include "screen/keyboard.h"
#include "screen/text_screen.h"

namespace quire::screen {

// The six characters of a line frame, as bytes of a code page.
struct FrameChars {
  char topLeft, topRight, bottomLeft, bottomRight, horizontal, vertical;
  bool operator==(const FrameChars&) const = default;
};

// Styles 0..4 are blank, single, double, double vertical and double
// horizontal frames; any other style number draws its low byte all round.
// A code page that lacks a corner of mixed lines (850, 852, 855 and 857
// hold letters there) gets the corner of the lines its vertical edge has.
FrameChars FrameCharsOf(int16_t style, const codepage::CodePage& codePage);

// Pop-up windows over the screen that give back what they covered. Opening
// one saves the cells under it with the cursor position and shape, blanks
// it and draws a frame; closing puts cells and cursor back. Windows nest,
// the last opened is the first closed. Styles 5..9 are styles 0..4 with a
// shadow to the left and below. All drawing goes straight into screen
// memory.
class FramedWindows {
 public:
  FramedWindows(platform::Machine& machine, TextScreen& screen, Keyboard& keyboard,
                const codepage::CodePage& codePage)
      : machine_(machine), screen_(screen), keyboard_(keyboard), codePage_(codePage) {}

  static constexpr int kStackSlots = 10;

  // Start of the window services: no window is open.
  void StartUp();

  void DrawFrame(int16_t left, int16_t top, int16_t right, int16_t bottom, uint8_t fore, uint8_t back,
                 int16_t style);
  void DrawBox(int16_t left, int16_t top, int16_t right, int16_t bottom, int16_t fore, int16_t back,
               int16_t style);
  void OpenFramedWindow(int16_t left, int16_t top, int16_t right, int16_t bottom, int16_t fore, int16_t back,
                        int16_t style);
  // Restores and removes the top window; nothing when none is open.
  void CloseFramedWindow();

  // The buffer holds (Right - Left + 1) x (Bottom - Top + 1) cells, two
  // bytes each, row after row.
  void SaveScreenRect(uint8_t left, uint8_t top, uint8_t right, uint8_t bottom, std::span<uint8_t> buffer);
  void RestoreScreenRect(uint8_t left, uint8_t top, uint8_t right, uint8_t bottom, std::span<const uint8_t> buffer);
  // Count cells between screen memory (at a byte offset) and a buffer.
  void CopyCellsFromScreen(size_t source, uint8_t* dest, int16_t count);
  void CopyCellsToScreen(const uint8_t* source, size_t dest, int16_t count);

  uint8_t WindowCount() const { return windowCount_; }

 private:
  // One open window: the cells it covers and the cursor as it was.
  struct WindowRecord {
    std::vector<uint8_t> cells;
    uint8_t left, top, right, bottom;
    uint8_t cursorColumn, cursorRow, cursorStart, cursorEnd;
  };

  static bool IsShadowed(int16_t style) { return style >= 5 && style <= 9; }

  platform::Machine& machine_;
  TextScreen& screen_;
  Keyboard& keyboard_;
  const codepage::CodePage& codePage_;
  std::array<std::unique_ptr<WindowRecord>, kStackSlots> windowStack_;
  uint8_t windowCount_ = 0;
  // Opens refused because every slot was taken; their closes do nothing,
  // so the windows below still close in order.
  unsigned refusedOpens_ = 0;
};

}  // namespace quire::screen
