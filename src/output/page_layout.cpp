#include "output/page_layout.h"

namespace quire::output {

std::string PageNumberLine(uint16_t pageNumber) {
  constexpr size_t kNumberWidth = 73;
  std::string digits = std::to_string(pageNumber);
  std::string line(kNumberWidth > digits.size() ? kNumberWidth - digits.size() : 0, ' ');
  return line + digits + ".";
}

std::string PageBreak(bool laser) {
  std::string lineEnds;
  for (int i = 0; i < kFooterLines; ++i) lineEnds += "\r\n";
  return laser ? lineEnds : std::string("\f");
}

int ClosingLineEnds(int16_t pageLength, uint16_t linesOnPage) {
  int count = pageLength - kFooterLines - linesOnPage;
  return count > 0 ? count : 0;
}

}  // namespace quire::output
