/*
 * Judges a source by cheap whole-file tests first, then by decoding it line by line and counting
 * the lines that fail. An empty source has no failing line and passes. The sentences returned lack
 * a subject, which the file's name supplies.
 */
#include "bind/source_kind.h"

#include <cstdint>
#include <vector>

#include "compiler/source_chars.h"

namespace quire::bind {

std::string SourceKindProblem(std::string_view bytes) {
  // The literal is split because \x7F would otherwise take the E as a further hex digit.
  if (bytes.substr(0, 4) == "\x7F" "ELF") return "is a program, not text: give the manuscript of a book";
  if (bytes.find('\0') != std::string_view::npos)
    return "is not text (it holds NUL bytes, as binary files do): give the manuscript of a book in UTF-8";
  // Lines that are not UTF-8, and whether their bytes beyond ASCII are all
  // ISO-8859-1's printable ones.
  size_t bad = 0, latin = 0, lines = 0;
  std::vector<compiler::SourceChar> chars;
  for (size_t at = 0; at < bytes.size();) {
    size_t end = bytes.find('\n', at);
    if (end == std::string_view::npos) end = bytes.size();
    const std::string_view line = bytes.substr(at, end - at);
    at = end + 1;
    ++lines;
    chars.clear();
    if (compiler::DecodeUtf8(line, chars) == 0) continue;
    ++bad;
    bool printable = true;
    for (char c : line) printable = printable && (static_cast<uint8_t>(c) < 0x80 || static_cast<uint8_t>(c) >= 0xA0);
    latin += printable ? 1 : 0;
  }
  if (bad == 0) return {};
  if (latin == bad)
    return "is not UTF-8 but looks like ISO-8859-1 (Latin-1) text: convert it first, as with "
           "iconv -f ISO-8859-1 -t UTF-8";
  // A few bad lines are let through: 3 of 6 pass, 4 of 6 do not.
  if (bad * 2 > lines) return "is not UTF-8 text: most of its lines are not valid UTF-8";
  return {};
}

}  // namespace quire::bind
