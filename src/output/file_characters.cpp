/*
 * Maps each byte by itself, so nothing here pairs a "<" with its ">".
 */
#include "output/file_characters.h"

#include "book/image_layout.h"

namespace quire::output {

uint8_t FileCharacter(uint8_t c) {
  namespace layout = book::layout;
  if (layout::IsAttributeCode(c)) return layout::IsOnCode(c) ? '<' : '>';
  return c;
}

}  // namespace quire::output
