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

// open(2) without waiting for the other end of a pipe: a pipe with nobody
// at the other end fails (ENXIO for writing) instead of holding the program
// up; reads and writes on what opened then wait as usual. When what opened
// is a pipe or a socket, a write to it after its reader went away fails
// with EPIPE instead of ending the program.
int OpenWithoutWaiting(const char* path, int flags, unsigned mode = 0);

// Opens /dev/null on each of the standard descriptors (0, 1, 2) that is
// closed, so that nothing opened later lands there and is taken for the
// keyboard or the screen. Called first thing at start.
void OpenClosedStandardDescriptors();

}  // namespace quire::platform
