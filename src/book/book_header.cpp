/*
 * Copies the header record, so that it does not depend on the image's memory, and cuts
 * length-prefixed strings out of it.
 */
#include "book/book_header.h"

#include <algorithm>

namespace quire::book {

BookHeader::BookHeader(std::span<const uint8_t, layout::kHeaderSize> bytes) {
  std::copy(bytes.begin(), bytes.end(), bytes_.begin());
}

std::string BookHeader::String(size_t offset, size_t max) const {
  size_t length = std::min<size_t>(bytes_[offset], max);
  return std::string(reinterpret_cast<const char*>(&bytes_[offset + 1]), length);
}

}  // namespace quire::book
