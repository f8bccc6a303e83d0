/*
 * Runs the emulated PC's waits and its way out. Key reads, idling and device waits show the screen
 * before they block, then let the front end fill the shared key buffer, noting any new display
 * size for later. Breaks and quits leave as a thrown ProgramEnd, so callers of the waiting methods
 * must let it pass.
 */
#include "platform/machine.h"

#include <algorithm>
#include <utility>

#include "platform/memory_pages.h"

namespace quire::platform {

// The parameter is asked for the display because front_, declared after video_, is not yet bound
// when video_ is built.
Machine::Machine(FrontEnd& frontEnd, std::vector<std::string> arguments)
    : video_(screen_, frontEnd.Display()), con_(*this), front_(frontEnd), arguments_(std::move(arguments)) {
  con_.WholeScreenWindow();
}

bool Machine::KeyboardKeyWaiting() {
  if (keys_.Empty()) {
    PresentIfDue();
    CollectKeys(false);
  }
  return !keys_.Empty();
}

PcKey Machine::KeyboardReadKey() {
  // A blocking collect can return without a key, after a break or a resize, hence the loop. A
  // break wins over keys already typed.
  for (;;) {
    CheckBreak();
    if (!keys_.Empty()) return keys_.Pop();
    Present();
    CollectKeys(true);
  }
}

void Machine::Idle() {
  if (!keys_.Empty()) return;
  Present();
  CollectKeys(true);
}

void Machine::CollectKeys(bool wait) {
  front_.CollectKeys(keys_, wait);
  NoteNewRows();
}

void Machine::NoteNewRows() {
  const int rows = std::min(front_.NewRows(), ScreenMemory::kMaxRows);
  // 0 rows means no news and keeps a pending size. A return to the current size cancels it: at 25
  // rows, 20 and then 25 leaves nothing pending.
  if (rows > 0) pendingRows_ = rows == video_.Rows() ? 0 : rows;
}

void Machine::TakeUpDisplaySize() {
  if (pendingRows_ == 0) return;
  video_.SetRows(pendingRows_);
  pendingRows_ = 0;
  con_.WholeScreenWindow();
}

// Port 3D8h, the CGA mode control register, holds the blink switch in bit 5.
uint8_t Machine::PortIn(uint16_t port) {
  if (port == cga::kModeControlPort) return cgaModeRegister_;
  return 0xFF;
}

void Machine::PortOut(uint16_t port, uint8_t value) {
  if (port == cga::kModeControlPort) {
    cgaModeRegister_ = value;
    video_.SetBlinkEnabled((value & cga::kBlinkBit) != 0);
  }
}

void Machine::WriteStandardOutputLine(std::string_view text) {
  std::string line(text);
  line += '\n';
  front_.WriteStandardOutput(line);
}

void Machine::End(int exitCode) { throw ProgramEnd{exitCode}; }

void Machine::CheckBreak() {
  if (front_.BreakRequested()) Break();
  if (front_.QuitRequested()) {
    keys_.Clear();
    End(0);
  }
}

void Machine::Break() {
  keys_.Clear();
  // Full-screen mode must be left first, or "^C" would land on the screen being given up.
  front_.Restore();
  front_.WriteStandardOutput("^C\n");
  throw ProgramEnd{kBreakExitCode};
}

OutputWaitEnd Machine::WaitToWrite(int fd) {
  Present();
  for (;;) {
    CheckBreak();
    // The key stays in the buffer for the caller to judge.
    if (!keys_.Empty()) return OutputWaitEnd::kKey;
    const OutputWaitEnd end = front_.WaitToWrite(fd, keys_);
    NoteNewRows();
    CheckBreak();
    if (end == OutputWaitEnd::kWritable) return end;
  }
}

void Machine::PauseBeforeRetry() {
  front_.Sleep(kRetryPauseMs);
  CheckBreak();
}

void Machine::Sleep(unsigned milliseconds) {
  Present();
  front_.Sleep(milliseconds);
  CheckBreak();
}

void Machine::PassedOver(std::span<const uint8_t> part) const {
  // A part only partly inside the named bytes is left alone entirely.
  if (!part.empty() && part.data() >= rereadable_.data() && part.data() + part.size() <= rereadable_.data() + rereadable_.size())
    ForgetPages(part);
}

void Machine::Present() {
  ScreenView view;
  view.cells = screen_.data();
  view.rows = video_.Rows();
  view.cursorColumn = video_.CursorColumn() + 1;
  view.cursorRow = video_.CursorRow() + 1;
  view.cursorVisible = video_.CursorVisible();
  view.cursorUnderline = video_.CursorStart() >= (video_.Mode() == kMonochromeTextMode ? 11 : 5);
  view.blinkEnabled = video_.BlinkEnabled();
  view.monochrome = video_.Mode() == kMonochromeTextMode;
  view.scrolls = scrolls_;
  front_.Present(view);
  // Cleared once shown, so no move is reported twice.
  scrolls_.clear();
  lastPresentMs_ = front_.NowMilliseconds();
}

void Machine::PresentIfDue() {
  // After a present at 100 ms, 114 is too early and 115 is due.
  if (front_.NowMilliseconds() - lastPresentMs_ >= kPresentIntervalMs) Present();
}

void Machine::NoteScroll(int top, int bottom, int lines) { scrolls_.push_back(RowScroll{top, bottom, lines}); }

}  // namespace quire::platform
