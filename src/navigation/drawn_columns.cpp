#include "navigation/drawn_columns.h"

#include "book/line_layout.h"

namespace quire::navigation {

namespace {

// Gives each plain character of the line (the units' plain text in order,
// as DecodeLine gives it without attribute codes) the column it is painted
// at, or 0.
class ColumnRecorder {
 public:
  explicit ColumnRecorder(PlainColumns& columns) : columns_(columns) {}

  void Start(int) {}
  void Unit(std::string_view plain, int column, uint8_t) {
    for (size_t i = 0; i < plain.size() && next_ < columns_.size(); ++i) {
      columns_[next_++] = column == 0 ? 0 : static_cast<uint8_t>(column + static_cast<int>(i));
    }
  }
  void End(int, uint8_t) {}

 private:
  PlainColumns& columns_;
  size_t next_ = 0;
};

}  // namespace

PlainColumns DrawnColumns(const book::Book& book, const book::LineLook& look, uint16_t n) {
  PlainColumns columns{};
  ColumnRecorder recorder(columns);
  book::LayOutLine(book, look, n, recorder);
  return columns;
}

}  // namespace quire::navigation
