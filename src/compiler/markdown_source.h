#pragma once
#include <string_view>

#include "compiler/source_reader.h"

namespace quire::compiler {

// Reads a book written in CommonMark, with the tables, strikethrough and
// bare links of the GitHub dialect, into the reader: headings give the
// title and the chapters, blocks become wrapped paragraphs, indented lists
// and quotes, and lines kept as written; directives stand on lines of their
// own. Parsing is the CommonMark library's. The reader's chapter level,
// when chosen, names the headings that make chapters.
void ReadMarkdown(std::string_view text, SourceReader& reader);

}  // namespace quire::compiler
