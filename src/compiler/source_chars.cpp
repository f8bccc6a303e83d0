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
  // Room for the longest outcome at once: growing step by step would hold
  // up to three times a long line's characters while they are copied.
  out.reserve(out.size() + line.size());
  size_t column = 1;
  for (size_t i = 0; i < line.size(); ++column) {
    const std::optional<codepage::Utf8Char> c = codepage::DecodeUtf8Char(line.substr(i));
    if (!c) return column;
    out.push_back({c->code, static_cast<uint32_t>(column)});
    i += c->length;
  }
  return 0;
}

namespace {

struct Substitute {
  char32_t code;
  BookChar::Kind kind;
  std::u32string_view standIn;
};

// Typographic punctuation and spaces that the code pages lack, taken as
// their plain equivalents whatever the book's code page.
constexpr Substitute kSubstitutes[] = {
    {0x00A0, BookChar::Kind::NonBreakingBlank, U" "},  // no-break space
    {0x00AD, BookChar::Kind::Nothing, U""},            // soft hyphen
    {0x2002, BookChar::Kind::Plain, U" "},             // en space
    {0x2003, BookChar::Kind::Plain, U" "},             // em space
    {0x2004, BookChar::Kind::Plain, U" "},             // three-per-em space
    {0x2005, BookChar::Kind::Plain, U" "},             // four-per-em space
    {0x2006, BookChar::Kind::Plain, U" "},             // six-per-em space
    {0x2007, BookChar::Kind::NonBreakingBlank, U" "},  // figure space
    {0x2008, BookChar::Kind::Plain, U" "},             // punctuation space
    {0x2009, BookChar::Kind::Plain, U" "},             // thin space
    {0x200A, BookChar::Kind::Plain, U" "},             // hair space
    {0x2010, BookChar::Kind::Plain, U"-"},             // hyphen
    {0x2011, BookChar::Kind::Plain, U"-"},             // non-breaking hyphen
    {0x2012, BookChar::Kind::Plain, U"-"},             // figure dash
    {0x2013, BookChar::Kind::Plain, U"-"},             // en dash
    {0x2014, BookChar::Kind::Plain, U"--"},            // em dash
    {0x2015, BookChar::Kind::Plain, U"--"},            // horizontal bar
    {0x2018, BookChar::Kind::Plain, U"'"},             // left single quotation mark
    {0x2019, BookChar::Kind::Plain, U"'"},             // right single quotation mark, apostrophe
    {0x201A, BookChar::Kind::Plain, U"'"},             // single low-9 quotation mark
    {0x201B, BookChar::Kind::Plain, U"'"},             // single high-reversed-9 quotation mark
    {0x201C, BookChar::Kind::Plain, U"\""},            // left double quotation mark
    {0x201D, BookChar::Kind::Plain, U"\""},            // right double quotation mark
    {0x201E, BookChar::Kind::Plain, U"\""},            // double low-9 quotation mark
    {0x201F, BookChar::Kind::Plain, U"\""},            // double high-reversed-9 quotation mark
    {0x2026, BookChar::Kind::Plain, U"..."},           // horizontal ellipsis
    {0x202F, BookChar::Kind::NonBreakingBlank, U" "},  // narrow no-break space
    {0x2032, BookChar::Kind::Plain, U"'"},             // prime
    {0x2033, BookChar::Kind::Plain, U"\""},            // double prime
    {0x2039, BookChar::Kind::Plain, U"<"},             // single left-pointing angle quotation mark
    {0x203A, BookChar::Kind::Plain, U">"},             // single right-pointing angle quotation mark
    {0x2212, BookChar::Kind::Plain, U"-"},             // minus sign
};

// Characters that some code pages hold, given an obvious stand-in where the
// book's code page lacks them but holds the stand-in.
constexpr Substitute kFallbacks[] = {
    {0x00A9, BookChar::Kind::Plain, U"(C)"},   // copyright sign
    {0x00AE, BookChar::Kind::Plain, U"(R)"},   // registered sign
    {0x2122, BookChar::Kind::Plain, U"(TM)"},  // trade mark sign
    {0x2117, BookChar::Kind::Plain, U"(P)"},   // sound recording copyright
    {0x20AC, BookChar::Kind::Plain, U"EUR"},   // euro sign
    {0x00D7, BookChar::Kind::Plain, U"x"},     // multiplication sign
    {0x2022, BookChar::Kind::Plain, U"*"},     // bullet
    {0x2190, BookChar::Kind::Plain, U"<-"},    // leftwards arrow
    {0x2192, BookChar::Kind::Plain, U"->"},    // rightwards arrow
    {0x2260, BookChar::Kind::Plain, U"/="},    // not equal to
    {0x2030, BookChar::Kind::Plain, U"o/oo"},  // per mille sign
    {0x0153, BookChar::Kind::Plain, U"oe"},    // French ligature oe
    {0x0152, BookChar::Kind::Plain, U"OE"},
    {0xFB01, BookChar::Kind::Plain, U"fi"},    // ligatures of typesetting
    {0xFB02, BookChar::Kind::Plain, U"fl"},
    {0x00AB, BookChar::Kind::Plain, U"\""},    // guillemets, which 737 lacks
    {0x00BB, BookChar::Kind::Plain, U"\""},
    {0x00B4, BookChar::Kind::Plain, U"'"},     // acute accent
    {0x27E8, BookChar::Kind::Plain, U"<"},     // mathematical angle brackets, as manual pages write them
    {0x27E9, BookChar::Kind::Plain, U">"},
    {0x2329, BookChar::Kind::Plain, U"<"},
    {0x232A, BookChar::Kind::Plain, U">"},
    {0x0219, BookChar::Kind::Plain, U"ş"},     // Romanian s and t with comma: 852 has them with cedilla
    {0x0218, BookChar::Kind::Plain, U"Ş"},
    {0x021B, BookChar::Kind::Plain, U"ţ"},
    {0x021A, BookChar::Kind::Plain, U"Ţ"},
    {0x0491, BookChar::Kind::Plain, U"г"},     // Ukrainian ghe with upturn
    {0x0490, BookChar::Kind::Plain, U"Г"},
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

// The bytes of a stand-in, if the page holds every character of it.
std::optional<std::string> StoredBytes(const codepage::CodePage& page, std::u32string_view text) {
  std::string bytes;
  for (char32_t c : text) {
    const std::optional<uint8_t> byte = StoredByte(page, c);
    if (!byte) return std::nullopt;
    bytes += static_cast<char>(*byte);
  }
  return bytes;
}

// "code page 852", "code pages 866 and 855".
std::string PageList(const std::vector<unsigned>& numbers) {
  std::string list = numbers.size() == 1 ? "code page " : "code pages ";
  for (size_t i = 0; i < numbers.size(); ++i)
    list += (i == 0 ? "" : i + 1 == numbers.size() ? " and " : ", ") + std::to_string(numbers[i]);
  return list;
}

std::string PagesHolding(char32_t c) {
  std::vector<unsigned> numbers;
  for (const codepage::CodePage* page : codepage::AllCodePages())
    if (StoredByte(*page, c)) numbers.push_back(page->Number());
  if (numbers.empty()) {
    const Substitute* s = Find(kFallbacks, c);
    for (const codepage::CodePage* page : codepage::AllCodePages())
      if (s && StoredBytes(*page, s->standIn)) numbers.push_back(page->Number());
    if (numbers.empty()) return "no code page holds it";
    std::string standIn;
    for (char32_t k : s->standIn) codepage::AppendUtf8(k, standIn);
    return "no code page holds it; " + PageList(numbers) + " hold" + (numbers.size() == 1 ? "s" : "") +
           " its stand-in \"" + standIn + "\"";
  }
  return PageList(numbers) + (numbers.size() == 1 ? " holds it" : " hold it");
}

}  // namespace

std::string CodePointName(char32_t c) {
  char text[16];
  std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(c));
  return text;
}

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
  if (IsControl(c)) return {BookChar::Kind::Refused, {}, "control character " + CodePointName(c) + " is not allowed", {}};
  if (c == '~') return {BookChar::Kind::Byte, std::string(1, static_cast<char>(kShownTilde)), {}, {}};
  if (const Substitute* s = Find(kSubstitutes, c)) return {s->kind, StoredBytes(page, s->standIn).value(), {}, s->standIn};
  const std::optional<uint8_t> byte = page.FromUnicode(c);
  const char* use = byte ? ReservedUse(*byte) : nullptr;
  if (byte && !use) return {BookChar::Kind::Byte, std::string(1, static_cast<char>(*byte)), {}, {}};
  if (const Substitute* s = Find(kFallbacks, c))
    if (std::optional<std::string> bytes = StoredBytes(page, s->standIn)) return {s->kind, *bytes, {}, s->standIn};
  const std::string pageName = "code page " + std::to_string(page.Number());
  if (!byte)
    return {BookChar::Kind::Refused, {},
            "\"" + codepage::EncodeUtf8(c) + "\" (" + CodePointName(c) + ") is not in " + pageName + " (" + PagesHolding(c) + ")",
            {}};
  return {BookChar::Kind::Refused, {},
          "\"" + codepage::EncodeUtf8(c) + "\" (" + CodePointName(c) + ") is byte " + std::to_string(*byte) + " of " +
              pageName + ", which a book uses for " + use,
          {}};
}

bool Takes(const codepage::CodePage& page, char32_t c) {
  if (c < 0x80 || IsControl(c) || Find(kSubstitutes, c) || StoredByte(page, c)) return true;
  const Substitute* s = Find(kFallbacks, c);
  return s && StoredBytes(page, s->standIn);
}

}  // namespace quire::compiler
