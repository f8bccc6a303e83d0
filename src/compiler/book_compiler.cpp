/*
 * Compiles a manuscript into a book image with its phrase table, messages and sizes. The source is
 * parsed, phrases are chosen from the plain lines, and each line is replaced by its coded form
 * before the image is built. One BlockFitter measures the coded text, and it must see every line
 * once and in book order. Errors gather in the parsed book and are moved to the result at the end.
 */
#include "compiler/book_compiler.h"

#include <algorithm>
#include <optional>

#include "compiler/book_builder.h"
#include "compiler/phrase_chooser.h"
#include "compiler/phrase_coder.h"
#include "compiler/source_chars.h"

namespace quire::compiler {

CompiledBook CompileBook(std::string_view source, const std::string& fileName, SourceFormat format,
                         StandIns standIns, unsigned chapterLevel) {
  CompiledBook compiled;
  // The coded text is measured whole, lines past the line limit too: these
  // are coded with the phrases of the lines kept as they come, and dropped.
  BlockFitter fitter;
  // 0 means that every line has fitted so far.
  size_t firstLeftOut = 0;  // the source line of the first line the text blocks do not hold
  const auto fit = [&](size_t bytes, size_t sourceLine) {
    if (!fitter.Add(bytes) && firstLeftOut == 0) firstLeftOut = sourceLine;
  };
  std::optional<PhraseCoder> pastCoder;
  const LinePastLimit pastLimit = [&](const SourceBook& read, const std::string& line, size_t sourceLine) {
    if (!pastCoder) {
      compiled.phrases = MakePhraseTable(ChoosePhrases(read.contents.lines));
      pastCoder.emplace(compiled.phrases);
      // The kept lines come before the one that passed the limit, so they are measured first, on
      // the first call only.
      for (size_t n = 0; n < read.contents.lines.size(); ++n)
        fit(pastCoder->Code(read.contents.lines[n]).size(), read.sourceLines[n]);
    }
    fit(pastCoder->Code(line).size(), sourceLine);
  };
  SourceBook book = ParseBookSource(source, fileName, format, standIns, chapterLevel, pastLimit);
  // The lines are coded even when the source has mistakes, so that one run
  // tells of every limit the book passes.
  if (!book.contents.lines.empty()) {
    // With pastCoder set, the table was already made from these same lines.
    if (!pastCoder) compiled.phrases = MakePhraseTable(ChoosePhrases(book.contents.lines));
    PhraseCoder coder(compiled.phrases);
    size_t lostTildes = 0, firstLost = 0;
    for (size_t n = 0; n < book.contents.lines.size(); ++n) {
      std::string& line = book.contents.lines[n];
      compiled.plainBytes += line.size() + 1;
      // Looked for before coding, because the next step overwrites the plain line.
      const bool tilde = line.find(static_cast<char>(kShownTilde)) != std::string::npos;
      line = coder.Code(line);
      compiled.codedBytes += line.size() + 1;
      // If pastCoder exists, the kept lines have been measured already and would count twice.
      if (!pastCoder) fit(line.size(), book.sourceLines[n]);
      // The count goes up only when the tests before it hold, so firstLost is set once, at the
      // first such line.
      if (tilde && !line.empty() && static_cast<uint8_t>(line[0]) == book::layout::kNoExpandMark && lostTildes++ == 0)
        firstLost = book.sourceLines[n];
    }
    if (lostTildes > 0)
      book.AddWarning(fileName + ":" + std::to_string(firstLost) + ":1: warning: " +
                      (lostTildes == 1 ? std::string("1 line holds") : std::to_string(lostTildes) + " lines hold") +
                      " a tilde and more line-drawing characters than the phrases can give: " +
                      (lostTildes == 1 ? "its tildes do not show" : "their tildes do not show (this is the first)"));
    if (firstLeftOut != 0)
      book.AddLimitError(fileName + ":" + std::to_string(firstLeftOut) +
                    ":1: the coded text does not fit the five text blocks of " +
                    std::to_string(book::layout::kBlockSize) + " bytes: " + std::to_string(fitter.Fit().bytesOver) +
                    " bytes too many; the book fits up to the line before this one");
  }
  // A book with errors gets no image, but its messages and sizes are still returned.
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
  compiled.limitErrorCount = book.limitErrorCount;
  compiled.asked = book.asked;
  // This includes the lines past the line limit, while codedBytes counts only those kept.
  compiled.wholeCodedBytes = fitter.Bytes();
  compiled.codedBytesOver = fitter.Fit().bytesOver;
  compiled.warningCount = book.warningCount;
  return compiled;
}

}  // namespace quire::compiler
