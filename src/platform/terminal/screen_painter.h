#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "platform/front_end.h"
#include "platform/terminal/cell_style.h"

namespace quire::platform::terminal {

// Copies screen memory into the current curses screen and brings the
// terminal up to date. It keeps the cells it last painted, so a presentation
// touches only the cells that changed, and turns the row moves the machine
// reports into scrolls of the curses screen, which curses sends as terminal
// scrolls instead of repainting the moved rows.
class ScreenPainter {
 public:
  ScreenPainter(ColourDepth depth, bool utf8) : depth_(depth), utf8_(utf8) {}

  void Paint(const ScreenView& view);

  // Clears the terminal and paints the last cells again, after the terminal
  // changed size or lost what it showed.
  void Redraw();

 private:
  static constexpr int kColumns = 80;
  static constexpr int kRowBytes = 160;

  void Reset(const ScreenView& view);
  void ApplyScrolls(std::span<const RowScroll> scrolls);
  void PaintRow(const uint8_t* cells, int row);
  void ShowCursor(const ScreenView& view);
  void SetCursorVisibility(int visibility);
  void Update();

  ColourDepth depth_;
  bool utf8_;
  int rows_ = -1;
  bool blinkEnabled_ = true;
  bool monochrome_ = false;
  int cursorVisibility_ = -1;  // as curs_set last set it
  int cursorRow_ = 0, cursorColumn_ = 0;  // where the last view showed it, from 0
  std::vector<uint8_t> shown_;  // the cells painted, 160 bytes a row
  std::vector<bool> rowKnown_;  // false for a row the terminal may show otherwise
};

}  // namespace quire::platform::terminal
