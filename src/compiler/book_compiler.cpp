#include "compiler/book_compiler.h"

#include <algorithm>

#include "compiler/book_builder.h"
#include "compiler/phrase_chooser.h"
#include "compiler/phrase_coder.h"
#include "compiler/source_chars.h"

namespace quire::compiler {

CompiledBook CompileBook(std::string_view source, const std::string& fileName, SourceFormat format,
                         StandIns standIns, unsigned chapterLevel) {
  CompiledBook compiled;
  SourceBook book = ParseBookSource(source, fileName, format, standIns, chapterLevel);
  // The lines are coded even when the source has mistakes, so that one run
  // tells of every limit the book passes.
  if (!book.contents.lines.empty()) {
    compiled.phrases = MakePhraseTable(ChoosePhrases(book.contents.lines));
    PhraseCoder coder(compiled.phrases);
    size_t lostTildes = 0, firstLost = 0;
    for (size_t n = 0; n < book.contents.lines.size(); ++n) {
      std::string& line = book.contents.lines[n];
      compiled.plainBytes += line.size() + 1;
      const bool tilde = line.find(static_cast<char>(kShownTilde)) != std::string::npos;
      line = coder.Code(line);
      compiled.codedBytes += line.size() + 1;
      if (tilde && !line.empty() && static_cast<uint8_t>(line[0]) == book::layout::kNoExpandMark && lostTildes++ == 0)
        firstLost = book.sourceLines[n];
    }
    if (lostTildes > 0)
      book.AddWarning(fileName + ":" + std::to_string(firstLost) + ":1: warning: " +
                      (lostTildes == 1 ? std::string("1 line holds") : std::to_string(lostTildes) + " lines hold") +
                      " a tilde and more line-drawing characters than the phrases can give: " +
                      (lostTildes == 1 ? "its tildes do not show" : "their tildes do not show (this is the first)"));
    const BlockFit fit = FitBlocks(book.contents.lines);
    if (fit.lines < book.contents.lines.size())
      book.AddError(fileName + ":" + std::to_string(book.sourceLines[fit.lines]) +
                    ":1: the coded text does not fit the five text blocks of " +
                    std::to_string(book::layout::kBlockSize) + " bytes: " + std::to_string(fit.bytesOver) +
                    " bytes too many; the book fits up to the line before this one");
  }
  if (book.ok()) {
    BuildResult built = BuildImage(book.contents);
    if (built.ok()) {
      compiled.image = std::move(built.image);
    } else {
      book.AddError(fileName + ": " + built.error);
    }
  }
  compiled.errors = std::move(book.errors);
  compiled.warnings = std::move(book.warnings);
  compiled.codePage = book.contents.codePage;
  compiled.codePageReason = std::move(book.codePageReason);
  compiled.errorCount = book.errorCount;
  compiled.warningCount = book.warningCount;
  return compiled;
}

}  // namespace quire::compiler
