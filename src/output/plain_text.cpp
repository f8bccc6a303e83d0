#include "output/plain_text.h"

#include "book/image_layout.h"
#include "book/line_decoder.h"
#include "codepage/cp437.h"

namespace quire::output {

namespace {

namespace layout = book::layout;

constexpr size_t kPieceSize = 64 * 1024;

void AppendUtf8(char32_t c, std::string& out) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    // Code page 437 has nothing beyond the basic plane.
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

}  // namespace

void AppendPlainLine(book::Book& book, uint16_t n, std::string& decoded, std::string& out) {
  book::DecodeLine(book, n, decoded, true);
  decoded.insert(0, book.Header.LeftMargin(), ' ');
  if (decoded.size() > book::kPlainLineMax) decoded.resize(book::kPlainLineMax);
  for (char ch : decoded) {
    const auto c = static_cast<uint8_t>(ch);
    if (c == layout::kHiddenMark || layout::IsAttributeCode(c)) continue;
    AppendUtf8(codepage::Cp437ToUnicode(c), out);
  }
}

bool WriteBookText(book::Book& book, const std::function<bool(std::string_view)>& write) {
  std::string decoded, piece;
  decoded.reserve(book::kPlainLineMax);
  piece.reserve(kPieceSize + 4 * book::kPlainLineMax);
  const uint16_t count = book.Header.LineCount();
  for (unsigned n = 1; n <= count; ++n) {
    AppendPlainLine(book, static_cast<uint16_t>(n), decoded, piece);
    piece += '\n';
    if (piece.size() >= kPieceSize || n == count) {
      if (!write(piece)) return false;
      piece.clear();
    }
  }
  return true;
}

}  // namespace quire::output
