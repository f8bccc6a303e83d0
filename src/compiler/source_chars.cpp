#include "compiler/source_chars.h"

#include <cstdio>

#include "book/image_layout.h"
#include "codepage/cp437.h"
#include "codepage/utf8.h"

namespace quire::compiler {

size_t DecodeUtf8(std::string_view line, std::vector<SourceChar>& out) {
  size_t column = 1;
  for (size_t i = 0; i < line.size(); ++column) {
    auto b = static_cast<uint8_t>(line[i]);
    size_t length = b < 0x80 ? 1 : b >= 0xC2 && b < 0xE0 ? 2 : b >= 0xE0 && b < 0xF0 ? 3 : b >= 0xF0 && b < 0xF5 ? 4 : 0;
    if (length == 0 || i + length > line.size()) return column;
    char32_t c = length == 1 ? b : length == 2 ? b & 0x1F : length == 3 ? b & 0x0F : b & 0x07;
    for (size_t k = 1; k < length; ++k) {
      auto next = static_cast<uint8_t>(line[i + k]);
      if ((next & 0xC0) != 0x80) return column;
      c = (c << 6) | (next & 0x3F);
    }
    // Overlong forms, surrogates and code points beyond Unicode.
    if ((length == 3 && c < 0x800) || (length == 4 && (c < 0x10000 || c > 0x10FFFF)) || (c >= 0xD800 && c <= 0xDFFF))
      return column;
    out.push_back({c, column});
    i += length;
  }
  return 0;
}

namespace {

std::string CodePoint(char32_t c) {
  char text[16];
  std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(c));
  return text;
}

struct Substitute {
  char32_t code;
  Cp437Char::Kind kind;
  const char* bytes;
};

// Typographic punctuation and spaces that code page 437 lacks.
constexpr Substitute kSubstitutes[] = {
    {0x00A0, Cp437Char::Kind::NonBreakingBlank, " "},  // no-break space
    {0x00AD, Cp437Char::Kind::Nothing, ""},            // soft hyphen
    {0x2002, Cp437Char::Kind::Plain, " "},             // en space
    {0x2003, Cp437Char::Kind::Plain, " "},             // em space
    {0x2004, Cp437Char::Kind::Plain, " "},             // three-per-em space
    {0x2005, Cp437Char::Kind::Plain, " "},             // four-per-em space
    {0x2006, Cp437Char::Kind::Plain, " "},             // six-per-em space
    {0x2007, Cp437Char::Kind::NonBreakingBlank, " "},  // figure space
    {0x2008, Cp437Char::Kind::Plain, " "},             // punctuation space
    {0x2009, Cp437Char::Kind::Plain, " "},             // thin space
    {0x200A, Cp437Char::Kind::Plain, " "},             // hair space
    {0x2010, Cp437Char::Kind::Plain, "-"},             // hyphen
    {0x2011, Cp437Char::Kind::Plain, "-"},             // non-breaking hyphen
    {0x2012, Cp437Char::Kind::Plain, "-"},             // figure dash
    {0x2013, Cp437Char::Kind::Plain, "-"},             // en dash
    {0x2014, Cp437Char::Kind::Plain, "--"},            // em dash
    {0x2015, Cp437Char::Kind::Plain, "--"},            // horizontal bar
    {0x2018, Cp437Char::Kind::Plain, "'"},             // left single quotation mark
    {0x2019, Cp437Char::Kind::Plain, "'"},             // right single quotation mark, apostrophe
    {0x201A, Cp437Char::Kind::Plain, "'"},             // single low-9 quotation mark
    {0x201B, Cp437Char::Kind::Plain, "'"},             // single high-reversed-9 quotation mark
    {0x201C, Cp437Char::Kind::Plain, "\""},            // left double quotation mark
    {0x201D, Cp437Char::Kind::Plain, "\""},            // right double quotation mark
    {0x201E, Cp437Char::Kind::Plain, "\""},            // double low-9 quotation mark
    {0x201F, Cp437Char::Kind::Plain, "\""},            // double high-reversed-9 quotation mark
    {0x2026, Cp437Char::Kind::Plain, "..."},           // horizontal ellipsis
    {0x202F, Cp437Char::Kind::NonBreakingBlank, " "},  // narrow no-break space
    {0x2032, Cp437Char::Kind::Plain, "'"},             // prime
    {0x2033, Cp437Char::Kind::Plain, "\""},            // double prime
    {0x2039, Cp437Char::Kind::Plain, "<"},             // single left-pointing angle quotation mark
    {0x203A, Cp437Char::Kind::Plain, ">"},             // single right-pointing angle quotation mark
    {0x2212, Cp437Char::Kind::Plain, "-"},             // minus sign
};

const char* ReservedUse(uint8_t byte) {
  if (book::layout::IsAttributeCode(byte)) return "an attribute code";
  if (byte == book::layout::kTab) return "the tab";
  if (byte == book::layout::kCarriageReturn) return "the end of a line";
  return nullptr;
}

}  // namespace

Cp437Char ToCp437(char32_t c) {
  if (c < 0x20 || (c >= 0x7F && c < 0xA0))
    return {Cp437Char::Kind::Refused, {}, "control character " + CodePoint(c) + " is not allowed"};
  if (c == '~') return {Cp437Char::Kind::Byte, std::string(1, static_cast<char>(kShownTilde)), {}};
  for (const Substitute& s : kSubstitutes)
    if (s.code == c) return {s.kind, s.bytes, {}};
  std::optional<uint8_t> byte = codepage::UnicodeToCp437(c);
  if (!byte)
    return {Cp437Char::Kind::Refused, {}, "\"" + codepage::EncodeUtf8(c) + "\" (" + CodePoint(c) + ") is not in code page 437"};
  if (const char* use = ReservedUse(*byte))
    return {Cp437Char::Kind::Refused, {},
            "\"" + codepage::EncodeUtf8(c) + "\" (" + CodePoint(c) + ") is byte " + std::to_string(*byte) +
                " of code page 437, which a book uses for " + use};
  return {Cp437Char::Kind::Byte, std::string(1, static_cast<char>(*byte)), {}};
}

}  // namespace quire::compiler
