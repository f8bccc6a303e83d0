#pragma once
#include <cstdint>
#include <span>

namespace quire::platform {

// Gives back the memory behind the whole pages inside part, bytes of the
// program's constant data or of a read-only file mapping; the system reads
// them from the file again when they are next used. Lets a long pass over
// the book leave in memory only the pages used later.
void ForgetPages(std::span<const uint8_t> part);

}  // namespace quire::platform
