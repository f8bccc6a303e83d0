#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "codepage/code_page.h"
#include "platform/front_end.h"
#include "platform/screen_memory.h"
#include "platform/terminal/cell_look.h"
#include "platform/terminal/cursor_shape.h"
#include "platform/terminal/paint_summary.h"
#include "platform/terminal/shown_terminal.h"
#include "platform/terminal/terminal_capabilities.h"

namespace quire::platform::terminal {

// Turns screen memory into what a terminal needs to show it, with the
// codes of the terminal's own description. It keeps what the terminal
// shows, cell by cell (ShownTerminal), and sends only the rows that differ:
// the machine's row moves as terminal scrolls (ScrollPlanner), then each
// changed row's cells (RowPainter), with the shortest cursor moves the
// description offers (CursorPlanner). A terminal of another size than the
// screen shows it clipped or padded with blanks.
//
// Every call appends to one output; the caller sends it in one write.
class ScreenRenderer {
 public:
  static constexpr int kColumns = ScreenMemory::kColumns;

  // The screen's bytes are characters of the code page.
  ScreenRenderer(TerminalCapabilities capabilities, ColourDepth depth, bool utf8,
                 CursorShapeCodes shapes, const codepage::CodePage& codePage = codepage::DefaultCodePage());

  // The terminal's size. What it shows is unknown afterwards: the next
  // paint clears it and paints everything.
  void SetTerminalSize(int columns, int rows);

  // Brings the terminal to show the view.
  void Paint(const ScreenView& view);

  // Takes the view in without showing it (while a notice is up); the next
  // paint or repaint shows everything.
  void Keep(const ScreenView& view);

  // Forgets what the terminal shows and shows the cells last given in full.
  void Repaint();

  // Clears the terminal and shows the lines centred on it, without a cursor.
  void ShowNotice(const std::vector<std::string>& lines);

  // Leaves the terminal as a shell expects it: plain attributes, the whole
  // screen scrolling, the cursor shown in the user's shape at the bottom
  // left, or, on a terminal that keeps the screen when the program leaves,
  // at the left of the first row below what it shows. What it shows is
  // unknown afterwards.
  void GiveBack();

  // Forgets what the terminal shows and in which state it is, after
  // something else has drawn on it.
  void Forget();

  std::string& Output() { return terminal_.Output(); }
  // What the output does, since the last call.
  PaintSummary TakeSummary() { return std::exchange(summary_, {}); }

 private:
  void BuildLooks();
  bool Follow(const ScreenView& view);
  void PaintCells(const uint8_t* cells, std::span<const RowScroll> scrolls);
  void ClearAll();
  void ApplyScroll(const RowScroll& scroll, const uint8_t* cells);
  void PaintRow(int row, const uint8_t* cells);
  void ShowCursor();
  void MoveTo(int row, int column);
  // Whether a cell of the given ones shows as an empty cell of the shell's.
  bool ShowsNothing(const uint8_t* cell) const;
  int RowBelowShownText() const;

  ColourDepth depth_;
  CursorShapeCodes shapes_;
  ShownTerminal terminal_;
  bool cleared_ = false;        // false: the next paint starts with a clear
  Switch cursorShown_ = Switch::kUnknown;
  bool underlineShape_ = false;

  // The screen.
  int rows_ = -1;
  bool blinkEnabled_ = true;
  bool monochrome_ = false;
  std::vector<uint8_t> given_;  // the cells last given, 160 bytes a row
  std::vector<bool> inSync_;    // the terminal shows the row as given_ has it
  int cursorColumn_ = 1, cursorRow_ = 1;
  bool cursorVisible_ = false, cursorUnderline_ = true;
  std::array<Look, 256> looks_{};
  PaintSummary summary_;
};

}  // namespace quire::platform::terminal
