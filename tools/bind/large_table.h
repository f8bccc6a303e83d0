#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace quire::bind {

// The largest Markdown table handed to the Markdown library, which needs
// over a hundred bytes of memory for each byte of a table.
inline constexpr size_t kLargestTable = 256 * 1024;

// A sentence that refuses the first table of a Markdown source larger than
// kLargestTable ("name:line:1: ..."), or "" when there is none. A table is
// a row holding "|" over a row of dashes and pipes, to the next blank line,
// outside fenced code.
std::string RefuseLargeTable(std::string_view source, const std::string& name);

}  // namespace quire::bind
