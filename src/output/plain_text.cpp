/*
 * Converts the book line by line to UTF-8 in one reused string, which goes to the caller's write
 * function whenever it is large enough.
 */
#include "output/plain_text.h"

#include "book/image_layout.h"
#include "book/line_decoder.h"
#include "codepage/code_page.h"
#include "codepage/utf8.h"
#include "output/output_line.h"

namespace quire::output {

namespace {

namespace layout = book::layout;

constexpr size_t kPieceSize = 64 * 1024;

// One line, without its line end, appended to out in UTF-8 through the
// book's code page.
void AppendPlainLine(OutputLine& line, uint16_t n, const codepage::CodePage& codePage, std::string& out) {
  for (char ch : line.Prepare(n)) {
    const auto c = static_cast<uint8_t>(ch);
    if (layout::IsAttributeCode(c)) continue;
    codepage::AppendUtf8(codePage.ToUnicode(c), out);
  }
}

}  // namespace

bool WriteBookText(const book::Book& book, const std::function<bool(std::string_view)>& write) {
  OutputLine line(book);
  std::string piece;
  // A whole line is added before the size test, so there is room for one more, at four UTF-8 bytes
  // a character at most.
  piece.reserve(kPieceSize + 4 * book::kPlainLineMax);
  const uint16_t count = book.Header.LineCount();
  // Wider than count, since a 16-bit n would wrap from 65535 to 0 and never end the loop.
  for (unsigned n = 1; n <= count; ++n) {
    AppendPlainLine(line, static_cast<uint16_t>(n), book.CodePage, piece);
    piece += '\n';
    if (piece.size() >= kPieceSize || n == count) {
      if (!write(piece)) return false;
      piece.clear();
    }
  }
  return true;
}

}  // namespace quire::output
