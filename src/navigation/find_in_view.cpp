/*
 * Looks for a horizontal offset that shows a find by laying the line out afresh at each offset
 * tried and counting the found characters that get a column.
 */
#include "navigation/find_in_view.h"

#include "navigation/drawn_columns.h"
#include "reader/reader.h"

namespace quire::navigation {

namespace {

// The largest offset Right and Tab reach, and Tab's step.
constexpr int kLargestOffset = reader::Reader::kShiftLimit + reader::Reader::kTabWidth;
constexpr int kTabStop = reader::Reader::kTabWidth;

}  // namespace

uint8_t OffsetShowingFind(const book::Book& book, const book::LineLook& look, uint16_t n, size_t position,
                          size_t length) {
  const size_t wanted = length;
  auto shown = [&](int offset) {
    book::LineLook at = look;
    at.HorizontalOffset = static_cast<uint8_t>(offset);
    const PlainColumns columns = DrawnColumns(book, at, n);
    size_t count = 0;
    // position is 1-based and must be at least 1: position 5 with length 3 reads entries 4 to 6.
    for (size_t i = position - 1; i < position - 1 + length && i < columns.size(); ++i) {
      if (columns[i] != 0) ++count;
    }
    return count;
  };
  if (shown(look.HorizontalOffset) >= wanted) return look.HorizontalOffset;
  for (int offset = 0; offset <= kLargestOffset; offset += kTabStop) {
    if (shown(offset) >= wanted) return static_cast<uint8_t>(offset);
  }
  int best = look.HorizontalOffset;
  size_t bestShown = shown(best);
  for (int offset = 0; offset <= kLargestOffset; ++offset) {
    const size_t count = shown(offset);
    if (count >= wanted) return static_cast<uint8_t>(offset);
    // Only a strictly higher count replaces the best, so on a tie the current offset stays, and
    // after it the smallest offset tried.
    if (count > bestShown) {
      best = offset;
      bestShown = count;
    }
  }
  return static_cast<uint8_t>(best);
}

}  // namespace quire::navigation
