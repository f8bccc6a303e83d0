#include "reader/text_line.h"

#include <string_view>

namespace quire::reader {

namespace {

constexpr std::string_view kBlanks =
    "                                                                                ";  // 80

std::string_view Blanks(int count) { return kBlanks.substr(0, static_cast<size_t>(count)); }

// Paints what the layout places: every piece with one direct screen write,
// and the whole row every time, so no clearing is needed first.
class RowPainter {
 public:
  RowPainter(screen::TextScreen& screen, const book::LineLook& look, uint8_t row)
      : screen_(screen), look_(look), row_(row) {}

  void Start(int column) {
    if (column == 0) {
      screen_.PutString(1, row_, look_.NormalAttr, kBlanks);
    } else {
      screen_.PutString(1, row_, look_.NormalAttr, Blanks(column - 1));
    }
  }
  void Unit(std::string_view plain, int column, uint8_t attr) {
    if (column > 0) screen_.PutString(static_cast<uint8_t>(column), row_, attr, plain);
  }
  void End(int column, uint8_t attr) {
    if (column <= screen::kScreenColumns) screen_.PutString(static_cast<uint8_t>(column), row_, attr, Blanks(screen::kScreenColumns + 1 - column));
  }

 private:
  screen::TextScreen& screen_;
  const book::LineLook& look_;
  uint8_t row_;
};

}  // namespace

void DrawTextLine(const book::Book& book, screen::TextScreen& screen, const book::LineLook& look, uint16_t n, uint8_t row) {
  RowPainter painter(screen, look, row);
  LayOutLine(book, look, n, painter);
}

}  // namespace quire::reader
