#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/keyboard_buffer.h"

namespace quire::platform::terminal {

// A record of what passes between the front end and the terminal, for
// finding out why a terminal shows something wrong: the bytes read and the
// keys made of them, each presentation's bytes and why it was sent, and what
// the terminal description lacks. Written to the file QUIRE_TRACE names;
// without it the trace is off and every call returns at once.
class TerminalTrace {
 public:
  TerminalTrace() = default;
  ~TerminalTrace();
  TerminalTrace(const TerminalTrace&) = delete;
  TerminalTrace& operator=(const TerminalTrace&) = delete;

  // Opens the file QUIRE_TRACE names for appending. A file that cannot be
  // opened leaves the trace off; the message says why.
  void OpenFromEnvironment(std::string& message);

  bool On() const { return fd_ >= 0; }

  void Read(std::string_view bytes) const;
  void Key(PcKey key) const;
  void Sent(std::string_view why, std::string_view bytes) const;
  void Lacks(std::string_view terminal, const std::vector<std::string>& capabilities) const;

 private:
  void WriteLine(const std::string& line) const;

  int fd_ = -1;
};

// Bytes as text that shows every one of them: printable ASCII as it is, a
// backslash doubled, ESC as \e, CR, LF and TAB as \r, \n and \t, and every
// other byte as \xHH.
std::string EscapedBytes(std::string_view bytes);

// A PC key by the name of the key that gives it ("PgDn", "Alt-C", "'q'",
// "Ctrl-L"), with its character and scan code.
std::string KeyName(PcKey key);

}  // namespace quire::platform::terminal
