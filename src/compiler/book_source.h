#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "compiler/book_builder.h"
#include "compiler/source_chars.h"

namespace quire::compiler {

// Messages of each kind kept whole; the rest are only counted.
inline constexpr size_t kMessagesKept = 50;

// How much of each counted limit of the image a book asks for, what is
// past the limit included.
struct LimitUse {
  size_t lines = 0, chapters = 0, sections = 0, menuHeadings = 0, infoLines = 0;
};

// A book read from its source text: header fields, chapters, sections and
// the lines as plain text (character bytes, attribute codes, tabs, hidden
// marks and shown tildes, not yet phrase coded).
struct SourceBook {
  BookContents contents;
  std::vector<size_t> sourceLines;  // for each book line, the source line it comes from
  // "file:line:column: message": every limit passed, then the first
  // kMessagesKept other mistakes.
  std::vector<std::string> errors;
  std::vector<std::string> warnings;
  size_t errorCount = 0, warningCount = 0;  // all of them
  std::string codePageReason;  // why the book has its code page, for --check
  LimitUse asked;
  bool ok() const { return errorCount == 0; }

  void AddError(std::string message);
  // A limit of the image the book passes, shown before any other mistake.
  void AddLimitError(std::string message);
  size_t limitErrorCount = 0;
  void AddWarning(std::string message);
};

// Takes each book line past the line limit, as plain text, with the book
// read so far, whose kept lines are all read by then. Such a line is not
// kept: this is how a book too long is still measured whole.
using LinePastLimit = std::function<void(const SourceBook& read, const std::string& line, size_t sourceLine)>;

// The formats a book source may be written in.
enum class SourceFormat { Plain, Markdown };

// The format a file name says: Markdown for ".md" and ".markdown".
SourceFormat FormatOfName(std::string_view fileName);

// Reads a book source: UTF-8 text, one directive per line starting with
// "@", paragraphs separated by blank lines and wrapped, blocks kept as
// written between "@pre" and "@end", lines kept between "@lines" and
// "@end", and the emphasis marks; or CommonMark with directives on lines of
// their own. The formats are described for authors by BookSourceFormat().
// `chapterLevel` is the heading level of a Markdown book's chapters (0:
// chosen from its headings or its @chapters line).
SourceBook ParseBookSource(std::string_view text, const std::string& fileName,
                           SourceFormat format = SourceFormat::Plain, StandIns standIns = StandIns::Take,
                           unsigned chapterLevel = 0, const LinePastLimit& pastLimit = {});

// The description of the source formats shown to authors.
std::string_view BookSourceFormat();

}  // namespace quire::compiler
