#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "codepage/code_page.h"
#include "platform/front_end.h"
#include "platform/terminal/cell_look.h"
#include "platform/terminal/cell_style.h"
#include "platform/terminal/cursor_shape.h"
#include "platform/terminal/filled_codes.h"
#include "platform/terminal/terminal_capabilities.h"

namespace quire::platform::terminal {

// Turns screen memory into what a terminal needs to show it, with the
// codes of the terminal's own description. It keeps what the terminal
// shows, cell by cell, and sends only the cells that differ: the machine's
// row moves as terminal scrolls, runs of blanks as erases, runs of one
// character as repeats where the terminal has them, the shortest cursor
// move the description offers, and a change of colours or attributes only
// where the next cell needs one. A terminal of another size than the screen
// shows it clipped or padded with blanks.
//
// Every call appends to one output; the caller sends it in one write.
class ScreenRenderer {
 public:
  static constexpr int kColumns = 80;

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

  std::string& Output() { return out_; }

 private:
  // What the terminal shows in one cell: a glyph (by the lowest screen byte
  // that shows as it) in a look.
  struct Cell {
    uint8_t glyph = ' ';
    bool known = false;
    Look look;
  };
  // What is sent for a screen byte.
  struct GlyphCode {
    std::array<char, 4> bytes{};
    uint8_t length = 0;
    bool lineDrawing = false;  // in the terminal's line-drawing set
    bool blank = false;
    uint8_t canonical = 0;     // the lowest byte with the same code
  };
  enum class State : uint8_t { kOff, kOn, kUnknown };

  void BuildGlyphs(const codepage::CodePage& codePage);
  void BuildLooks();
  bool Follow(const ScreenView& view);
  void PaintCells(const uint8_t* cells, std::span<const RowScroll> scrolls);
  void ClearAll();
  void ApplyScroll(const RowScroll& scroll, const uint8_t* cells);
  void PaintRow(int row, const uint8_t* cells);
  void ShowCursor();
  // Whether a cell of the given ones shows as an empty cell of the shell's.
  bool ShowsNothing(const uint8_t* cell) const;
  int RowBelowShownText() const;

  bool Matches(const Cell& cell, uint8_t glyph, const Look& look) const;
  // The look an erase gives with the current one, and a look to erase with
  // for a blank of the given look; false when no erase can give it.
  Look ErasedLook() const;
  bool LookToEraseWith(const Look& blank, Look& with) const;
  void SetLook(const Look& look);
  size_t LookChangeCost(const Look& look) const;
  void WriteGlyph(int row, uint8_t glyph, const Look& look);
  void Write(const std::string& code);

  // Cursor moves.
  void MoveTo(int row, int column);
  std::string VerticalMove(int from, int to) const;
  std::string HorizontalMove(int row, int from, int to, bool& overwrite) const;
  bool CanOverwrite(int row, int from, int to) const;
  std::string Repeated(const std::string& code, int count) const;
  bool VerticalMoveSafe(int from, int to) const;

  void SetRegion(int top, int bottom);
  void ResetRegion();

  TerminalCapabilities caps_;
  mutable FilledCodes codes_;  // of caps_
  bool repeatable_ = false;
  ColourDepth depth_;
  bool utf8_;
  CursorShapeCodes shapes_;
  std::string out_;

  // The terminal.
  int termColumns_ = kColumns;
  int termRows_ = 25;
  std::vector<Cell> shown_;     // termRows_ rows of kColumns cells
  bool cleared_ = false;        // false: the next paint starts with a clear
  int row_ = 0, column_ = 0;    // the cursor, 0-based
  bool cursorKnown_ = false;
  Look look_;
  bool lookKnown_ = false;
  State lineDrawing_ = State::kUnknown;
  int regionTop_ = 0, regionBottom_ = 0;
  bool regionKnown_ = false;
  State cursorShown_ = State::kUnknown;
  bool underlineShape_ = false;

  // The screen.
  int rows_ = -1;
  bool blinkEnabled_ = true;
  bool monochrome_ = false;
  std::vector<uint8_t> given_;  // the cells last given, 160 bytes a row
  std::vector<bool> inSync_;    // the terminal shows the row as given_ has it
  int cursorColumn_ = 1, cursorRow_ = 1;
  bool cursorVisible_ = false, cursorUnderline_ = true;

  std::array<GlyphCode, 256> glyphs_{};
  uint8_t blankGlyph_ = ' ';
  std::array<Look, 256> looks_{};
};

}  // namespace quire::platform::terminal
