#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "book/image_layout.h"

// The stored form of a second-format image: the header, then the string
// pool, the token table, the line index, the chapter tree and the text, one
// after another. Numbers are little-endian; a string is a 32-bit offset into
// the pool and a 32-bit length.
namespace quire::widebook::layout {

inline constexpr std::string_view kMarker = "QUIRE-BOOK-2";

// Header fields, counted from the start of the image.
inline constexpr size_t kHeaderSizeField = 12;
inline constexpr size_t kParts = 16;  // offset and size of each part, in image order
enum class Part : uint8_t { Pool, Tokens, LineIndex, Tree, Text };
inline constexpr size_t kPartCount = 5;
inline constexpr size_t PartField(Part p) { return kParts + 8 * static_cast<size_t>(p); }
inline constexpr size_t kLineCount = 56;
inline constexpr size_t kWidestColumns = 60;
inline constexpr size_t kLeftMargin = 64;
inline constexpr size_t kColourScheme = 65;
inline constexpr size_t kMenuColours = 66;
inline constexpr size_t kOutputMode = 67;
inline constexpr size_t kPrinterCodePage = 68;  // 16-bit, then two zero bytes
inline constexpr size_t kTitle = 72;
inline constexpr size_t kLanguage = 80;
inline constexpr size_t kMenuHeadingCount = 88;
inline constexpr size_t kInfoLineCount = 92;
// The strings of the menu headings, then of the information lines.
inline constexpr size_t kStringRefs = 96;
inline constexpr size_t kStringRefSize = 8;

// The token table: a 32-bit count, count + 1 ends of 32 bits (the first 0)
// into the tokens' bytes, then those bytes.
inline constexpr size_t kTokenMax = 4080;
inline constexpr size_t kTokenCharsMax = 8;
// A code below 240 is a token of its own; 240..254 and the next byte are
// one of the next 3840; 255 and one UTF-8 character are that character.
inline constexpr size_t kOneByteTokens = 240;
inline constexpr uint8_t kFirstTwoByteCode = 240;
inline constexpr uint8_t kEscape = 255;

// A chapter tree entry: level (1 part, 2 chapter, 3 section), three zero
// bytes, first line, name.
inline constexpr size_t kTreeEntrySize = 16;
inline constexpr uint8_t kPartLevel = 1, kSectionLevel = 3;

// The bytes with a meaning in a line's text, each a token of its own. The
// attribute codes are the first format's, so that output code serves both;
// the hidden mark is a control byte, since any tilde is text here.
using book::layout::IsAttributeCode;
using book::layout::kBoldOff, book::layout::kBoldOn, book::layout::kItalicOff, book::layout::kItalicOn;
using book::layout::kTab;
using book::layout::kUnderlineOff, book::layout::kUnderlineOn;
inline constexpr uint8_t kHiddenMark = 0x1F;
// The one-byte texts that are not characters: attribute codes, tab, hidden mark.
inline constexpr bool IsMarkByte(uint8_t c) { return IsAttributeCode(c) || c == kTab || c == kHiddenMark; }
// A character a line may hold as text: no control character.
inline constexpr bool IsTextChar(char32_t c) { return c >= 0x20 && !(c >= 0x7F && c <= 0x9F); }

inline constexpr size_t kTabColumns = 8;

}  // namespace quire::widebook::layout
