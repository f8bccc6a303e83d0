#pragma once
#include <cstdint>
#include <span>
#include <string_view>

#include "platform/keyboard_buffer.h"
#include "platform/output_wait.h"

namespace quire::platform {

// What the display is when the program starts.
struct DisplayFacts {
  uint8_t videoMode = 3;  // 3 colour text, 7 monochrome text, above 7 graphics
  uint8_t rows = 25;      // text rows of the screen
  // Which of the three EGA/VGA probes of the video BIOS answer (bits 0..2 for
  // probes 1..3). 0 makes the adapter a CGA-class one.
  uint8_t egaVgaProbes = 0x7;
};

// Rows moved inside a region since the last presentation: the cells of rows
// top..bottom (1-based, inclusive) moved by `lines` rows, up when positive.
// A front end may use it to send a terminal scroll instead of repainting.
struct RowScroll {
  int top = 0;
  int bottom = 0;
  int lines = 0;
};

// Everything a front end needs to show the screen.
struct ScreenView {
  const uint8_t* cells = nullptr;  // screen memory, 160 bytes a row
  int rows = 25;
  int cursorColumn = 1;  // 1-based, absolute
  int cursorRow = 1;
  bool cursorVisible = false;    // false when the shape is hidden (start > end, or bit 5)
  bool cursorUnderline = true;   // the shape is a thin line at the bottom of the cell
  bool blinkEnabled = true;      // attribute bit 7 blinks (true) or brightens the background
  bool monochrome = false;       // video mode 7
  std::span<const RowScroll> scrolls;
};

// A key the front end answers itself, before the program sees it.
struct OwnKey {
  std::string_view key;   // "Ctrl-L"
  std::string_view does;  // "draw all again"
};

// Cells firstColumn..lastColumn of a row (1-based, inclusive) that show
// one entry of a list.
struct ChoiceArea {
  int row = 0;
  int firstColumn = 0;
  int lastColumn = 0;
};

// The outside world of one machine: a terminal, or the headless test rig.
// Nothing above the platform sees it; the machine calls it.
class FrontEnd {
 public:
  virtual ~FrontEnd() = default;

  virtual DisplayFacts Display() = 0;

  // Shows screen memory and the cursor.
  virtual void Present(const ScreenView& view) = 0;

  // Moves keys that have arrived into the buffer. With wait true, blocks
  // until at least one key is there (or a break is requested, or the
  // display has changed size).
  virtual void CollectKeys(KeyboardBuffer& buffer, bool wait) = 0;

  // Blocks until fd takes more bytes (or has failed), a key has come into
  // the buffer or a break is requested: the one wait of a write to a file
  // or the printer that the device holds up.
  virtual OutputWaitEnd WaitToWrite(int fd, KeyboardBuffer& buffer) = 0;

  // Waits the given number of milliseconds.
  virtual void Sleep(unsigned milliseconds) = 0;

  // A monotonic clock in milliseconds, for pacing presentation.
  virtual uint64_t NowMilliseconds() = 0;

  virtual void Bell() = 0;

  // The keys it answers itself, for the help; most front ends have none.
  virtual std::span<const OwnKey> OwnKeys() const { return {}; }

  // The program's keys that never reach it here (a browser keeps
  // Ctrl-PgUp), by their names in the help, which leaves them out.
  virtual std::span<const std::string_view> KeptKeys() const { return {}; }

  // The entries of the list on the screen (the chapter menu, the
  // bookmarks), in the order Down steps through them from Home, which
  // highlights the first; Enter chooses the highlighted one. Empty once
  // the list has closed. A front end with a pointer chooses by place.
  virtual void ShowChoices(std::span<const ChoiceArea> /*entries*/, int /*highlighted*/) {}

  // True once Ctrl-C or a terminating signal asked the program to stop.
  virtual bool BreakRequested() = 0;
  // True once the user quit with a key the program was not shown (Q or Esc
  // at the terminal's notice that it is too small): the program ends as Q
  // ends it.
  virtual bool QuitRequested() { return false; }

  // The display's text rows once it has changed size (a terminal window
  // resized by its user), reported once; 0 while there is nothing new. A
  // wait in CollectKeys ends when the size changes, with or without a key.
  virtual int NewRows() = 0;

  // Whether the last screen stays in view once the program has ended, as
  // on a terminal without a screen of the program's own to leave: only
  // then is the screen shut-down leaves worth showing.
  virtual bool LastScreenStays() const { return true; }

  // Gives the terminal back as it was found (leaves full-screen mode). Safe
  // to call more than once; the machine calls it on every way out.
  virtual void Restore() = 0;

  // The process's standard output and standard error, used before or after
  // full-screen mode (the colour option's message, "^C" on a break).
  virtual void WriteStandardOutput(std::string_view text) = 0;
  virtual void WriteStandardError(std::string_view text) = 0;
};

}  // namespace quire::platform
