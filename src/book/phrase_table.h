#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "book/image_layout.h"

namespace quire::book {

// The 128 phrases that the codes 127..254 stand for, stored as in the
// phrase table file: per entry a length byte (1..5) and five characters.
class PhraseTable {
 public:
  PhraseTable() = default;
  explicit PhraseTable(std::span<const uint8_t, layout::kPhraseTableSize> bytes) {
    for (size_t i = 0; i < bytes.size(); ++i) bytes_[i] = bytes[i];
  }

  // The phrase of a code in 127..254; its length is capped at five so that a
  // bad length byte never reads past its entry.
  std::string_view Phrase(uint8_t code) const {
    size_t entry = static_cast<size_t>(code - layout::kFirstPhraseCode) * layout::kPhraseEntrySize;
    size_t length = bytes_[entry] > layout::kPhraseLengthMax ? layout::kPhraseLengthMax : bytes_[entry];
    return std::string_view(reinterpret_cast<const char*>(&bytes_[entry + 1]), length);
  }

  std::span<const uint8_t, layout::kPhraseTableSize> Bytes() const { return bytes_; }

 private:
  std::array<uint8_t, layout::kPhraseTableSize> bytes_{};
};

}  // namespace quire::book
