#pragma once
#include <string_view>

#include "platform/io_result.h"
#include "platform/output_wait.h"

namespace quire::platform {

// Writes all bytes to a non-blocking descriptor, going on after short
// writes and interrupted calls. When the descriptor takes nothing it waits
// in `wait`; a key that comes meanwhile goes to `cancel`, which reads it and
// may give the write up (the bytes not yet written are dropped). A break
// ends the program before the next write.
IoResult WriteWaiting(int fd, std::string_view bytes, OutputWait& wait, const CancelCheck& cancel);

// The last system error as a failed result.
IoResult LastError();

// open(2) for output that never waits: the descriptor stays non-blocking
// for WriteWaiting, and a pipe with nobody at the other end fails (ENXIO)
// instead of holding the program up. When what opened is a pipe or a
// socket, a write to it after its reader went away fails with EPIPE
// instead of ending the program.
int OpenWithoutWaiting(const char* path, int flags, unsigned mode = 0);

// Opens /dev/null on each of the standard descriptors (0, 1, 2) that is
// closed, so that nothing opened later lands there and is taken for the
// keyboard or the screen. Called first thing at start.
void OpenClosedStandardDescriptors();

}  // namespace quire::platform
