#pragma once
#include <cstdint>
#include <string>

#include "book/book.h"
#include "book/line_decoder.h"
#include "platform/machine.h"
#include "reader/commands.h"
#include "reader/text_line.h"
#include "screen/cursor_writes.h"
#include "screen/keyboard.h"
#include "screen/text_screen.h"

namespace quire::reader {

// One run of the reader over one machine and one book: the state the
// reader's parts share, start-up and shutdown with the colour schemes, the
// page view, the status bars and the command loop. The subsystems built on
// top (search, chapter menu, information, output) reach the shared state
// through this object.
class Reader {
 public:
  Reader(platform::Machine& machine, screen::TextScreen& screen, screen::Keyboard& keyboard,
         screen::CursorWrites& writes, book::Book& book, Commands& commands);

  platform::Machine& Machine;
  screen::TextScreen& Screen;
  screen::Keyboard& Keyboard;
  screen::CursorWrites& Writes;
  book::Book& Book;

  // Shared state.
  uint16_t LineCount = 0;
  uint16_t TopLine = 1;
  uint8_t ScreenRows = 25;
  uint8_t HorizontalOffset = 0;
  std::string MarginBlanks;
  uint16_t RangeFirst = 1, RangeLast = 1;
  uint8_t PromptCancelled = 0;
  uint8_t NormalAttr = 0x07, HighlightAttr = 0x0E, StatusAttr = 0x70;
  uint8_t PromptAttr = 0x1F;
  uint8_t FoundAttr = 0x30;
  uint8_t StartAttr = 0x07;
  uint8_t AdapterKind = 3;
  uint8_t CurrentChapter = 1;
  uint8_t ChapterNameWidth = 0;
  std::string PlainLine;
  bool RepeatSearchFlag = false;
  uint8_t WriteFailed = 0;
  std::string SearchText;  // the last search text; R repeats only when there is one

  uint8_t& ConsoleAttr() { return Machine.Con.TextAttr; }
  book::LineLook Look() const {
    return {NormalAttr, HighlightAttr, HorizontalOffset, Book.Header.LeftMargin()};
  }

  // Start-up, shutdown and colour schemes.
  void StartUp();
  void ShutDown();
  void ApplyScheme(uint8_t s);
  void ChoosePromptAttr();
  void SelectNormalAttr() { ConsoleAttr() = NormalAttr; }
  void PadChapterNames();

  // Page view and scrolling.
  void DrawPage();
  void ScrollTextRows(bool towardsStart);
  void ScrollLineDown();
  void ScrollLineUp();
  void PageDown();
  void PageUp();
  void GoToStart();
  void GoToEnd();
  void ShiftLeft();
  void ShiftRight();
  void TabRight();
  void TabLeft();
  void DrawTextLine(uint16_t n, uint8_t row) { reader::DrawTextLine(Book, Screen, Look(), n, row); }

  // Status bars.
  void DrawStatusBars();
  void DrawPosition();
  static std::string NumberText(uint16_t n, int width);

  // Command loop.
  void CommandLoop();
  // Waits for the key of the next command; a display that changes size
  // meanwhile, or changed during the last command, is taken up at once:
  // ScreenRows becomes its row count and the page and the status bars are
  // drawn again for it, from the same TopLine.
  void AwaitCommandKey();
  void FollowScreenSize();
  void CycleScheme();
  void QuitQuestion();

 private:
  void ChooseStartScheme();
  // Runs the command bound to LastKey; false when the loop is to end.
  bool RunCommand(uint8_t lastKey, bool extended);
  uint16_t PageStep() const { return static_cast<uint16_t>(ScreenRows - 3); }

  Commands& commands_;
};

}  // namespace quire::reader
