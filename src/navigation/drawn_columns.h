#pragma once
#include <array>
#include <cstdint>

#include "book/book.h"
#include "book/line_decoder.h"

namespace quire::navigation {

// For each character of a line's plain text (as DecodeLine gives it without
// attribute codes), the screen column at which DrawTextLine shows it, or 0
// where the page does not show it: hidden marks, whatever is scrolled off to
// the left, and what no longer fits on the right. The highlight of a find
// uses it to land on the characters as drawn.
using PlainColumns = std::array<uint8_t, book::kPlainLineMax>;

PlainColumns DrawnColumns(const book::Book& book, const book::LineLook& look, uint16_t n);

}  // namespace quire::navigation
