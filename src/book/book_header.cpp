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

void BookHeader::SetChapterName(int i, const std::string& name) {
  size_t offset = layout::kChapterName + layout::kNameField * (i - 1);
  size_t length = std::min(name.size(), layout::kNameMax);
  bytes_[offset] = static_cast<uint8_t>(length);
  std::copy_n(name.begin(), length, bytes_.begin() + static_cast<ptrdiff_t>(offset + 1));
}

}  // namespace quire::book
