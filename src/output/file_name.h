#pragma once
#include <string>
#include <string_view>

#include "codepage/code_page.h"

namespace quire::output {

// The path of the file a name typed in T's field stands for: the field
// holds the book's code page, the file system UTF-8, so each character
// becomes its UTF-8 form; and a leading "~/" (or "~" alone) stands for the
// home folder, as in a shell, when HOME names one.
std::string FileNamePath(std::string_view typed, const codepage::CodePage& codePage, const char* home);

}  // namespace quire::output
