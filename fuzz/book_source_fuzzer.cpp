// quire-bind's book source, from any text read as the plain format and as
// Markdown: a list of errors that each name the file, or a book that passes
// every check a bound book must pass, holds exactly the header fields and
// lines the source gave, and that the reader shows whole.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "book/book.h"
#include "book/image_check.h"
#include "book/line_decoder.h"
#include "compiler/book_compiler.h"
#include "compiler/book_source.h"
#include "compiler/phrase_coder.h"
#include "show_book.h"

namespace {

using namespace quire;

const std::string kFileName = "fuzz.txt";

void Require(bool condition) {
  if (!condition) std::abort();
}

bool NamesTheFile(const std::string& message) { return message.rfind(kFileName + ":", 0) == 0; }

void CheckBook(const compiler::SourceBook& source, const compiler::CompiledBook& compiled) {
  Require(compiled.image.size() == book::layout::kImageSize);
  Require(book::CheckImage(compiled.image, compiled.phrases.Bytes()).empty());

  const compiler::BookContents& c = source.contents;
  book::Book b(std::span<const uint8_t, book::layout::kImageSize>(compiled.image.data(), book::layout::kImageSize),
               compiled.phrases);
  const book::BookHeader& h = b.Header;
  Require(h.Title() == c.title && h.LeftMargin() == c.leftMargin && h.ColourScheme() == c.colourScheme);
  Require(h.MenuColours() == c.menuColours && h.OutputMode() == c.outputMode);
  Require(h.MenuHeadingCount() == c.menuHeadings.size() && h.ChapterCount() == c.chapterNames.size());
  Require(h.SectionCount() == c.sectionStarts.size() && h.InfoLineCount() == c.infoLines.size());
  for (size_t k = 0; k < c.menuHeadings.size(); ++k) Require(h.MenuHeading(static_cast<int>(k + 1)) == c.menuHeadings[k]);
  for (size_t i = 0; i < c.chapterNames.size(); ++i) Require(h.ChapterName(static_cast<int>(i + 1)) == c.chapterNames[i]);
  for (size_t i = 0; i < c.sectionStarts.size(); ++i) Require(h.SectionStart(static_cast<int>(i + 1)) == c.sectionStarts[i]);
  for (size_t k = 0; k < c.infoLines.size(); ++k) Require(h.InfoLine(static_cast<int>(k + 1)) == c.infoLines[k]);

  Require(h.LineCount() == c.lines.size());
  std::string decoded;
  for (size_t n = 1; n <= c.lines.size(); ++n) {
    book::DecodeLine(b, static_cast<uint16_t>(n), decoded, true);
    Require(decoded == compiler::DecodedText(c.lines[n - 1]));
    Require(decoded.size() + c.leftMargin <= book::kPlainLineMax);
  }
}

// One format's reading of the input.
void CheckFormat(std::string_view text, compiler::SourceFormat format, uint8_t seed) {
  const compiler::SourceBook source = compiler::ParseBookSource(text, kFileName, format);
  for (const std::string& message : source.errors) Require(NamesTheFile(message));
  for (const std::string& message : source.warnings) Require(NamesTheFile(message));

  const compiler::CompiledBook compiled = compiler::CompileBook(text, kFileName, format);
  for (const std::string& message : compiled.errors) Require(NamesTheFile(message));
  if (!source.ok()) {
    // The coded text may overflow as well: that comes after the source's own.
    Require(!compiled.ok() && std::equal(source.errors.begin(), source.errors.end(), compiled.errors.begin()));
    return;
  }
  if (!compiled.ok()) {
    // Only the layout can refuse what the parser took: the text is too big
    // for the five blocks.
    Require(compiled.errors.size() == 1);
    return;
  }
  CheckBook(source, compiled);
  fuzz::ShowWholeBook(compiled.image, compiled.phrases.Bytes(), seed);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  CheckFormat(text, compiler::SourceFormat::Plain, static_cast<uint8_t>(size));
  CheckFormat(text, compiler::SourceFormat::Markdown, static_cast<uint8_t>(size));
  return 0;
}
