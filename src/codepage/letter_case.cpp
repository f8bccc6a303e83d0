/*
 * Applies the per-byte UpperCase rule across a string, either in place or on a copy.
 */
#include "codepage/letter_case.h"

namespace quire::codepage {

void UpperCaseInPlace(std::string& text) {
  for (char& c : text) c = UpperCase(c);
}

std::string UpperCaseString(std::string_view text) {
  std::string upper(text);
  UpperCaseInPlace(upper);
  return upper;
}

}  // namespace quire::codepage
