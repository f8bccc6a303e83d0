#include "output/file_characters.h"

#include "book/image_layout.h"

namespace quire::output {

std::optional<uint8_t> FileCharacter(uint8_t c) {
  namespace layout = book::layout;
  if (c == layout::kHiddenMark) return std::nullopt;
  if (layout::IsAttributeCode(c)) return layout::IsOnCode(c) ? '<' : '>';
  return c;
}

}  // namespace quire::output
