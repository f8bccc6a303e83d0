#pragma once
#include "navigation/prompts.h"
#include "reader/reader.h"

namespace quire::navigation {

// Asks on the bottom row which lines sending and printing use: S or Enter
// the section that holds TopLine (the whole book when there are no
// sections), W the whole book, C the lines of the page. Sets RangeFirst and
// RangeLast and PromptCancelled 0, or PromptCancelled 27 on Esc with the
// range left as it was.
void AskLineRange(reader::Reader& r, Prompts& prompts);

}  // namespace quire::navigation
