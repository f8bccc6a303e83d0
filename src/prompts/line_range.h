#pragma once
#include <cstdint>
#include <optional>

#include "prompts/prompts.h"
#include "reader/reader.h"

namespace quire::prompts {

// The lines one run of sending or printing takes, first to last.
struct LineRange {
  uint16_t RangeFirst = 1, RangeLast = 1;
};

// Asks on the bottom row which lines sending and printing use: S or Enter
// the section that holds TopLine (the whole book when there are no
// sections), W the whole book, C the lines of the page. Nothing when the
// user pressed Esc.
std::optional<LineRange> AskLineRange(reader::Reader& r, Prompts& prompts);

}  // namespace quire::prompts
