/*
 * Passes the text to write() until the view is empty, dropping what each call took.
 */
#include "platform/terminal/terminal_write.h"

#include <unistd.h>

#include <cerrno>

namespace quire::platform::terminal {

void WriteToTerminal(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t written = write(fd, text.data(), text.size());
    if (written < 0 && errno == EINTR) continue;
    // A zero result would otherwise loop without progress.
    if (written <= 0) return;
    text.remove_prefix(static_cast<size_t>(written));
  }
}

}  // namespace quire::platform::terminal
