#pragma once
#include <cstdint>

#include "widebook/wide_book.h"

namespace quire::widebook {

// Lookups over the chapter tree, whose entries stand in line order. A
// section is the stretch from one entry's first line to the line before
// the next entry that starts later: the innermost part, chapter or section
// a line is in.

// The entry (1-based) line n is in: the last that starts at n or before,
// the first for a line above every start; 0 in a book without chapters.
uint32_t ChapterOf(const WideBook& book, uint32_t n);

// First and last line of the section that holds line topLine.
uint32_t SectionStartOf(const WideBook& book, uint32_t topLine);
uint32_t SectionEndOf(const WideBook& book, uint32_t topLine);

}  // namespace quire::widebook
