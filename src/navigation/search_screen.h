#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "reader/reader.h"

namespace quire::navigation {

// What the searches (F, R, / , ?, N) show: the bar of a scan under way, its
// messages, and a find.

// How long a search's message stands, unless a key comes first.
inline constexpr unsigned kSearchMessageMs = 1500;

// " Searching (    ) " from column 1 of the bottom row; the rest of the
// row keeps the status bar.
void ShowSearching(reader::Reader& reader);
// The share of the scan done (done of total lines), rounded, between the
// parentheses.
void ShowSearchProgress(reader::Reader& reader, uint32_t done, uint32_t total);
// Reads a key that is waiting, if any: true for a plain Esc, which stops a
// scan. Any other key is dropped.
bool SearchStopped(reader::Reader& reader);
// The message centred on the bottom row in yellow on black.
void ShowSearchMessage(reader::Reader& reader, std::string_view message);

// Shows a find: the page moved so that the found line stands on row 12
// (higher up near the start of the book), sideways too when the find lies
// outside the visible columns, the length found characters from
// position (1-based, in the line's plain text) marked in FoundAttr where
// the page shows them, and fresh status bars.
void ShowFoundText(reader::Reader& reader, uint16_t line, size_t position, size_t length);
// Lays attr over the length characters from position of line n where the
// page shows them, keeping the characters as drawn.
void PaintPlace(reader::Reader& reader, uint16_t n, size_t position, size_t length, uint8_t attr);

}  // namespace quire::navigation
