#pragma once
#include <cstddef>
#include <cstdint>

// The stored form of a book image: five text blocks, block 5 first, then
// the header record. Offsets of header fields are counted from the start of
// the header.
namespace quire::book::layout {

// The columns of the PC's text screen a book's lines are laid out for; the
// left margin stays below it.
inline constexpr size_t kScreenColumns = 80;

inline constexpr size_t kBlockCount = 5;
inline constexpr size_t kBlockSize = 64512;
inline constexpr size_t kHeaderSize = 36946;
inline constexpr size_t kImageSize = kBlockCount * kBlockSize + kHeaderSize;  // 359506
inline constexpr size_t kHeaderStart = kBlockCount * kBlockSize;

// Offset of text block k (1..5) inside the image: block 5 is stored first.
inline constexpr size_t BlockStart(size_t k) { return (kBlockCount - k) * kBlockSize; }

inline constexpr size_t kBlockCountField = 0;
inline constexpr size_t kLeftMargin = 1;
inline constexpr size_t kColourScheme = 2;
inline constexpr size_t kTitle = 3;  // string[30]
inline constexpr size_t kTitleMax = 30;
inline constexpr size_t kMenuHeadingCount = 34;
inline constexpr size_t kMenuHeading = 35;  // 3 x string[40]
inline constexpr size_t kMenuHeadingMax = 3;
inline constexpr size_t kMenuColours = 158;
inline constexpr size_t kChapterCount = 159;
inline constexpr size_t kChapterName = 160;  // 56 x string[40]
inline constexpr size_t kChapterMax = 56;
inline constexpr size_t kNameMax = 40;  // chapter names and menu headings
inline constexpr size_t kNameField = kNameMax + 1;
inline constexpr size_t kBlockLastLine = 2456;  // 5 words
inline constexpr size_t kReserved = 2466;       // 2 words
inline constexpr size_t kLineCount = 2470;
inline constexpr size_t kLineOffset = 2472;  // 16800 words
inline constexpr size_t kLineMax = 16800;
inline constexpr size_t kSectionCount = 36072;
inline constexpr size_t kSectionStart = 36073;  // 140 words
inline constexpr size_t kSectionMax = 140;
inline constexpr size_t kPhraseFlag = 36353;
inline constexpr size_t kInfoLineCount = 36354;
inline constexpr size_t kInfoLine = 36355;  // 10 x string[58]
inline constexpr size_t kInfoLineMax = 10;
inline constexpr size_t kInfoLineLength = 58;
inline constexpr size_t kInfoLineField = kInfoLineLength + 1;
inline constexpr size_t kOutputMode = 36945;

// Phrase table file: 128 entries for codes 127..254, each a length byte
// (1..5) and five character bytes.
inline constexpr size_t kPhraseCount = 128;
inline constexpr size_t kPhraseLengthMax = 5;
inline constexpr size_t kPhraseEntrySize = 6;
inline constexpr size_t kPhraseTableSize = kPhraseCount * kPhraseEntrySize;  // 768
inline constexpr uint8_t kFirstPhraseCode = 127;
inline constexpr uint8_t kLastPhraseCode = 254;

// Bytes with a meaning inside a stored line.
inline constexpr uint8_t kCarriageReturn = 13;
inline constexpr uint8_t kNoExpandMark = 1;
inline constexpr uint8_t kTab = 9;
inline constexpr uint8_t kHiddenMark = 126;
inline constexpr uint8_t kUnderlineOn = 3, kUnderlineOff = 4;
inline constexpr uint8_t kBoldOff = 5, kBoldOn = 6;
inline constexpr uint8_t kItalicOn = 16, kItalicOff = 17;

inline constexpr bool IsAttributeCode(uint8_t c) {
  return c == 3 || c == 4 || c == 5 || c == 6 || c == 16 || c == 17;
}
inline constexpr bool IsOnCode(uint8_t c) { return c == 3 || c == 6 || c == 16; }
// Whether a byte of a stored line stands for a phrase, where phrases are
// expanded.
inline constexpr bool IsPhraseCode(uint8_t c) { return c >= kFirstPhraseCode && c <= kLastPhraseCode; }

}  // namespace quire::book::layout
