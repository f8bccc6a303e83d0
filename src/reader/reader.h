#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "book/book.h"
#include "book/line_decoder.h"
#include "platform/machine.h"
#include "reader/commands.h"
#include "reader/page_overlay.h"
#include "reader/text_line.h"
#include "reader/working_header.h"
#include "screen/cursor_writes.h"
#include "screen/keyboard.h"
#include "screen/text_screen.h"

namespace quire::reader {

// A book's lines are laid out for the screen the reader draws them on.
static_assert(book::layout::kScreenColumns == screen::kScreenColumns);


// One run of the reader over one machine and one book: start-up and
// shutdown with the colour schemes, the page view, the status bars and the
// command loop. It owns the position in the book, the colours in use and
// the working header; the subsystems built on top (search, chapter menu,
// information, output) ask it for them, and move the page only through
// SetTopLine.
class Reader {
 public:
  Reader(platform::Machine& machine, screen::TextScreen& screen, screen::Keyboard& keyboard,
         screen::CursorWrites& writes, const book::Book& book, Commands& commands);

  platform::Machine& Machine;
  screen::TextScreen& Screen;
  screen::Keyboard& Keyboard;
  screen::CursorWrites& Writes;
  const book::Book& Book;
  // The header as this run has changed it.
  const WorkingHeader& Header() const { return header_; }

  // The position: the first line of the page, how far the page is shifted
  // to the left, and the rows of the display.
  uint16_t LineCount() const { return lineCount_; }
  uint16_t TopLine() const { return topLine_; }
  uint8_t HorizontalOffset() const { return horizontalOffset_; }
  uint8_t ScreenRows() const { return screenRows_; }
  // The page start-up shows instead of the book's first: TopLine as a
  // reader left it, fitted to the book and the display when start-up takes
  // it. The page starts unshifted: a sideways look at one wide line is not
  // a place to come back to. A book with chapters shows this page at once,
  // not its chapter menu: the reader is back, not starting.
  void SetStartPlace(uint16_t topLine) { startTopLine_ = topLine; }
  // Start-up shows the page also in a book of chapters, for a place asked
  // for at the start.
  void SetStartOnPage() { startOnPage_ = true; }
  // The colour scheme a reader left the book in, in place of the book's own:
  // start-up applies it unless the command line names one.
  void SetStartScheme(uint8_t scheme) { header_.SetColourScheme(scheme); }
  // Cuts the chapter names longer than width to width for the rest of the
  // run, for a menu whose columns have no room for them.
  void CutChapterNames(uint8_t width) { header_.CutChapterNames(width); }
  // End's TopLine, the last that shows a full page: 1 when the whole book
  // fits on one page.
  static uint16_t LastPageTop(uint16_t lineCount, uint8_t screenRows);
  uint16_t LastPageTop() const { return LastPageTop(lineCount_, screenRows_); }
  // Moves the page to start at line n; the caller draws it.
  void SetTopLine(uint16_t n) {
    topLine_ = n;
    overlay_ = nullptr;
  }
  void SetHorizontalOffset(uint8_t offset) { horizontalOffset_ = offset; }
  // Shifting right stops once HorizontalOffset is past kShiftLimit; Tab
  // and Shift-Tab shift by kTabWidth.
  static constexpr uint8_t kShiftLimit = 185;
  static constexpr uint8_t kTabWidth = 8;

  // The colours of the scheme in use, and the display's adapter kind
  // (one of screen::adapter_kind).
  uint8_t NormalAttr() const { return normalAttr_; }
  uint8_t HighlightAttr() const { return highlightAttr_; }
  uint8_t StatusAttr() const { return statusAttr_; }
  uint8_t PromptAttr() const { return promptAttr_; }
  uint8_t FoundAttr() const { return foundAttr_; }
  // The other places of a find on the page: a lighter form of FoundAttr.
  uint8_t MarkAttr() const;
  uint8_t AdapterKind() const { return adapterKind_; }

  book::LineLook Look() const {
    return {normalAttr_, highlightAttr_, horizontalOffset_, Book.Header.LeftMargin()};
  }

  // Start-up, shutdown and colour schemes.
  void StartUp();
  void ShutDown();
  void ApplyScheme(uint8_t s);
  void ChoosePromptAttr();

  // Page view and scrolling. DrawPage paints the overlay, if any, over the
  // text; the page keeps it until SetTopLine or a scroll moves the page.
  void DrawPage();
  void SetPageOverlay(PageOverlay* overlay) { overlay_ = overlay; }
  bool HasPageOverlay() const { return overlay_ != nullptr; }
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
  // part / whole as a percentage rounded to the nearest whole number, an
  // exact half upwards (away from zero); worked in integers so that no
  // half is lost to a binary fraction.
  static uint16_t RoundedPercent(uint32_t part, uint32_t whole) {
    return static_cast<uint16_t>((part * 200 + whole) / (2 * whole));
  }

  // Command loop.
  void CommandLoop();
  // Waits for the key of the next command; a display that changes size
  // meanwhile, or changed during the last command, is taken up at once:
  // ScreenRows becomes its row count and the page and the status bars are
  // drawn again for it, from the same TopLine.
  void AwaitCommandKey();
  // True while the command loop waits for its next key (a front end that
  // moves the page between commands asks it).
  bool AwaitsCommandKey() const { return awaitingCommandKey_; }
  void FollowScreenSize();
  void CycleScheme();
  void QuitQuestion();

  // The commands of the subsystems above, run through Commands where the
  // book and the reader's state permit them.
  void TextSearch();
  void RepeatSearch();
  void SearchForward();
  void SearchBackward();
  void SearchNext();
  void ListPlaces();
  void GoToLine();
  void ShowBookmarks();
  void ShowHelp();
  void ShowInfoScreen();
  void ChapterMenu();
  void SendToFile();
  void PrintRange();
  // Q: the loop ends after this key.
  void EndCommandLoop();

 private:
  void DrawForNewSize();
  void ChooseStartScheme();
  // Runs the command bound to LastKey.
  void RunCommand(uint8_t lastKey, bool extended);
  uint16_t PageStep() const { return static_cast<uint16_t>(screenRows_ - 3); }
  // A one-line scroll leaves an overlay's cells on the rows it moved: the
  // page is drawn again without it.
  void DropOverlayAfterScroll();

  WorkingHeader header_;
  Commands& commands_;
  bool loopEnded_ = false;
  std::optional<uint16_t> startTopLine_;
  bool startOnPage_ = false;
  bool awaitingCommandKey_ = false;
  uint16_t lineCount_ = 0;
  uint16_t topLine_ = 1;
  uint8_t screenRows_ = 25;
  uint8_t horizontalOffset_ = 0;
  uint8_t normalAttr_ = 0x07, highlightAttr_ = 0x0E, statusAttr_ = 0x70;
  uint8_t promptAttr_ = 0x1F;
  uint8_t foundAttr_ = 0x30;
  uint8_t adapterKind_ = screen::adapter_kind::kEgaVga;
  PageOverlay* overlay_ = nullptr;
};

}  // namespace quire::reader
