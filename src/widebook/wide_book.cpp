/*
 * Answers questions about a checked image by reading its stored numbers in place and handing out
 * views into it. The constructor cuts the image into its five parts once, and the accessors index
 * into those parts. Only LineCodes tests its argument; the others lean on CheckWideImage having
 * passed and on the caller's number being in range.
 */
#include "widebook/wide_book.h"

#include "widebook/stored_numbers.h"

namespace quire::widebook {

using namespace layout;

// image_ is declared first in the class, so it is set before PartOf reads it for the other
// members.
WideBook::WideBook(std::span<const uint8_t> image)
    : image_(image),
      pool_(PartOf(Part::Pool)),
      tokens_(PartOf(Part::Tokens)),
      lineIndex_(PartOf(Part::LineIndex)),
      tree_(PartOf(Part::Tree)),
      text_(PartOf(Part::Text)) {}

std::span<const uint8_t> WideBook::PartOf(Part p) const {
  return image_.subspan(Stored32(image_, PartField(p)), Stored32(image_, PartField(p) + 4));
}

uint32_t WideBook::LineCount() const { return Stored32(image_, kLineCount); }
uint32_t WideBook::WidestColumns() const { return Stored32(image_, kWidestColumns); }
uint16_t WideBook::PrinterCodePage() const { return Stored16(image_, kPrinterCodePage); }
uint32_t WideBook::MenuHeadingCount() const { return Stored32(image_, kMenuHeadingCount); }
uint32_t WideBook::InfoLineCount() const { return Stored32(image_, kInfoLineCount); }

std::string_view WideBook::PoolString(uint32_t offset, uint32_t length) const {
  return {reinterpret_cast<const char*>(pool_.data()) + offset, length};
}

std::string_view WideBook::StringAt(size_t field) const {
  return PoolString(Stored32(image_, field), Stored32(image_, field + 4));
}

std::string_view WideBook::MenuHeading(uint32_t k) const { return StringAt(kStringRefs + kStringRefSize * (k - 1)); }

std::string_view WideBook::InfoLine(uint32_t k) const {
  return StringAt(kStringRefs + kStringRefSize * (MenuHeadingCount() + k - 1));
}

uint32_t WideBook::TokenCount() const { return Stored32(tokens_, 0); }

std::string_view WideBook::Token(uint32_t k) const {
  // Skips the count and the count + 1 ends: with 2 tokens their bytes begin at 4 + 4 * 3 = 16.
  const size_t bytes = 4 + 4 * (static_cast<size_t>(TokenCount()) + 1);
  const uint32_t start = Stored32(tokens_, 4 + 4 * static_cast<size_t>(k));
  const uint32_t end = Stored32(tokens_, 8 + 4 * static_cast<size_t>(k));
  return {reinterpret_cast<const char*>(tokens_.data()) + bytes + start, end - start};
}

std::span<const uint8_t> WideBook::LineCodes(uint32_t n) const {
  // Zero has to leave here, since n - 1 below would wrap.
  if (n == 0 || n > LineCount()) return {};
  const uint32_t start = Stored32(lineIndex_, 4 * (static_cast<size_t>(n) - 1));
  return text_.subspan(start, Stored32(lineIndex_, 4 * static_cast<size_t>(n)) - start);
}

ChapterEntry WideBook::Chapter(uint32_t i) const {
  const size_t at = kTreeEntrySize * (static_cast<size_t>(i) - 1);
  return {tree_[at], Stored32(tree_, at + 4), PoolString(Stored32(tree_, at + 8), Stored32(tree_, at + 12))};
}

}  // namespace quire::widebook
