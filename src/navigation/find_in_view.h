#pragma once
#include <cstddef>
#include <cstdint>

#include "book/book.h"
#include "book/line_layout.h"

namespace quire::navigation {

// The HorizontalOffset at which the page shows the find of length
// characters at the 1-based plain position of line n: look's own offset when it shows the
// whole find already; else the first Tab stop (a multiple of eight) that
// does, else the first offset that does, else the first that shows the most
// of it. A search text holds no hidden mark, so every character of a find
// has a column where it is shown.
uint8_t OffsetShowingFind(const book::Book& book, const book::LineLook& look, uint16_t n, size_t position,
                          size_t length);

}  // namespace quire::navigation
