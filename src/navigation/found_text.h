#pragma once
#include <cstddef>
#include <cstdint>

#include "reader/reader.h"

namespace quire::navigation {

// Shows a find as the text search shows it: the page moved so that the
// found line stands on row 12 (higher up near the start of the book), the
// length found characters from position (1-based, in the line's plain
// text) marked in FoundAttr where the page shows them, and fresh status
// bars.
void ShowFoundText(reader::Reader& reader, uint16_t line, size_t position, size_t length);

}  // namespace quire::navigation
