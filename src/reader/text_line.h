#pragma once
#include <cstdint>

#include "book/book.h"
#include "book/line_layout.h"
#include "screen/text_screen.h"

namespace quire::reader {

// Paints columns 1..80 of a screen row with line n as seen through the
// sideways scroll; a line above LineCount gives a blank row.
void DrawTextLine(const book::Book& book, screen::TextScreen& screen, const book::LineLook& look, uint16_t n, uint8_t row);

}  // namespace quire::reader
