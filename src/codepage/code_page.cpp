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

struct Registry {
  CodePage cp437{437, UpperHalfOf437()};
  CodePage cp850{850, tables::kCp850};
  CodePage cp852{852, tables::kCp852};
  CodePage cp855{855, tables::kCp855};
  CodePage cp866{866, tables::kCp866};
  CodePage cp737{737, tables::kCp737};
  CodePage cp857{857, tables::kCp857};
  CodePage cp860{860, NationalVariant(tables::kCp860)};
  CodePage cp861{861, NationalVariant(tables::kCp861)};
  CodePage cp863{863, NationalVariant(tables::kCp863)};
  CodePage cp865{865, NationalVariant(tables::kCp865)};
  std::array<const CodePage*, 11> byPreference{&cp437, &cp850, &cp852, &cp866, &cp855, &cp737,
                                               &cp857, &cp865, &cp860, &cp861, &cp863};
};

const Registry& Pages() {
  static const Registry registry;
  return registry;
}

}  // namespace

const CodePage* FindCodePage(unsigned number) {
  for (const CodePage* page : Pages().byPreference)
    if (page->Number() == number) return page;
  return nullptr;
}

const CodePage& DefaultCodePage() { return Pages().cp437; }

std::span<const CodePage* const> AllCodePages() { return Pages().byPreference; }

const CodePage* CodePageNamed(std::string_view number) {
  unsigned value = 0;
  const char* end = number.data() + number.size();
  const auto [at, error] = std::from_chars(number.data(), end, value);
  if (number.empty() || error != std::errc() || at != end) return nullptr;
  return FindCodePage(value);
}

std::string CodePageNumbers() {
  std::string list;
  for (const CodePage* page : AllCodePages()) list += (list.empty() ? "" : ", ") + std::to_string(page->Number());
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
