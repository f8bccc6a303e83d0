#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace quire::bind {

// The largest blocks handed to the Markdown library, which needs over a
// hundred bytes of memory for each byte of a table, and as much for each
// byte of a paragraph of brackets, links or short lines. No book line
// shows either usefully: a line holds at most 255 characters.
inline constexpr size_t kLargestTable = 256 * 1024;
inline constexpr size_t kLargestParagraph = 64 * 1024;

// A sentence that refuses the first block of a Markdown source larger than
// the library takes, or the first block past as many as a book has lines,
// each of which makes a book line at least ("name:line:1: ..."), or ""
// when there is none: the library keeps every block of a source at once,
// some hundred bytes each. A table
// is a row holding "|" over a row of dashes and pipes, to the next blank
// line; a paragraph runs to a blank line or a line that begins a list item,
// a quote, a heading or a fence. Fenced code, indented code and HTML blocks
// are neither.
std::string RefuseLargeBlock(std::string_view source, const std::string& name);

}  // namespace quire::bind
