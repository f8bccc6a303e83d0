#include "compiler/source_chars.h"

#include <utf8proc.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <span>

#include "book/image_layout.h"
#include "codepage/utf8.h"

namespace quire::compiler {

size_t DecodeUtf8(std::string_view line, std::vector<SourceChar>& out) {
  size_t column = 1;
  for (size_t i = 0; i < line.size(); ++column) {
    const std::optional<codepage::Utf8Char> c = codepage::DecodeUtf8Char(line.substr(i));
    if (!c) return column;
    out.push_back({c->code, column});
    i += c->length;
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
  BookChar::Kind kind;
  const char* bytes;
};

// Typographic punctuation and spaces that the code pages lack, taken as
// their plain equivalents whatever the book's code page.
constexpr Substitute kSubstitutes[] = {
    {0x00A0, BookChar::Kind::NonBreakingBlank, " "},  // no-break space
    {0x00AD, BookChar::Kind::Nothing, ""},            // soft hyphen
    {0x2002, BookChar::Kind::Plain, " "},             // en space
    {0x2003, BookChar::Kind::Plain, " "},             // em space
    {0x2004, BookChar::Kind::Plain, " "},             // three-per-em space
    {0x2005, BookChar::Kind::Plain, " "},             // four-per-em space
    {0x2006, BookChar::Kind::Plain, " "},             // six-per-em space
    {0x2007, BookChar::Kind::NonBreakingBlank, " "},  // figure space
    {0x2008, BookChar::Kind::Plain, " "},             // punctuation space
    {0x2009, BookChar::Kind::Plain, " "},             // thin space
    {0x200A, BookChar::Kind::Plain, " "},             // hair space
    {0x2010, BookChar::Kind::Plain, "-"},             // hyphen
    {0x2011, BookChar::Kind::Plain, "-"},             // non-breaking hyphen
    {0x2012, BookChar::Kind::Plain, "-"},             // figure dash
    {0x2013, BookChar::Kind::Plain, "-"},             // en dash
    {0x2014, BookChar::Kind::Plain, "--"},            // em dash
    {0x2015, BookChar::Kind::Plain, "--"},            // horizontal bar
    {0x2018, BookChar::Kind::Plain, "'"},             // left single quotation mark
    {0x2019, BookChar::Kind::Plain, "'"},             // right single quotation mark, apostrophe
    {0x201A, BookChar::Kind::Plain, "'"},             // single low-9 quotation mark
    {0x201B, BookChar::Kind::Plain, "'"},             // single high-reversed-9 quotation mark
    {0x201C, BookChar::Kind::Plain, "\""},            // left double quotation mark
    {0x201D, BookChar::Kind::Plain, "\""},            // right double quotation mark
    {0x201E, BookChar::Kind::Plain, "\""},            // double low-9 quotation mark
    {0x201F, BookChar::Kind::Plain, "\""},            // double high-reversed-9 quotation mark
    {0x2026, BookChar::Kind::Plain, "..."},           // horizontal ellipsis
    {0x202F, BookChar::Kind::NonBreakingBlank, " "},  // narrow no-break space
    {0x2032, BookChar::Kind::Plain, "'"},             // prime
    {0x2033, BookChar::Kind::Plain, "\""},            // double prime
    {0x2039, BookChar::Kind::Plain, "<"},             // single left-pointing angle quotation mark
    {0x203A, BookChar::Kind::Plain, ">"},             // single right-pointing angle quotation mark
    {0x2212, BookChar::Kind::Plain, "-"},             // minus sign
};

// Signs that some code pages hold, taken as their plain equivalents where
// the book's code page lacks them.
constexpr Substitute kFallbacks[] = {
    {0x00A9, BookChar::Kind::Plain, "(C)"},   // copyright sign
    {0x00AE, BookChar::Kind::Plain, "(R)"},   // registered sign
    {0x2122, BookChar::Kind::Plain, "(TM)"},  // trade mark sign
    {0x2117, BookChar::Kind::Plain, "(P)"},   // sound recording copyright
    {0x20AC, BookChar::Kind::Plain, "EUR"},   // euro sign
    {0x00D7, BookChar::Kind::Plain, "x"},     // multiplication sign
    {0x2022, BookChar::Kind::Plain, "*"},     // bullet
    {0x2190, BookChar::Kind::Plain, "<-"},    // leftwards arrow
    {0x2192, BookChar::Kind::Plain, "->"},    // rightwards arrow
    {0x2260, BookChar::Kind::Plain, "/="},    // not equal to
    {0x2030, BookChar::Kind::Plain, "o/oo"},  // per mille sign
};

const Substitute* Find(std::span<const Substitute> table, char32_t c) {
  for (const Substitute& s : table)
    if (s.code == c) return &s;
  return nullptr;
}

bool IsControl(char32_t c) { return c < 0x20 || (c >= 0x7F && c < 0xA0); }

const char* ReservedUse(uint8_t byte) {
  if (book::layout::IsAttributeCode(byte)) return "an attribute code";
  if (byte == book::layout::kTab) return "the tab";
  if (byte == book::layout::kCarriageReturn) return "the end of a line";
  return nullptr;
}

// The byte the page stores the character as, if a book can store it there.
std::optional<uint8_t> StoredByte(const codepage::CodePage& page, char32_t c) {
  std::optional<uint8_t> byte = page.FromUnicode(c);
  if (byte && ReservedUse(*byte)) return std::nullopt;
  return byte;
}

std::string PagesHolding(char32_t c) {
  std::vector<unsigned> numbers;
  for (const codepage::CodePage* page : codepage::AllCodePages())
    if (StoredByte(*page, c)) numbers.push_back(page->Number());
  if (numbers.empty()) return "no code page holds it";
  std::string list = numbers.size() == 1 ? "code page " : "code pages ";
  for (size_t i = 0; i < numbers.size(); ++i)
    list += (i == 0 ? "" : i + 1 == numbers.size() ? " and " : ", ") + std::to_string(numbers[i]);
  return list + (numbers.size() == 1 ? " holds it" : " hold it");
}

}  // namespace

std::optional<std::string> ComposedUtf8(std::string_view line) {
  utf8proc_uint8_t* composed = nullptr;
  const utf8proc_ssize_t length =
      utf8proc_map(reinterpret_cast<const utf8proc_uint8_t*>(line.data()), static_cast<utf8proc_ssize_t>(line.size()),
                   &composed, static_cast<utf8proc_option_t>(UTF8PROC_STABLE | UTF8PROC_COMPOSE));
  const std::unique_ptr<utf8proc_uint8_t, decltype(&std::free)> owner(composed, &std::free);
  if (length < 0) return std::nullopt;
  return std::string(reinterpret_cast<const char*>(composed), static_cast<size_t>(length));
}

BookChar ToBookChar(char32_t c, const codepage::CodePage& page) {
  if (IsControl(c)) return {BookChar::Kind::Refused, {}, "control character " + CodePoint(c) + " is not allowed"};
  if (c == '~') return {BookChar::Kind::Byte, std::string(1, static_cast<char>(kShownTilde)), {}};
  if (const Substitute* s = Find(kSubstitutes, c)) return {s->kind, s->bytes, {}};
  const std::optional<uint8_t> byte = page.FromUnicode(c);
  const char* use = byte ? ReservedUse(*byte) : nullptr;
  if (byte && !use) return {BookChar::Kind::Byte, std::string(1, static_cast<char>(*byte)), {}};
  if (const Substitute* s = Find(kFallbacks, c)) return {s->kind, s->bytes, {}};
  const std::string pageName = "code page " + std::to_string(page.Number());
  if (!byte)
    return {BookChar::Kind::Refused, {},
            "\"" + codepage::EncodeUtf8(c) + "\" (" + CodePoint(c) + ") is not in " + pageName + " (" + PagesHolding(c) + ")"};
  return {BookChar::Kind::Refused, {},
          "\"" + codepage::EncodeUtf8(c) + "\" (" + CodePoint(c) + ") is byte " + std::to_string(*byte) + " of " + pageName +
              ", which a book uses for " + use};
}

bool Takes(const codepage::CodePage& page, char32_t c) {
  return c < 0x80 || IsControl(c) || Find(kSubstitutes, c) || Find(kFallbacks, c) || StoredByte(page, c);
}

}  // namespace quire::compiler
