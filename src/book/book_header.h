#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "book/image_layout.h"

namespace quire::book {

// What the book lets its reader do with its text (the OutputMode byte):
// print it, send it to a file, both, or (any other value) neither.
namespace output_mode {
inline constexpr uint8_t kPrint = 1;
inline constexpr uint8_t kSend = 2;
inline constexpr uint8_t kPrintAndSend = 3;
}  // namespace output_mode

// The header record of a book image, read-only. What a run changes of it
// is kept by the reader's working header. Accessors are named for the
// fields; numbers are 1-based as in the image.
class BookHeader {
 public:
  explicit BookHeader(std::span<const uint8_t, layout::kHeaderSize> bytes);

  uint8_t LeftMargin() const { return bytes_[layout::kLeftMargin]; }
  uint8_t ColourScheme() const { return bytes_[layout::kColourScheme]; }
  std::string Title() const { return String(layout::kTitle, layout::kTitleMax); }
  uint8_t MenuHeadingCount() const { return bytes_[layout::kMenuHeadingCount]; }
  std::string MenuHeading(int k) const {
    return String(layout::kMenuHeading + layout::kNameField * (k - 1), layout::kNameMax);
  }
  uint8_t MenuColours() const { return bytes_[layout::kMenuColours]; }
  uint8_t ChapterCount() const { return bytes_[layout::kChapterCount]; }
  std::string ChapterName(int i) const {
    return String(layout::kChapterName + layout::kNameField * (i - 1), layout::kNameMax);
  }
  uint16_t BlockLastLine(int k) const { return Word(layout::kBlockLastLine + 2 * (k - 1)); }
  uint16_t LineCount() const { return Word(layout::kLineCount); }
  uint16_t LineOffset(int n) const { return Word(layout::kLineCount + 2 * n); }
  uint8_t SectionCount() const { return bytes_[layout::kSectionCount]; }
  uint16_t SectionStart(int i) const { return Word(layout::kSectionStart + 2 * (i - 1)); }
  uint8_t PhraseFlag() const { return bytes_[layout::kPhraseFlag]; }
  uint8_t InfoLineCount() const { return bytes_[layout::kInfoLineCount]; }
  std::string InfoLine(int k) const {
    return String(layout::kInfoLine + layout::kInfoLineField * (k - 1), layout::kInfoLineLength);
  }
  uint8_t OutputMode() const { return bytes_[layout::kOutputMode]; }
  bool AllowsPrinting() const {
    return OutputMode() == output_mode::kPrint || OutputMode() == output_mode::kPrintAndSend;
  }
  bool AllowsSending() const {
    return OutputMode() == output_mode::kSend || OutputMode() == output_mode::kPrintAndSend;
  }

  std::span<const uint8_t, layout::kHeaderSize> Bytes() const { return bytes_; }

 private:
  uint16_t Word(size_t offset) const {
    return static_cast<uint16_t>(bytes_[offset] | (bytes_[offset + 1] << 8));
  }
  // A length-prefixed string field of at most `max` characters; a length
  // byte above the field's size is read as the size.
  std::string String(size_t offset, size_t max) const;

  std::array<uint8_t, layout::kHeaderSize> bytes_;
};

}  // namespace quire::book
