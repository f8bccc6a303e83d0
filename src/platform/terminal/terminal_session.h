#pragma once
#include <termios.h>

#include <string>
#include <string_view>

#include "platform/terminal/cursor_shape.h"
#include "platform/terminal/key_reader.h"
#include "platform/terminal/screen_renderer.h"
#include "platform/terminal/terminal_capabilities.h"
#include "platform/terminal/terminal_trace.h"

namespace quire::platform::terminal {

// Full-screen mode on one terminal: raw mode (keys as they are typed, no
// echo, no signals from the keyboard, output as it is sent), the alternate
// screen and the keypad's application mode where the terminal has them,
// mouse reporting when the wheel is wanted, the renderer that draws on it
// and the reader of its keys.
class TerminalSession {
 public:
  TerminalSession(int inputFd, int outputFd, const termios& found, TerminalCapabilities capabilities,
                  ColourDepth depth, bool utf8, CursorShapeCodes shapes, bool mouse,
                  const codepage::CodePage& codePage = codepage::DefaultCodePage());
  ~TerminalSession();
  TerminalSession(const TerminalSession&) = delete;
  TerminalSession& operator=(const TerminalSession&) = delete;

  bool InFullScreen() const { return inFullScreen_; }
  // Whether the terminal shows the program's screens apart from its own
  // and gives its own back on leaving (smcup and rmcup).
  bool HasScreenOfItsOwn() const { return !caps_.enterFullScreen.empty() && !caps_.leaveFullScreen.empty(); }

  // Enters full-screen mode, again after a Leave or after the job was
  // stopped and resumed; the next paint shows everything.
  void Enter();
  // Gives the terminal back as it was found.
  void Leave();
  void Beep();
  // Sends what the renderer has made of the screen, in one write, as one
  // update where the terminal has synchronized output; why is for the trace.
  void Present(std::string_view why);

  // Where what is sent and read is traced.
  void TraceTo(const TerminalTrace& trace);

  // What puts the terminal back to normal on a terminal of the given rows:
  // synchronized output ended, attributes, scrolling region, cursor, keypad, mouse, alternate screen. Written
  // by the crash path, which can call nothing else.
  std::string ResetSequence(int rows) const;

  ScreenRenderer& Renderer() { return renderer_; }
  KeyReader& Keys() { return keys_; }

 private:
  void Send(std::string_view why);

  int outputFd_;
  termios found_;
  TerminalCapabilities caps_;
  CursorShapeCodes shapes_;
  bool mouse_;  // mouse reporting is switched on in full-screen mode
  bool inFullScreen_ = false;
  ScreenRenderer renderer_;
  KeyReader keys_;
  const TerminalTrace* trace_ = nullptr;
};

}  // namespace quire::platform::terminal
