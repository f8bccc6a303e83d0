#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "compiler/book_builder.h"

namespace quire::compiler {

// A book read from its source text: header fields, chapters, sections and
// the lines as plain text (character bytes, attribute codes, tabs and
// hidden marks, not yet phrase coded).
struct SourceBook {
  BookContents contents;
  std::vector<std::string> errors;  // "file:line:column: message"
  std::vector<std::string> warnings;
  bool ok() const { return errors.empty(); }
};

// Reads a book source: UTF-8 text, one directive per line starting with
// "@", paragraphs separated by blank lines and wrapped, preformatted blocks
// between "@pre" and "@end", and the emphasis marks. The format is
// described for authors by BookSourceFormat().
SourceBook ParseBookSource(std::string_view text, const std::string& fileName);

// The description of the source format shown to authors.
std::string_view BookSourceFormat();

}  // namespace quire::compiler
