/*
 * Works out the text and line counts that frame a printed page, without any state.
 */
#include "output/page_layout.h"

namespace quire::output {

std::string PageNumberLine(uint16_t pageNumber) {
  constexpr size_t kNumberWidth = 73;  // wider than any 16-bit number
  std::string digits = std::to_string(pageNumber);
  return std::string(kNumberWidth - digits.size(), ' ') + digits + ".";
}

std::string PageBreak(bool laser) {
  std::string lineEnds;
  for (int i = 0; i < kFooterLines; ++i) lineEnds += "\r\n";
  return laser ? lineEnds : std::string("\f");
}

// For 66 lines with 20 used this gives 40, the header taking the other six.
int ClosingLineEnds(int16_t pageLength, uint16_t linesOnPage) { return pageLength - kFooterLines - linesOnPage; }

}  // namespace quire::output
