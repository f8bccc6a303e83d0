/*
 * Drops the pages lying wholly inside a byte range with madvise, rounding inwards, so a range
 * without a whole page does nothing. Private changes to those pages would be lost.
 */
#include "platform/memory_pages.h"

#include <sys/mman.h>
#include <unistd.h>

namespace quire::platform {

void ForgetPages(std::span<const uint8_t> part) {
  const auto page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
  const uintptr_t first = (reinterpret_cast<uintptr_t>(part.data()) + page - 1) & ~(page - 1);
  const uintptr_t end = (reinterpret_cast<uintptr_t>(part.data()) + part.size()) & ~(page - 1);
  if (end > first) madvise(reinterpret_cast<void*>(first), end - first, MADV_DONTNEED);
}

}  // namespace quire::platform
