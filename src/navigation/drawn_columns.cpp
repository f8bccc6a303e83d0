#include "navigation/drawn_columns.h"

#include <algorithm>

namespace quire::navigation {

namespace {

using namespace book::layout;

// Walks the stored line as both DecodeLine and DrawTextLine do: every unit
// (character, tab, phrase) adds its plain characters, and each of them gets
// the column the unit is painted at, or 0.
class ColumnWalk {
 public:
  explicit ColumnWalk(PlainColumns& columns) : columns_(columns) {}

  bool Full() const { return next_ >= columns_.size(); }
  // count plain characters drawn from column (0: not drawn).
  void Add(size_t count, int column) {
    for (size_t i = 0; i < count && !Full(); ++i) {
      columns_[next_++] = column == 0 ? 0 : static_cast<uint8_t>(column + static_cast<int>(i));
    }
  }

 private:
  PlainColumns& columns_;
  size_t next_ = 0;
};

}  // namespace

PlainColumns DrawnColumns(book::Book& book, const book::LineLook& look, uint16_t n) {
  PlainColumns columns{};
  if (n > book.Header.LineCount()) return columns;

  book.SelectTextBlock(n);
  auto block = book.CurrentBlockBytes();
  const uint8_t* p = block.data() + std::min<size_t>(book.Header.LineOffset(n), block.size());
  const uint8_t* end = std::find(p, block.data() + block.size(), kCarriageReturn);
  bool expand = book.Header.PhraseFlag() != 0;
  if (expand && p < end && *p == kNoExpandMark) {
    ++p;
    expand = false;
  }
  auto isPhrase = [&](uint8_t c) { return expand && c >= kFirstPhraseCode && c <= kLastPhraseCode; };

  ColumnWalk walk(columns);
  int col = look.LeftMargin + 1;
  if (look.HorizontalOffset > 0) {
    // Every unit that would begin at screen column 1 or further left is not shown.
    int w = look.LeftMargin;
    for (; p != end && w <= look.HorizontalOffset && !walk.Full(); ++p) {
      const uint8_t c = *p;
      if (c == kTab) {
        walk.Add(8, 0);
        w += 8;
      } else if (isPhrase(c)) {
        const size_t length = book.Phrases.Phrase(c).size();
        walk.Add(length, 0);
        w += static_cast<int>(length);
      } else if (!IsAttributeCode(c)) {
        walk.Add(1, 0);
        if (c != kHiddenMark) w += 1;
      }
    }
    col = w - look.HorizontalOffset + 1;
  }

  for (; p != end && !walk.Full(); ++p) {
    const uint8_t c = *p;
    if (IsAttributeCode(c)) continue;
    if (c == kTab) {
      const bool fits = col < 73;
      walk.Add(8, fits ? col : 0);
      if (fits) col += 8;
    } else if (isPhrase(c)) {
      const int length = static_cast<int>(book.Phrases.Phrase(c).size());
      const bool fits = col + length - 1 <= 80;
      walk.Add(static_cast<size_t>(length), fits ? col : 0);
      if (fits) col += length;
    } else if (c == kHiddenMark) {
      walk.Add(1, 0);
    } else {
      walk.Add(1, col <= 80 ? col : 0);
      if (col <= 80) col += 1;
    }
  }
  return columns;
}

}  // namespace quire::navigation
