#include "host/visible_text.h"

#include <array>
#include <cstdint>

#include "codepage/utf8.h"

namespace quire::host {
namespace {

struct Span {
  char32_t first, last;
};

// The format characters (and the line and paragraph separators) a
// terminal shows as nothing or lets change the order of what follows.
constexpr std::array<Span, 21> kFormatCharacters = {{
    {0x00AD, 0x00AD}, {0x0600, 0x0605}, {0x061C, 0x061C}, {0x06DD, 0x06DD}, {0x070F, 0x070F},
    {0x0890, 0x0891}, {0x08E2, 0x08E2}, {0x180E, 0x180E}, {0x200B, 0x200F}, {0x2028, 0x202E},
    {0x2060, 0x2064}, {0x2066, 0x206F}, {0xFEFF, 0xFEFF}, {0xFFF9, 0xFFFB}, {0x110BD, 0x110BD},
    {0x110CD, 0x110CD}, {0x13430, 0x1343F}, {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A}, {0xE0001, 0xE0001},
    {0xE0020, 0xE007F},
}};

bool Hidden(char32_t c) {
  if (c < 0x20 || (c >= 0x7F && c < 0xA0)) return c != '\n';
  for (const Span& span : kFormatCharacters) {
    if (c >= span.first && c <= span.last) return true;
  }
  return false;
}

// A byte as three octal digits (\033), a character as four or eight
// hexadecimal ones (\u202E, \U000E0001).
void AppendByte(uint8_t byte, std::string& out) {
  out += '\\';
  for (int shift = 6; shift >= 0; shift -= 3) out += static_cast<char>('0' + ((byte >> shift) & 7));
}

void AppendCharacter(char32_t c, std::string& out) {
  constexpr std::string_view kDigits = "0123456789ABCDEF";
  const int digits = c > 0xFFFF ? 8 : 4;
  out += c > 0xFFFF ? "\\U" : "\\u";
  for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4) out += kDigits[(c >> shift) & 0xF];
}

}  // namespace

std::string VisibleText(std::string_view text) {
  std::string shown;
  shown.reserve(text.size());
  while (!text.empty()) {
    const std::optional<codepage::Utf8Char> c = codepage::DecodeUtf8Char(text);
    if (!c) {
      AppendByte(static_cast<uint8_t>(text.front()), shown);
      text.remove_prefix(1);
      continue;
    }
    if (!Hidden(c->code)) {
      shown.append(text.substr(0, c->length));
    } else if (c->code < 0x80) {
      AppendByte(static_cast<uint8_t>(c->code), shown);
    } else {
      AppendCharacter(c->code, shown);
    }
    text.remove_prefix(c->length);
  }
  return shown;
}

}  // namespace quire::host
