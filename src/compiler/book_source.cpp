/*
 * Turns the text of a book source into a SourceBook and collects its messages. ParseBookSource
 * picks the code page from the whole text first, because the reader needs it before the first
 * line, then feeds the reader line by line or hands the text to ReadMarkdown. Finish makes the
 * book, so the reason for the code page is added after it.
 */
#include "compiler/book_source.h"

#include "compiler/code_page_choice.h"
#include "compiler/markdown_source.h"
#include "compiler/source_reader.h"

namespace quire::compiler {

void SourceBook::AddError(std::string message) {
  // The difference is the number of ordinary mistakes so far, so limit errors use up none of the
  // places: with 3 limit errors and 49 others, 52 - 3 = 49 is still kept, and the next one is only
  // counted.
  if (errorCount++ - limitErrorCount < kMessagesKept) errors.push_back(std::move(message));
}

void SourceBook::AddLimitError(std::string message) {
  // Goes in behind the earlier limit errors and ahead of the other mistakes, with no cap. Both
  // counts must rise together, or the subtraction in AddError goes wrong.
  errors.insert(errors.begin() + static_cast<ptrdiff_t>(limitErrorCount++), std::move(message));
  ++errorCount;
}

void SourceBook::AddWarning(std::string message) {
  if (warningCount++ < kMessagesKept) warnings.push_back(std::move(message));
}

SourceFormat FormatOfName(std::string_view fileName) {
  // Only these four spellings count, and a name that is nothing but the ending is Plain.
  for (std::string_view ending : {".md", ".markdown", ".MD", ".Markdown"})
    if (fileName.size() > ending.size() && fileName.substr(fileName.size() - ending.size()) == ending)
      return SourceFormat::Markdown;
  return SourceFormat::Plain;
}

SourceBook ParseBookSource(std::string_view text, const std::string& fileName, SourceFormat format,
                           StandIns standIns, unsigned chapterLevel, const LinePastLimit& pastLimit) {
  CodePageChoice choice = ChooseCodePage(text);
  SourceReader reader(fileName, *choice.page, standIns);
  reader.PassLinesPastLimit(pastLimit);
  if (!choice.needsTwo.empty()) reader.Error(choice.line, choice.column, choice.needsTwo);
  if (format == SourceFormat::Markdown) {
    reader.ChooseChapterLevel(chapterLevel);
    ReadMarkdown(text, reader);
    SourceBook book = reader.Finish();
    book.codePageReason = std::move(choice.reason);
    return book;
  }
  size_t number = 1;
  while (!text.empty()) {
    // A line end closes a line, so "a\n" feeds one line and "a\n\nb" three. A CR before the line
    // end stays in the line.
    size_t end = text.find('\n');
    reader.Feed(text.substr(0, end), number++);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  SourceBook book = reader.Finish();
  book.codePageReason = std::move(choice.reason);
  return book;
}

}  // namespace quire::compiler
