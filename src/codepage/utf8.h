#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quire::codepage {

// The one UTF-8 codec of the system. Written here rather than taken from
// utf8proc: the reader and the web page use it, and they carry no Unicode
// tables (utf8proc stays with the compiler, for composing).

inline constexpr size_t kUtf8MaxBytes = 4;
using Utf8Bytes = std::array<char, kUtf8MaxBytes>;

// The UTF-8 bytes of a code point in bytes; returns how many there are.
size_t EncodeUtf8(char32_t c, Utf8Bytes& bytes);
// The UTF-8 bytes of a code point, appended to out.
void AppendUtf8(char32_t c, std::string& out);
std::string EncodeUtf8(char32_t c);

// How many bytes the sequence a lead byte begins takes: 0 for a byte that
// begins none (a continuation byte, or one no well-formed sequence has).
size_t Utf8Length(uint8_t lead);

struct Utf8Char {
  char32_t code;
  size_t length;  // the bytes it took
};
// The character text begins with, or nothing when it does not begin with a
// well-formed sequence: a stray or missing byte, an overlong form, a
// surrogate or a code point beyond Unicode.
std::optional<Utf8Char> DecodeUtf8Char(std::string_view text);

}  // namespace quire::codepage
