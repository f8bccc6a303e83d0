/*
 * Turns code points into UTF-8 bytes and back, keeping no state between calls. Encoding picks one
 * to four bytes by the size of the code point, and both string forms rest on the one that fills a
 * byte array. Decoding takes the length from the lead byte, then checks each byte that follows and
 * the finished value.
 */
#include "codepage/utf8.h"

namespace quire::codepage {
namespace {

constexpr char Continuation(char32_t bits) { return static_cast<char>(0x80 | (bits & 0x3F)); }

}  // namespace

size_t EncodeUtf8(char32_t c, Utf8Bytes& bytes) {
  if (c < 0x80) {
    bytes[0] = static_cast<char>(c);
    return 1;
  }
  if (c < 0x800) {
    bytes[0] = static_cast<char>(0xC0 | (c >> 6));
    bytes[1] = Continuation(c);
    return 2;
  }
  if (c < 0x10000) {
    bytes[0] = static_cast<char>(0xE0 | (c >> 12));
    bytes[1] = Continuation(c >> 6);
    bytes[2] = Continuation(c);
    return 3;
  }
  bytes[0] = static_cast<char>(0xF0 | (c >> 18));
  bytes[1] = Continuation(c >> 12);
  bytes[2] = Continuation(c >> 6);
  bytes[3] = Continuation(c);
  return 4;
}

void AppendUtf8(char32_t c, std::string& out) {
  Utf8Bytes bytes{};
  out.append(bytes.data(), EncodeUtf8(c, bytes));
}

std::string EncodeUtf8(char32_t c) {
  std::string s;
  AppendUtf8(c, s);
  return s;
}

// C0 and C1 could only begin overlong forms, F5 and above code points
// beyond Unicode.
size_t Utf8Length(uint8_t lead) {
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead < 0xE0) return 2;
  if (lead >= 0xE0 && lead < 0xF0) return 3;
  if (lead >= 0xF0 && lead < 0xF5) return 4;
  return 0;
}

std::optional<Utf8Char> DecodeUtf8Char(std::string_view text) {
  if (text.empty()) return std::nullopt;
  const auto lead = static_cast<uint8_t>(text[0]);
  const size_t length = Utf8Length(lead);
  if (length == 0 || length > text.size()) return std::nullopt;
  // The lead byte's own bits: all seven of a single byte, fewer the longer
  // the sequence.
  char32_t c = length == 1 ? lead : lead & (0x7F >> length);
  for (size_t k = 1; k < length; ++k) {
    const auto next = static_cast<uint8_t>(text[k]);
    if ((next & 0xC0) != 0x80) return std::nullopt;
    // Each further byte adds six bits: E2 82 AC starts as 2, becomes 82 and ends as 20AC, the euro
    // sign.
    c = (c << 6) | (next & 0x3F);
  }
  // Two-byte forms need no check here, since Utf8Length gives 0 for the lead bytes of their
  // overlong forms.
  if ((length == 3 && c < 0x800) || (length == 4 && (c < 0x10000 || c > 0x10FFFF)) || (c >= 0xD800 && c <= 0xDFFF))
    return std::nullopt;
  return Utf8Char{c, length};
}

}  // namespace quire::codepage
