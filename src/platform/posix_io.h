#pragma once
#include <cstddef>
#include <cstdint>

namespace quire::platform {

// Writes all bytes to a descriptor, going on after short writes and
// interrupted calls until a break signal comes: 0, or the error number of
// the failure (EINTR after a break).
int WriteAll(int fd, const uint8_t* bytes, size_t count);

// The last system error as a nonzero result.
int LastError();

}  // namespace quire::platform
