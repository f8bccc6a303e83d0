// Any bytes as a book source: binding never fails other than with
// messages, and a book it makes is sound and decodes line by line to the
// plain text the source gives.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "book/book.h"
#include "book/book_compiler.h"
#include "book/book_source.h"
#include "book/image_check.h"
#include "book/line_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace quire::book;
  const std::string_view source(reinterpret_cast<const char*>(data), size);
  CompiledBook compiled = CompileBook(source, "fuzz.txt");
  if (!compiled.ok()) return 0;
  if (!CheckImage(compiled.image, compiled.phrases.Bytes()).empty()) std::abort();

  const SourceBook parsed = ParseBookSource(source, "fuzz.txt");
  Book book(std::span<const uint8_t, layout::kImageSize>(compiled.image.data(), layout::kImageSize),
            compiled.phrases);
  if (book.Header.LineCount() != parsed.contents.lines.size()) std::abort();
  std::string plain;
  for (uint16_t n = 1; n <= book.Header.LineCount(); ++n) {
    DecodeLine(book, n, plain, true);
    std::string expected;
    for (char c : parsed.contents.lines[n - 1]) expected += c == '\t' ? std::string(8, ' ') : std::string(1, c);
    if (plain != expected) std::abort();
  }
  return 0;
}
