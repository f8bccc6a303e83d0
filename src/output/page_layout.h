#pragma once
#include <cstdint>
#include <string>

namespace quire::output {

// A printed page: a header of six lines (the page number line and five
// empty ones), the book lines, and six lines of page break at the foot.
inline constexpr int kHeaderLines = 6;
inline constexpr int kFooterLines = 6;

// The page number right-aligned in 73 columns and a point after it.
std::string PageNumberLine(uint16_t pageNumber);

// The book lines one page holds.
constexpr int BookLinesPerPage(int16_t pageLength) { return pageLength - kHeaderLines - kFooterLines; }

// The foot of a page: six line ends on the laser, one form feed on the dot
// matrix.
std::string PageBreak(bool laser);

// The line ends that fill the last page up to its length after
// linesOnPage book lines, in place of the page break.
int ClosingLineEnds(int16_t pageLength, uint16_t linesOnPage);

}  // namespace quire::output
