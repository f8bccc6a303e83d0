#pragma once
#include <string>
#include <string_view>

#include "codepage/code_page.h"

namespace quire::compiler {

// The code page a manuscript is written in, and why, for --check.
struct CodePageChoice {
  const codepage::CodePage* page;
  std::string reason;
};

// The code page "@codepage N" names when it names one of ours; else 437
// when it takes every character of the text, else the first code page in
// the order of preference (437, 850, 852, 866, 855, 737, 857, 865, 860,
// 861, 863) that takes them all; else, when none does, the one that takes the
// most, so that the errors name only the characters it lacks. Comments
// and lines that are not valid UTF-8 do not count.
CodePageChoice ChooseCodePage(std::string_view source);

}  // namespace quire::compiler
