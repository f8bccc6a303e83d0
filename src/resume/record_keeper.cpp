/*
 * Formats a 64-bit identity with leading zeros, so 0xab becomes fourteen zeros and then ab.
 */
#include "resume/record_keeper.h"

#include <array>
#include <cstdio>

namespace quire::resume {

std::string RecordName(uint64_t bookIdentity) {
  std::array<char, 17> name{};
  std::snprintf(name.data(), name.size(), "%016llx", static_cast<unsigned long long>(bookIdentity));
  return name.data();
}

}  // namespace quire::resume
