#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "codepage/utf8.h"
#include "platform/screen_memory.h"
#include "platform/terminal/cell_look.h"
#include "platform/terminal/filled_codes.h"
#include "platform/terminal/terminal_capabilities.h"

namespace quire::platform::terminal {

// What is sent for a screen byte.
struct GlyphCode {
  codepage::Utf8Bytes bytes{};
  uint8_t length = 0;
  bool lineDrawing = false;  // in the terminal's line-drawing set
  // A line of the set that is UTF-8 too, sent so while the set is off.
  codepage::Utf8Bytes plainBytes{};
  uint8_t plainLength = 0;
  bool blank = false;
  uint8_t canonical = 0;     // the lowest byte with the same code
};
using GlyphCodes = std::array<GlyphCode, 256>;

enum class Switch : uint8_t { kOff, kOn, kUnknown };

// The terminal as far as the renderer knows it: what it shows cell by cell,
// where its cursor stands, its look, line-drawing set and scrolling region,
// and the codes that change them, appended to one output. Any of them may
// be unknown, after something else has drawn on the terminal.
class ShownTerminal {
 public:
  static constexpr int kColumns = ScreenMemory::kColumns;

  // One cell: a glyph (by the lowest screen byte that shows as it) in a
  // look.
  struct Cell {
    uint8_t glyph = ' ';
    bool known = false;
    Look look;
  };

  explicit ShownTerminal(TerminalCapabilities capabilities);
  // What each screen byte is sent as.
  void SetGlyphs(const GlyphCodes& glyphs);

  const TerminalCapabilities& Caps() const { return caps_; }
  const GlyphCode& Glyph(uint8_t byte) const { return glyphs_[byte]; }
  uint8_t BlankGlyph() const { return blankGlyph_; }
  const std::string& Fill(const std::string& capability, int first, int second = 0) const {
    return codes_.Fill(capability, first, second);
  }
  std::string& Output() { return out_; }
  void Write(const std::string& code) { out_ += code; }

  // A terminal of this size, every cell unknown.
  void Resize(int columns, int rows);
  int Columns() const { return columns_; }
  int Rows() const { return rows_; }
  // The cells of a row, kColumns of them whatever the terminal's width.
  Cell* Row(int row) { return cells_.data() + static_cast<size_t>(row) * kColumns; }
  const Cell* Row(int row) const { return cells_.data() + static_cast<size_t>(row) * kColumns; }
  // After a clear: every cell a blank in the plain look.
  void ShowBlank();
  // After a scroll: kept rows from one row to another, count rows from
  // firstNew erased.
  void MoveRows(int from, int to, int kept, int firstNew, int count);

  // Whether the cell shows the glyph in the look (a blank in any look that
  // shows alike).
  bool Matches(const Cell& cell, uint8_t glyph, const Look& look) const;
  // The look an erase gives with the current one, and a look to erase with
  // for a blank of the given look; false when no erase can give it.
  Look ErasedLook() const;
  bool LookToEraseWith(const Look& blank, Look& with) const;
  void SetLook(const Look& wanted);
  size_t LookChangeCost(const Look& wanted) const;
  // Whether the glyph goes out in the line-drawing set, as it stands or
  // switched on for it.
  bool InTheSet(const GlyphCode& code, bool switchOn = false) const {
    return code.lineDrawing && (code.plainLength == 0 || switchOn || lineDrawing == Switch::kOn);
  }
  // Writes the glyph at the cursor in the row, which moves on; a line that
  // is UTF-8 too goes through the set where it is on or switchOn asks.
  void WriteGlyph(int row, uint8_t glyph, const Look& wanted, bool switchOn = false);
  // Whether a reset of the attributes switches the line-drawing set off.
  bool PlainEndsLineDrawing() const;

  void SetRegion(int top, int bottom);
  void ResetRegion();

  // The cursor (0-based) and the terminal's state.
  int cursorRow = 0, cursorColumn = 0;
  bool cursorKnown = false;
  Look currentLook;
  bool lookKnown = false;
  Switch lineDrawing = Switch::kUnknown;
  int regionTop = 0, regionBottom = 0;
  bool regionKnown = false;

 private:
  TerminalCapabilities caps_;
  mutable FilledCodes codes_;  // of caps_
  GlyphCodes glyphs_{};
  uint8_t blankGlyph_ = ' ';
  std::string out_;
  int columns_ = kColumns;
  int rows_ = 25;
  std::vector<Cell> cells_;  // rows_ rows of kColumns cells
};

}  // namespace quire::platform::terminal
