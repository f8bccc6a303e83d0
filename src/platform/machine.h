#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/files.h"
#include "platform/front_end.h"
#include "platform/keyboard_buffer.h"
#include "platform/output_wait.h"
#include "platform/printer.h"
#include "platform/registers.h"
#include "platform/screen_memory.h"
#include "platform/video_bios.h"

namespace quire::platform {

// Ends the program from anywhere inside it: the main sequence catches it
// and the process exits with the code.
struct ProgramEnd {
  int exitCode = 0;
};

// Exit code of a run stopped by Ctrl-C or a terminating signal.
inline constexpr int kBreakExitCode = 130;

// The video port of the colour adapter our PC has.
namespace cga {
inline constexpr uint16_t kModeControlPort = 0x3D8;
// Mode control: 80x25 colour text with bit 5, the blink switch, on or off
// (off gives bright backgrounds instead).
inline constexpr uint8_t kBlinkBit = 0x20;
inline constexpr uint8_t kTextBlinking = 0x29, kTextBrightBackground = 0x09;
}  // namespace cga

// Our PC: screen memory, the video BIOS, the keyboard BIOS with its
// buffer, the mode control port, the text console and the process around
// them, the text files and the printer port, shown through one front end.
// The reader and its services see only this; the front end sees only
// ScreenView and key pairs. Writes to files and the printer that have to
// wait for their device wait here, with the keyboard and the break.
class Machine final : public OutputWait {
 public:
  Machine(FrontEnd& frontEnd, std::vector<std::string> arguments);
  Machine(const Machine&) = delete;
  Machine& operator=(const Machine&) = delete;

  // The parts of the PC, each made once with the machine and kept by it.
  ScreenMemory& Screen() { return screen_; }
  const ScreenMemory& Screen() const { return screen_; }
  VideoBios& Video() { return video_; }
  const VideoBios& Video() const { return video_; }
  // Filled from the front end and taken by the keyboard BIOS below only.
  const KeyboardBuffer& Keys() const { return keys_; }
  Console& Con() { return con_; }
  FileSystem& Disk() { return disk_; }
  // "LPT1": the program's start attaches the device that stands for it.
  PrinterPort& Printer() { return printer_; }

  // Interrupt 10h.
  void VideoInterrupt(Registers& r) { video_.Interrupt(r); }
  // Interrupt 16h, functions 01h (is a key waiting? without removing it)
  // and 00h (wait for a key and take it).
  bool KeyboardKeyWaiting();
  PcKey KeyboardReadKey();
  // Interrupt 28h: the program has nothing to do until a key comes.
  void Idle();

  uint8_t PortIn(uint16_t port);
  void PortOut(uint16_t port, uint8_t value);

  // Process.
  int ArgumentCount() const { return static_cast<int>(arguments_.size()); }
  const std::string& Argument(int i) const { return arguments_[i - 1]; }  // 1-based
  void WriteStandardOutputLine(std::string_view text);
  [[noreturn]] void End(int exitCode);

  // Ctrl-Break: the keyboard buffer is emptied, "^C" and a line end are
  // written and the program ends, without the reader's own shutdown. A quit
  // the front end took for the program ends it too, with exit code 0.
  void CheckBreak() override;
  [[noreturn]] void Break();

  // The screen is shown as it stands before the wait.
  OutputWaitEnd WaitToWrite(int fd) override;
  void PauseBeforeRetry() override;

  void Bell() { front_.Bell(); }
  void Sleep(unsigned milliseconds);

  // Shows the screen now; PresentIfDue only when the last one is older than
  // the pacing interval, for the polls made during long work.
  void Present();
  void PresentIfDue();
  // Rows moved by the console, passed to the front end with the next present.
  void NoteScroll(int top, int bottom, int lines);

  // A display that changed size while the program ran: its new row count
  // waits here, and the screen keeps its rows, until the program takes it up
  // between two commands. Taking it up gives the video BIOS the new row count
  // and makes the console window the whole new screen.
  bool DisplayResized() const { return pendingRows_ != 0; }
  void TakeUpDisplaySize();

  FrontEnd& Front() { return front_; }

  // Bytes of the program's own file that the system reads again when they
  // are next used (the bound book's), named by the reader's start. A long
  // pass over them gives each part back once past it, so that only what is
  // used later stays in memory; where none are named (the web page, the
  // tests' books in the heap) nothing is given back.
  void SetRereadable(std::span<const uint8_t> bytes) { rereadable_ = bytes; }
  void PassedOver(std::span<const uint8_t> part) const;

 private:
  static constexpr uint64_t kPresentIntervalMs = 15;
  // A device that said it had room and had none is asked again after this
  // long; keys are seen at most this much later meanwhile.
  static constexpr unsigned kRetryPauseMs = 20;

  // The front end's CollectKeys, noting a change of the display's size.
  void CollectKeys(bool wait);
  void NoteNewRows();

  std::span<const uint8_t> rereadable_;
  ScreenMemory screen_;
  VideoBios video_;
  KeyboardBuffer keys_;
  Console con_;
  FileSystem disk_{*this};
  PrinterPort printer_;
  FrontEnd& front_;
  std::vector<std::string> arguments_;
  std::vector<RowScroll> scrolls_;
  uint64_t lastPresentMs_ = 0;
  int pendingRows_ = 0;  // 0: the display has the rows the video BIOS has
  uint8_t cgaModeRegister_ = cga::kTextBlinking;
};

}  // namespace quire::platform
