#pragma once
#include <curses.h>

#include <array>
#include <bitset>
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
  ScreenPainter(ColourDepth depth, bool utf8);

  void Paint(const ScreenView& view);

  // Clears the terminal and paints the last cells again, after the terminal
  // changed size or lost what it showed.
  void Redraw();

 private:
  static constexpr int kColumns = 80;
  static constexpr int kRowBytes = 160;

  // The curses attributes and colour pair of a PC attribute. Each pair is
  // set up the first time a cell needs it: a screen uses a handful of the
  // 256, and setting up all of them at start took a tenth of the start-up.
  struct Look {
    attr_t attrs = A_NORMAL;
    int pair = 0;
  };
  Look LookOf(uint8_t attribute, ColourDepth depth);
  // The curses cell of a screen cell. Cells are kept for the attribute seen
  // last, since neighbouring cells mostly share one and text repeats its
  // letters: making a curses cell was most of the painting's cost.
  const cchar_t& CellFor(uint8_t character, uint8_t attribute, ColourDepth depth);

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
  std::vector<uint8_t> shown_;  // the cells painted, 160 bytes a row
  std::vector<bool> rowKnown_;  // false for a row the terminal may show otherwise
  std::vector<bool> pairReady_;  // colour pairs set up so far
  int cachedAttribute_ = -1;     // the attribute of the cells kept, -1 for none
  Look cachedLook_;
  std::array<cchar_t, 256> cellCache_{};
  std::bitset<256> cellCached_;
};

}  // namespace quire::platform::terminal
