#include <poll.h>

#include "platform/terminal/terminal_front_end.h"

namespace quire::platform::terminal {

// One poll for the device, the terminal and the signals' wake-up, so that
// a device that takes nothing leaves Esc, Ctrl-C and the break signals
// working. Keys are read as they come; the device's failure is left to the
// write that follows.
OutputWaitEnd TerminalFrontEnd::WaitToWrite(int fd, KeyboardBuffer& buffer) {
  for (;;) {
    lastFruitlessLookUs_ = 0;
    CollectKeys(buffer, false);
    if (!buffer.Empty() || BreakRequested()) return OutputWaitEnd::kKey;
    pollfd fds[3] = {{fd, POLLOUT, 0}, {inputFd_, POLLIN, 0}, {signals_.WakeFd(), POLLIN, 0}};
    const nfds_t count = signals_.WakeFd() >= 0 ? 3 : 2;
    if (poll(fds, count, -1) <= 0) continue;  // a signal: the flags tell
    if (count == 3 && (fds[2].revents & POLLIN) != 0) signals_.DrainWake();
    if (fds[0].revents != 0) return OutputWaitEnd::kWritable;
    NoteTerminalEnd(fds[1].revents);
  }
}

}  // namespace quire::platform::terminal
