// Any phrase table and any line: the coded line is never longer than the
// line and its mark, holds no CR, and decodes to the line again.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "book/book.h"
#include "book/line_decoder.h"
#include "compiler/book_builder.h"
#include "compiler/phrase_coder.h"

// Input: the 768 bytes of a phrase table, then the line.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace quire::book;
  using namespace quire::compiler;
  if (size < layout::kPhraseTableSize) return 0;
  const PhraseTable table(std::span<const uint8_t, layout::kPhraseTableSize>(data, layout::kPhraseTableSize));
  std::string line(reinterpret_cast<const char*>(data + layout::kPhraseTableSize), size - layout::kPhraseTableSize);
  std::erase(line, static_cast<char>(layout::kCarriageReturn));
  std::string expanded;
  for (char c : line) expanded += c == '\t' ? std::string(8, ' ') : std::string(1, c);
  if (expanded.size() > 255) return 0;

  const std::string stored = PhraseCoder(table).Code(line);
  if (stored.size() > line.size() + 1 || stored.find(static_cast<char>(layout::kCarriageReturn)) != std::string::npos)
    std::abort();
  BookContents contents;
  contents.lines = {stored};
  BuildResult built = BuildImage(contents);
  Book book(std::span<const uint8_t, layout::kImageSize>(built.image.data(), layout::kImageSize), table);
  std::string plain;
  DecodeLine(book, 1, plain, true);
  if (plain != expanded) std::abort();
  return 0;
}
