#pragma once
#include <termios.h>

#include <memory>
#include <string_view>

#include "codepage/code_page.h"
#include "platform/front_end.h"
#include "platform/screen_memory.h"
#include "platform/terminal/signal_guard.h"
#include "platform/terminal/terminal_facts.h"
#include "platform/terminal/terminal_trace.h"

namespace quire::platform::terminal {

class TerminalSession;

// The machine's front end on the terminal the program runs in (standard
// input and output, or the controlling terminal when they are redirected).
// It stays in ordinary mode, so that messages can go to the ordinary screen,
// until the first presentation switches to full-screen mode; Restore and the
// destructor give the terminal back as it was found. A terminal that changes
// size meanwhile shows the screen clipped or padded until the machine takes
// the new row count up, and a notice while it is smaller than 80 x 24.
class TerminalFrontEnd : public FrontEnd {
 public:
  static constexpr int kMinimumColumns = ScreenMemory::kColumns;
  static constexpr int kMinimumRows = 24;

  // Shows screen bytes and takes typed characters in the code page.
  explicit TerminalFrontEnd(const codepage::CodePage& codePage = codepage::DefaultCodePage());
  ~TerminalFrontEnd() override;
  TerminalFrontEnd(const TerminalFrontEnd&) = delete;
  TerminalFrontEnd& operator=(const TerminalFrontEnd&) = delete;

  DisplayFacts Display() override;
  void Present(const ScreenView& view) override;
  void CollectKeys(KeyboardBuffer& buffer, bool wait) override;
  OutputWaitEnd WaitToWrite(int fd, KeyboardBuffer& buffer) override;  // terminal_output_wait.cpp
  void Sleep(unsigned milliseconds) override;
  uint64_t NowMilliseconds() override;
  void Bell() override;
  // Ctrl-L, Ctrl-Z and Ctrl-C, which the key reader takes before the program.
  static constexpr OwnKey kOwnKeys[] = {
      {"Ctrl-L", "draw all again"}, {"Ctrl-Z", "stop; fg goes on"}, {"Ctrl-C", "quit at once"}};
  std::span<const OwnKey> OwnKeys() const override { return kOwnKeys; }
  bool BreakRequested() override;
  bool QuitRequested() override { return quitRequested_; }
  int NewRows() override;
  bool LastScreenStays() const override;
  void Restore() override;
  void WriteStandardOutput(std::string_view text) override;
  void WriteStandardError(std::string_view text) override;

 private:
  // Enters full-screen mode, or writes why it cannot and throws TerminalTooSmall.
  void EnterFullScreen();
  [[noreturn]] void GiveUp(std::string_view message, int columns, int rows);
  // Finds the terminal to draw on and read keys from: standard input and
  // output when they are one terminal, else the terminal of standard
  // output, else the controlling terminal.
  void OpenTerminal();
  // Blocks until the terminal has input or a signal arrives.
  void WaitForInput();
  // After a poll: the terminal's hang-up or error requests a break (its end
  // of input the key reader finds).
  void NoteTerminalEnd(short revents);
  // Takes a change of the terminal's size in, if there was one since the
  // last call: the renderer gets the new size, the terminal the screen
  // (clipped or padded) or the notice, and the machine the new row count.
  void FollowSize();
  // Stops the job at Ctrl-Z or SIGTSTP with the terminal given back, and
  // takes the terminal again in full once the job is resumed, however it was
  // stopped.
  void FollowJobControl();
  void Suspend();
  void TakeTerminalAgain();
  // Sends the renderer's output; the occasion is for the trace.
  void Send(std::string_view occasion);
  // Traces the keys the buffer got beyond the first ones it had.
  void TraceKeys(KeyboardBuffer& buffer, size_t had) const;

  SignalGuard signals_;
  TerminalTrace trace_;
  int inputFd_ = 0;
  int outputFd_ = 1;
  int ownedFd_ = -1;  // the terminal, when opened here
  bool haveModes_ = false;
  bool described_ = false;  // the terminal description is loaded
  termios foundModes_{};
  const codepage::CodePage& codePage_;
  TerminalFacts facts_;
  std::unique_ptr<TerminalSession> session_;
  bool breakRequested_ = false;
  bool quitRequested_ = false;  // Q or Esc at the size notice
  TerminalSize size_;     // as the renderer has it
  bool tooSmall_ = false;  // the notice is up instead of the screen
  int newRows_ = 0;        // rows not yet reported to the machine
  uint64_t lastFruitlessLookUs_ = 0;  // when a key-waiting test last found no key
};

}  // namespace quire::platform::terminal
