#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/terminal/cell_look.h"

namespace quire::platform::terminal::testing {

// A small terminal that does what the control functions of the ANSI
// terminals do, as far as the renderer uses them: cursor moves, erases,
// scrolling regions, line and character inserts and deletes, insert mode,
// repeats, renditions, the line-drawing set (by ESC ( 0 or by SO and SI),
// wrapping at the margin.
// Control functions it does not know make the test fail, through Faults.
class TerminalModel {
 public:
  struct Options {
    int columns = 80;
    int rows = 25;
    bool backColourErase = true;
    bool autoMargins = true;
    bool lateWrap = true;
  };
  struct Cell {
    char32_t character = U' ';
    bool lineDrawing = false;
    Look look;
  };

  explicit TerminalModel(Options options);

  void Feed(std::string_view bytes);

  const Cell& At(int row, int column) const { return cells_[static_cast<size_t>(row * options_.columns + column)]; }
  int CursorRow() const { return row_; }
  int CursorColumn() const { return column_; }
  bool CursorVisible() const { return cursorVisible_; }
  // What the model could not follow, empty when all was understood.
  const std::vector<std::string>& Faults() const { return faults_; }
  // The cells written since the model began, repeats among them.
  int Printed() const { return printed_; }

 private:
  void Print(char32_t character);
  void Control(const std::string& parameters, char intermediate, char final);
  void Rendition(const std::vector<int>& parameters);
  void LineFeed();
  void ReverseIndex();
  void ScrollUp(int top, int bottom, int count);
  void ScrollDown(int top, int bottom, int count);
  void EraseCells(int row, int from, int to);
  Cell Erased() const;
  Cell& CellAt(int row, int column) { return cells_[static_cast<size_t>(row * options_.columns + column)]; }

  Options options_;
  std::vector<Cell> cells_;
  int row_ = 0, column_ = 0;
  bool wrapPending_ = false;
  int top_ = 0, bottom_ = 0;
  Look look_;
  bool g0LineDrawing_ = false, g1LineDrawing_ = false, shifted_ = false;
  bool cursorVisible_ = true;
  bool insertMode_ = false;  // characters printed push the rest of the row right
  Cell last_;  // the last character printed, for repeats
  std::vector<std::string> faults_;
  int printed_ = 0;
  std::string pendingUtf8_;
};

}  // namespace quire::platform::terminal::testing
