// Any phrases and any line: the coded line is never longer than the
// line and its mark, holds no CR, and decodes to what the line stands for
// (DecodedText: a tab as eight blanks, a shown tilde as a tilde).
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "book/book.h"
#include "book/line_decoder.h"
#include "compiler/book_builder.h"
#include "compiler/phrase_coder.h"

// Input: the 768 bytes of a phrase table, then the line.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace quire::book;
  using namespace quire::compiler;
  if (size < layout::kPhraseTableSize) return 0;
  // The coder is given tables as MakePhraseTable makes them: the input's
  // phrases go through it.
  const PhraseTable input(std::span<const uint8_t, layout::kPhraseTableSize>(data, layout::kPhraseTableSize));
  std::vector<std::string> phrases;
  for (unsigned code = layout::kFirstPhraseCode; code <= layout::kLastPhraseCode; ++code) {
    const std::string_view phrase = input.Phrase(static_cast<uint8_t>(code));
    phrases.emplace_back(phrase.empty() ? " " : phrase);
  }
  const PhraseTable table = MakePhraseTable(phrases);
  std::string line(reinterpret_cast<const char*>(data + layout::kPhraseTableSize), size - layout::kPhraseTableSize);
  std::erase(line, static_cast<char>(layout::kCarriageReturn));
  const std::string expanded = DecodedText(line);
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
