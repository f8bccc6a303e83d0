#pragma once
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <string_view>

namespace quire::platform::terminal::testing {

// A child process whose standard input, output and error are the slave side
// of a new pseudo-terminal of the given size, with TERM set. The test reads
// what the child writes to its terminal and types keys into it.
class PseudoTerminalChild {
 public:
  PseudoTerminalChild(int columns, int rows, const char* type, const std::function<int()>& body,
                      const char* noColour = nullptr) {
    winsize size{};
    size.ws_col = static_cast<unsigned short>(columns);
    size.ws_row = static_cast<unsigned short>(rows);
    pid_ = forkpty(&master_, nullptr, nullptr, &size);
    if (pid_ == 0) {
      setenv("TERM", type, 1);
      if (noColour) setenv("NO_COLOR", noColour, 1); else unsetenv("NO_COLOR");
      _exit(body());
    }
  }
  ~PseudoTerminalChild() {
    if (pid_ > 0 && status_ < 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (master_ >= 0) close(master_);
  }

  bool Started() const { return pid_ > 0; }
  pid_t Pid() const { return pid_; }

  // The terminal changes size; the child gets SIGWINCH.
  void Resize(int columns, int rows) {
    winsize size{};
    size.ws_col = static_cast<unsigned short>(columns);
    size.ws_row = static_cast<unsigned short>(rows);
    ioctl(master_, TIOCSWINSZ, &size);
  }

  void Type(std::string_view keys) {
    [[maybe_unused]] ssize_t written = write(master_, keys.data(), keys.size());
  }

  // Everything the child writes up to the text, which is taken out; all of
  // it when the child ends first. Gives up after ten seconds of silence, so
  // a broken child fails the test instead of hanging it.
  std::string ReadUntil(std::string_view text) {
    while (buffer_.find(text) == std::string::npos) {
      if (!ReadMore()) break;
    }
    const size_t at = buffer_.find(text);
    std::string before = buffer_.substr(0, at);
    buffer_.erase(0, at == std::string::npos ? buffer_.size() : at + text.size());
    return before;
  }

  // The child's exit code, once it has ended; -1 when it did not end normally.
  int Wait() {
    ReadUntil("\x01no such text\x01");
    int status = 0;
    waitpid(pid_, &status, 0);
    status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 256;
    return WIFEXITED(status) ? status_ : -1;
  }

 private:
  bool ReadMore() {
    pollfd fd = {master_, POLLIN, 0};
    // Silence this long is the child's end or a fault, not a busy machine.
    if (poll(&fd, 1, 30000) <= 0) return false;
    char chunk[4096];
    const ssize_t got = read(master_, chunk, sizeof chunk);
    if (got <= 0) return false;  // the child has closed the terminal
    buffer_.append(chunk, static_cast<size_t>(got));
    return true;
  }

  int master_ = -1;
  pid_t pid_ = -1;
  int status_ = -1;
  std::string buffer_;
};

// A mark the child writes to its terminal between steps: a device control
// string, which terminals ignore.
inline std::string Mark(int n) { return "\x1bPmark" + std::to_string(n) + "\x1b\\"; }
inline void WriteMark(int n) {
  const std::string mark = Mark(n);
  [[maybe_unused]] ssize_t written = write(STDOUT_FILENO, mark.data(), mark.size());
}

}  // namespace quire::platform::terminal::testing
