#pragma once
#include <optional>
#include <string>

#include "platform/keyboard_buffer.h"
#include "platform/terminal/key_decoder.h"
#include "platform/terminal/terminal_trace.h"
#include "platform/terminal/terminfo_keys.h"

namespace quire::platform::terminal {

// Reads what the terminal has sent, without waiting but for the rest of a
// key's sequence, and turns it into PC keys. The terminal must be in raw
// mode (a read returns what has arrived).
class KeyReader {
 public:
  // Long enough for a key's sequence to arrive whole over a slow link, short
  // enough that Esc, a main key of the reader, answers at once.
  static constexpr int kEscapeDelayMilliseconds = 25;

  // With wheel reports on, a turn of the mouse wheel is three Alt-F1 or
  // Alt-F9 keys (a line up or down on the page); every other mouse report
  // stands for no key. Typed characters
  // become their bytes in the code page. With utf8 they are read as UTF-8
  // here, else as the locale's character set.
  KeyReader(int fd, KeyTable keys, bool wheelReports = false,
            const codepage::CodePage& codePage = codepage::DefaultCodePage(), bool utf8 = false);

  int Fd() const { return fd_; }
  // How long the rest of a sequence begun may take to arrive.
  void SetEscapeDelay(int milliseconds) { escapeDelay_ = milliseconds; }
  // Where the bytes read are traced.
  void TraceTo(const TerminalTrace& trace) { trace_ = &trace; }

  struct Outcome {
    bool gotKey = false;
    bool breakRequested = false;  // Ctrl-C; the reading stopped there
    bool repaint = false;         // Ctrl-L
    bool suspend = false;         // Ctrl-Z; the reading stopped there
    bool refused = false;         // a character typed that the code page cannot show
    bool terminalGone = false;    // the terminal hung up or cannot be read
  };
  Outcome ReadAvailable(KeyboardBuffer& buffer);

 private:
  // Esc [ or Esc O with more right behind it is a key's sequence that the
  // terminal description does not name (a key with a modifier, a keypad
  // key) or a mouse report, not an Alt key: it is read to its end and
  // stands for no key, but for keypad Enter and (with wheel reports on) a
  // turn of the wheel.
  enum class Sequence { kNone, kSkipped, kKeypadEnter, kWheelUp, kWheelDown };
  Sequence SkipUnnamedSequence(TerminalInput afterEscape);

  // Reads what has arrived into the buffer, waiting up to the time for the
  // first byte; false when nothing came.
  bool Fill(int waitMilliseconds);
  std::optional<TerminalInput> Next();
  // The next input of a sequence begun, waiting the Esc delay for it.
  std::optional<TerminalInput> NextOfSequence();
  // A key's sequence at the start of what has arrived, waiting for the rest
  // of one begun.
  std::optional<int> MatchSequence();
  // The character at the start of what has arrived, as UTF-8 or in the
  // locale's character set; nothing when the bytes end inside one.
  std::optional<TerminalInput> TakeCharacter();
  bool NextByte(uint8_t& byte);
  // What a mouse report of the given button number stands for.
  Sequence MouseButton(int button) const;

  int fd_;
  int escapeDelay_ = kEscapeDelayMilliseconds;
  KeyTable keys_;
  KeyDecoder decoder_;
  bool wheelReports_;
  bool utf8_;
  std::string bytes_;   // read and not yet taken
  bool gone_ = false;   // the terminal has ended
  std::optional<TerminalInput> pending_;  // read after an Esc and not part of an Alt key
  const TerminalTrace* trace_ = nullptr;
};

}  // namespace quire::platform::terminal
