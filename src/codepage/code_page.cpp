#include "codepage/code_page.h"

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <system_error>

#include "codepage/code_page_tables.h"
#include "codepage/cp437.h"

namespace quire::codepage {

CodePage::CodePage(unsigned number, const UpperHalf& upper) : number_(number) {
  for (unsigned byte = 0; byte < 128; ++byte) glyphs_[byte] = Cp437ToUnicode(static_cast<uint8_t>(byte));
  // A byte without a character shows as a blank and is never stored.
  std::transform(upper.begin(), upper.end(), glyphs_.begin() + 128,
                 [](char32_t c) { return c == tables::kNoGlyph ? U' ' : c; });
  // Byte 0 has no glyph of its own: its blank is byte 32's. Where the upper
  // half repeats a picture glyph (the section sign of 850), the upper byte
  // is the character's, the lower one a picture.
  size_t n = 0;
  for (unsigned byte = 1; byte < 256; ++byte) {
    if ((byte >= 0x20 && byte < 0x7F) || (byte >= 128 && upper[byte - 128] == tables::kNoGlyph)) continue;
    reverse_[n++] = {glyphs_[byte], static_cast<uint8_t>(byte)};
  }
  std::sort(reverse_.begin(), reverse_.begin() + static_cast<ptrdiff_t>(n), [](const ReverseEntry& a, const ReverseEntry& b) {
    return a.first != b.first ? a.first < b.first : a.second > b.second;
  });
  reverseCount_ = n;
  const auto capitalOf = number == kTurkishCodePage ? TurkishUpperCase : UnicodeUpperCase;
  for (unsigned byte = 0; byte < 256; ++byte) {
    const char32_t glyph = glyphs_[byte];
    const std::optional<uint8_t> capital = FromUnicode(capitalOf(glyph));
    upper_[byte] = capitalOf(glyph) != glyph && capital ? *capital : static_cast<uint8_t>(byte);
  }
}

std::optional<uint8_t> CodePage::FromUnicode(char32_t codePoint) const {
  if (codePoint >= 0x20 && codePoint < 0x7F) return static_cast<uint8_t>(codePoint);
  const auto end = reverse_.begin() + static_cast<ptrdiff_t>(reverseCount_);
  auto it = std::lower_bound(reverse_.begin(), end, codePoint,
                             [](const ReverseEntry& e, char32_t c) { return e.first < c; });
  if (it != end && it->first == codePoint) return it->second;
  return std::nullopt;
}

std::string CodePage::UpperCaseString(std::string_view text) const {
  std::string upper(text);
  for (char& c : upper) c = UpperCase(c);
  return upper;
}

namespace {

std::array<char32_t, 128> UpperHalfOf437() {
  std::array<char32_t, 128> upper{};
  for (unsigned byte = 128; byte < 256; ++byte) upper[byte - 128] = Cp437ToUnicode(static_cast<uint8_t>(byte));
  return upper;
}

std::array<char32_t, 128> NationalVariant(const tables::NationalLetters& letters) {
  std::array<char32_t, 128> upper = UpperHalfOf437();
  std::copy(letters.begin(), letters.end(), upper.begin());
  return upper;
}

// Each page is built the first time it is asked for: a reader needs only
// its book's page.
const CodePage& Cp437() { static const CodePage page{437, UpperHalfOf437()}; return page; }
const CodePage& Cp850() { static const CodePage page{850, tables::kCp850}; return page; }
const CodePage& Cp852() { static const CodePage page{852, tables::kCp852}; return page; }
const CodePage& Cp855() { static const CodePage page{855, tables::kCp855}; return page; }
const CodePage& Cp866() { static const CodePage page{866, tables::kCp866}; return page; }
const CodePage& Cp737() { static const CodePage page{737, tables::kCp737}; return page; }
const CodePage& Cp857() { static const CodePage page{857, tables::kCp857}; return page; }
const CodePage& Cp860() { static const CodePage page{860, NationalVariant(tables::kCp860)}; return page; }
const CodePage& Cp861() { static const CodePage page{861, NationalVariant(tables::kCp861)}; return page; }
const CodePage& Cp863() { static const CodePage page{863, NationalVariant(tables::kCp863)}; return page; }
const CodePage& Cp865() { static const CodePage page{865, NationalVariant(tables::kCp865)}; return page; }

struct KnownPage {
  unsigned number;
  const CodePage& (*page)();
};

// In the order of preference.
constexpr std::array<KnownPage, 11> kByPreference = {{
    {437, Cp437}, {850, Cp850}, {852, Cp852}, {866, Cp866}, {855, Cp855}, {737, Cp737},
    {857, Cp857}, {865, Cp865}, {860, Cp860}, {861, Cp861}, {863, Cp863},
}};

}  // namespace

const CodePage* FindCodePage(unsigned number) {
  for (const KnownPage& known : kByPreference)
    if (known.number == number) return &known.page();
  return nullptr;
}

const CodePage& DefaultCodePage() { return Cp437(); }

std::span<const CodePage* const> AllCodePages() {
  static const std::array<const CodePage*, kByPreference.size()> kAll = [] {
    std::array<const CodePage*, kByPreference.size()> all{};
    for (size_t i = 0; i < all.size(); ++i) all[i] = &kByPreference[i].page();
    return all;
  }();
  return kAll;
}

const CodePage* CodePageNamed(std::string_view number) {
  unsigned value = 0;
  const char* end = number.data() + number.size();
  const auto [at, error] = std::from_chars(number.data(), end, value);
  if (number.empty() || error != std::errc() || at != end) return nullptr;
  return FindCodePage(value);
}

std::string CodePageNumbers() {
  std::string list;
  for (const KnownPage& known : kByPreference) list += (list.empty() ? "" : ", ") + std::to_string(known.number);
  return list;
}

char32_t UnicodeUpperCase(char32_t c) {
  if (c >= 'a' && c <= 'z') return c - 0x20;
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 0x20;  // Latin-1 small letters
  if (c == 0xFF) return 0x178;
  if (c == 0xDF) return 0x1E9E;  // sharp s: capital sharp s
  if (c == 0xB5) return 0x39C;   // micro sign: capital mu
  if (c == 0x192) return 0x191;  // f with hook
  if (c >= 0x100 && c <= 0x17F) {  // Latin Extended-A: pairs, capital first
    if (c == 0x131) return 'I';      // dotless i
    if (c == 0x17F) return 'S';      // long s
    const bool oddCapitals = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
    if (c == 0x130 || c == 0x138 || c == 0x149 || c == 0x178) return c;
    return oddCapitals ? (c % 2 == 0 ? c - 1 : c) : (c % 2 == 1 ? c - 1 : c);
  }
  if (c == 0x3C2) return 0x3A3;                              // final sigma
  if (c >= 0x3B1 && c <= 0x3CB) return c - 0x20;             // Greek small letters
  if (c == 0x3AC) return 0x386;                              // alpha with tonos
  if (c >= 0x3AD && c <= 0x3AF) return c - 0x25;             // epsilon, eta, iota with tonos
  if (c == 0x3CC) return 0x38C;                              // omicron with tonos
  if (c == 0x3CD || c == 0x3CE) return c - 0x3F;             // upsilon, omega with tonos
  if (c >= 0x430 && c <= 0x44F) return c - 0x20;             // Cyrillic small letters
  if (c >= 0x450 && c <= 0x45F) return c - 0x50;             // ... with marks, and the others
  return c;
}

char32_t TurkishUpperCase(char32_t c) { return c == 'i' ? 0x130 : UnicodeUpperCase(c); }

}  // namespace quire::codepage
