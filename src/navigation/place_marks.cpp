/*
 * Paints the places of a key over the page, first from Show and again whenever PaintOver is
 * called; the lines are scanned afresh from TopLine each time, so no screen positions are kept.
 */
#include "navigation/place_marks.h"

#include <algorithm>

#include "navigation/search_screen.h"

namespace quire::navigation {

void PlaceMarks::Show(std::string_view key, TextPlace find) {
  scan_.SetKey(reader_.Book, key);
  find_ = find;
  reader_.SetPageOverlay(this);
  PaintOver();
}

void PlaceMarks::PaintOver() {
  const size_t length = scan_.Key().size();
  const uint16_t top = reader_.TopLine();
  const unsigned last = std::min<unsigned>(top + reader_.ScreenRows() - 3u, reader_.LineCount());
  for (unsigned n = top; n <= last; ++n) {
    const auto line = static_cast<uint16_t>(n);
    // FirstAfter takes the last 1-based position and gives the next one, or 0 when the line has no
    // more.
    for (size_t at = scan_.FirstAfter(reader_.Book, line, 0); at != 0; at = scan_.FirstAfter(reader_.Book, line, at)) {
      if (TextPlace{line, at} != find_) PaintPlace(reader_, line, at, length, reader_.MarkAttr());
    }
  }
  // Last, so that an overlapping place never covers part of it.
  if (find_.line >= top && find_.line <= last) PaintPlace(reader_, find_.line, find_.position, length, reader_.FoundAttr());
}

}  // namespace quire::navigation
