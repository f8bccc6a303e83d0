#pragma once
#include <curses.h>

#include <array>
#include <bitset>
#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "codepage/code_page.h"
#include "platform/front_end.h"
#include "platform/terminal/cell_style.h"
#include "platform/terminal/cursor_shape.h"

namespace quire::platform::terminal {

// Copies screen memory into the current curses screen and brings the
// terminal up to date. It keeps the cells it was last given, so a
// presentation touches only the cells that changed, and turns the row moves
// the machine reports into scrolls of the curses screen, which curses sends
// as terminal scrolls instead of repainting the moved rows. A terminal of
// another size than the screen shows the screen clipped or padded with
// blanks; a terminal too small for it shows a notice instead.
class ScreenPainter {
 public:
  // outputFd is the terminal the curses screen writes to, for the cursor
  // shape codes curses has no call for.
  ScreenPainter(ColourDepth depth, bool utf8, const codepage::CodePage& codePage, int outputFd,
                CursorShapeCodes shapes);

  void Paint(const ScreenView& view);

  // Takes the screen in without showing it, while the notice is up.
  void Keep(const ScreenView& view);

  // Clears the terminal and paints the cells it was last given, after the
  // terminal changed size or showed something else.
  void Repaint();

  // Clears the terminal and shows the lines centred on it, without a cursor.
  void ShowNotice(const std::vector<std::string>& lines);

  // Puts the user's own cursor shape back, before leaving full-screen mode.
  void GiveBackCursorShape();

 private:
  static constexpr int kColumns = 80;
  static constexpr int kRowBytes = 160;

  struct Cursor {
    int column = 1;
    int row = 1;
    bool visible = false;
    bool underline = true;
  };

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

  // Takes in the view's size and switches; true when they changed.
  bool Follow(const ScreenView& view);
  void ApplyScrolls(std::span<const RowScroll> scrolls);
  void PaintRow(const uint8_t* cells, int row);
  void ShowCursor();
  void SetCursorVisibility(int visibility);
  void SetCursorShape(bool underline);
  void Update();

  ColourDepth depth_;
  bool utf8_;
  const codepage::CodePage& codePage_;
  int outputFd_;
  CursorShapeCodes shapes_;
  int rows_ = -1;  // the screen's rows, which the terminal may have more or fewer of
  bool blinkEnabled_ = true;
  bool monochrome_ = false;
  Cursor cursor_;
  int cursorVisibility_ = -1;    // as curs_set last set it
  bool cursorHides_ = true;      // false once curs_set(0) failed: the terminal cannot hide it
  bool underlineShape_ = false;  // the underline shape code was sent last
  std::vector<uint8_t> shown_;   // the cells given, 160 bytes a row
  std::vector<bool> rowKnown_;   // false for a row the terminal may show otherwise
  std::vector<bool> pairReady_;  // colour pairs set up so far
  int cachedAttribute_ = -1;     // the attribute of the cells kept, -1 for none
  Look cachedLook_;
  std::array<cchar_t, 256> cellCache_{};
  std::bitset<256> cellCached_;
};

}  // namespace quire::platform::terminal
