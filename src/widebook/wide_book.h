#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "widebook/wide_layout.h"

namespace quire::widebook {

// One entry of the chapter tree.
struct ChapterEntry {
  uint8_t level;  // 1 part, 2 chapter, 3 section
  uint32_t firstLine;
  std::string_view name;
};

// A second-format book: a read-only view over an image that passed
// CheckWideImage, which must outlive it. Every question is answered from
// the image in place, so any number of readers share one book and a line
// is found without any state.
class WideBook {
 public:
  explicit WideBook(std::span<const uint8_t> image);

  uint32_t LineCount() const;
  uint32_t WidestColumns() const;
  uint8_t LeftMargin() const { return image_[layout::kLeftMargin]; }
  uint8_t ColourScheme() const { return image_[layout::kColourScheme]; }
  uint8_t MenuColours() const { return image_[layout::kMenuColours]; }
  uint8_t OutputMode() const { return image_[layout::kOutputMode]; }
  uint16_t PrinterCodePage() const;
  std::string_view Title() const { return StringAt(layout::kTitle); }
  // A BCP 47 tag, empty when unknown.
  std::string_view Language() const { return StringAt(layout::kLanguage); }
  uint32_t MenuHeadingCount() const;
  std::string_view MenuHeading(uint32_t k) const;  // 1-based
  uint32_t InfoLineCount() const;
  std::string_view InfoLine(uint32_t k) const;  // 1-based

  uint32_t TokenCount() const;
  // Token k's text: 1 to 8 characters, or one mark byte (layout::IsMarkByte).
  std::string_view Token(uint32_t k) const;

  // The codes of line n (1..LineCount); empty for any other n.
  std::span<const uint8_t> LineCodes(uint32_t n) const;

  uint32_t ChapterCount() const { return static_cast<uint32_t>(tree_.size() / layout::kTreeEntrySize); }
  ChapterEntry Chapter(uint32_t i) const;  // 1-based, in line order

 private:
  std::span<const uint8_t> PartOf(layout::Part p) const;
  std::string_view StringAt(size_t field) const;
  std::string_view PoolString(uint32_t offset, uint32_t length) const;

  std::span<const uint8_t> image_, pool_, tokens_, lineIndex_, tree_, text_;
};

}  // namespace quire::widebook
