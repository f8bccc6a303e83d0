#pragma once
#include <cstddef>
#include <string>
#include <string_view>

#include "codepage/code_page.h"

namespace quire::compiler {

// The code page a manuscript is written in, and why, for --check.
struct CodePageChoice {
  const codepage::CodePage* page;
  std::string reason;
  // When no code page holds the whole text but others hold what this one
  // lacks: the sentence that says so, and where the first such character
  // stands.
  std::string needsTwo;
  size_t line = 0, column = 0;
};

// The code page "@codepage N" names when it names one of ours; else the
// one under which the fewest lines of the text hold a character it lacks,
// the first in the order of preference (437, 850, 852, 866, 855, 737, 857,
// 865, 860, 861, 863) among equals; so a page that holds every character
// is taken when there is one, and one foreign name does not outweigh the
// letters of the text. Comments and lines that are not valid UTF-8 do not
// count.
CodePageChoice ChooseCodePage(std::string_view source);

}  // namespace quire::compiler
