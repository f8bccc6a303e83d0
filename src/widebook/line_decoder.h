#pragma once
#include <cstdint>
#include <string>

#include "widebook/wide_book.h"

namespace quire::widebook {

// The text of line n into target as UTF-8, as the first format's
// DecodeLine gives it: tabs as eight blanks, attribute codes kept or
// dropped, the hidden mark (layout::kHiddenMark) passed through. A line
// outside the book gives an empty text. Target's room is reused, so a
// caller that keeps one string allocates only for a longer line than any
// before.
void DecodeLine(const WideBook& book, uint32_t n, std::string& target, bool KeepCodes);

}  // namespace quire::widebook
